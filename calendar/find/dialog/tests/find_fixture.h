// The real find dialog, run modally on a private calendar with the event
// dialog's controls registered from the installation medium, a fixed clock
// and scripted message boxes and popup menus.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/find/dialog/find_dialog.h"
#include "calendar/find/dialog/find_list.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/clock/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"

class QWidget;

namespace find_testing {

// Local time: noon of a day.
platform::DateTime Noon(int year, int month, int day);

// Acts on the next modal dialog of a kind once it runs.
template <class Dialog>
class WhenModal final {
 public:
  explicit WhenModal(std::function<void(Dialog&)> action) : action_(std::move(action)) {
    QTimer::singleShot(0, &context_, [this] { Poll(); });
  }
  bool Ran() const { return ran_; }

 private:
  void Poll() {
    if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
      ran_ = true;
      action_(*dialog);
      return;
    }
    if (++polls_ < 500) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }

  QObject context_;
  std::function<void(Dialog&)> action_;
  bool ran_ = false;
  int polls_ = 0;
};

class FindDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores an event through the real event writer on a day of 2003.
  void Seed(const std::string& subject, int month, int day, const std::string& time = " all day",
            const std::string& rule = "none", const std::string& text = "");
  // "Piano 1" .. "Piano n" on 1 .. n February 2003 at 9:00 am.
  void SeedMany(int n);

  // Runs the dialog modally; the steps run inside its loop, after which
  // Escape closes it when it is still open. The dialog's result.
  int Run(const std::function<void()>& steps);
  CFindDialog& Dlg() { return *dialog_; }

  QWidget* Control(int id);
  // Types the text into the edit and presses Enter.
  void Search(const QString& text);
  void Key(int key);
  // The middle of row 1 to 6's band.
  QPoint RowPoint(int row);
  void Hover(int row);
  void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton);
  // The detail lines of the rows shown, empty rows left out.
  std::vector<std::string> Shown();
  // The dialog as it is drawn.
  QImage Picture();
  // Whether a row's band holds text in the hover colour.
  bool Lit(int row);
  bool ScrollBarShown();
  void SaveShot(const char* name);

  platform::FixedClock clock_{Noon(2003, 1, 8)};
  platform::ScopedClock scopedClock_{clock_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  platform::ui::ScriptedPopupMenus menus_;
  platform::ui::ScopedPopupMenus scopedMenus_{menus_};
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<CSettingsEventCount> count_;
  std::unique_ptr<CFindDialog> dialog_;
  int marksRefreshed_ = 0;
  int scans_ = 0;
};

}  // namespace find_testing
