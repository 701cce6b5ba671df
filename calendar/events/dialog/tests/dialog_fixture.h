// The real event dialog on a private calendar, with its controls registered
// from the installation medium, a fixed clock and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/events/dialog/event_dialog.h"
#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/clock/clock.h"
#include "platform/ui/message_box.h"

struct StoredEvent {
  std::string date;
  std::string subject;
  std::string usaTime;
  std::string euroTime;
  std::string occurrence;
  std::string text;
  int find = 0;
  std::string stamp;
  std::string reminders;
  bool operator==(const StoredEvent&) const = default;
};

class EventDialogTest : public ::testing::Test {
 protected:
  // Local time 8 January 2003 at the given hour.
  static platform::DateTime At(int hour);

  void SetUp() override;
  void TearDown() override;

  // Opens and shows the dialog; kNewEvent for a new event on the date.
  CEventDialog& Open(const std::string& request, int year = 2003, int month = 1, int day = 9);
  CEventDialog& OpenNew() { return Open(CEventDialog::kNewEvent); }
  // Runs the dialog modally, as its callers do, and the script inside its
  // modal loop; the script gives only real input and must end the dialog.
  // Returns the dialog's result.
  int Run(const std::string& request, const std::function<void(CEventDialog&)>& script, int year = 2003,
          int month = 1, int day = 9);
  // Stores an event with the real writer and gives its identity on its
  // first date.
  std::string Seed(const std::string& subject, const std::string& time, int day = 9,
                   const std::string& rule = "none", const std::string& text = "");

  QWidget* Control(int id);
  template <class Widget>
  Widget* ControlAs(int id) {
    return qobject_cast<Widget*>(Control(id));
  }
  void Click(int id);
  // Sends a key to the widget that has the focus in the dialog.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void TypeSubject(const QString& text);
  void TypeTime(const QString& text);
  void PickTime(const QString& entry);
  void PickDate(int year, int month, int day);
  QString TimeText();
  std::vector<std::string> TimeList();
  // Closed and with which result; 0 while open.
  int Result();
  bool Closed();

  std::vector<StoredEvent> Rows();
  int StoredCount();
  std::vector<std::string> Messages() const;

  platform::FixedClock clock_{At(10)};
  platform::ScopedClock scopedClock_{clock_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<CSettingsEventCount> count_;
  std::unique_ptr<CEventDialog> dialog_;
};

namespace event_ids {
inline constexpr int kSave = CEventDialog::kSaveId;
inline constexpr int kCancel = CEventDialog::kCancelId;
inline constexpr int kDelete = CEventDialog::kDeleteId;
inline constexpr int kRecurrence = CEventDialog::kRecurrenceId;
inline constexpr int kPrint = CEventDialog::kPrintId;
inline constexpr int kHeader = CEventDialog::kHeaderId;
inline constexpr int kDate = CEventDialog::kDateId;
inline constexpr int kTime = CEventDialog::kTimeId;
inline constexpr int kReminder = CEventDialog::kReminderId;
inline constexpr int kSubject = CEventDialog::kSubjectId;
inline constexpr int kText = CEventDialog::kTextId;
}  // namespace event_ids
