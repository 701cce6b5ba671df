// Printing on a private calendar: Feldora registered from the installation
// medium, a fixed clock, scripted message boxes and a scripted print dialog
// that answers with PDF files in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/clock/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/print_dialog.h"

// A row as the event writer stores it.
struct PrintRow {
  PrintRow(int y, int m, int d, std::string subjectText, std::string time = "----", std::string note = {},
           std::string creationStamp = {}, std::string rule = "none", int findFlag = 1)
      : year(y), month(m), day(d), subject(std::move(subjectText)), usaTime(std::move(time)), text(std::move(note)),
        stamp(std::move(creationStamp)), occurrence(std::move(rule)), find(findFlag) {}

  int year;
  int month;
  int day;
  std::string subject;
  std::string usaTime;
  std::string text;
  std::string stamp;  // blank: one of its own
  std::string occurrence;
  int find;
};

class PrintTest : public ::testing::Test {
 protected:
  // Local time: Wednesday 8 January 2003, 10 in the morning.
  static platform::DateTime Now();

  void SetUp() override;
  void TearDown() override;

  // Adds the rows in one transaction.
  void AddRows(const std::vector<PrintRow>& rows);
  // A path for a PDF file in the test's folder.
  std::string Pdf(const std::string& name) const;
  std::vector<std::string> Messages() const;

  platform::FixedClock clock_{Now()};
  platform::ScopedClock scopedClock_{clock_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  platform::ui::ScriptedPrintDialogs printDialogs_;
  platform::ui::ScopedPrintDialogs scopedPrintDialogs_{printDialogs_};
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  int stamps_ = 0;
};

// Runs an action on the first top-level widget of type W that shows (a
// modal dialog, or the modeless progress dialog), polling from the event
// loop that is running by then.
template <class W>
class WhenShown final {
 public:
  explicit WhenShown(std::function<void(W&)> action) : action_(std::move(action)) {
    QTimer::singleShot(0, &context_, [this] { Poll(); });
  }
  bool Ran() const { return ran_; }

 private:
  void Poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* shown = dynamic_cast<W*>(widget); shown != nullptr && shown->isVisible()) {
        ran_ = true;
        action_(*shown);
        return;
      }
    }
    if (++polls_ < 500) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }

  QObject context_;
  std::function<void(W&)> action_;
  bool ran_ = false;
  int polls_ = 0;
};
