// Reminders through the main window: the catch-up at start-up, the one-shot
// timers, the event dialog's OK on today, errors and the pop-up's end.
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/controls/brovik.h"
#include "calendar/events/dialog/event_dialog.h"
#include "calendar/reminders/window/reminder_window.h"
#include "calendar/resources/resource.h"
#include "platform/ui/tests/user_input.h"

namespace main_window_testing {
namespace {

using MainWindowReminders = MainWindowTest;

// Today is Wednesday 18 June 2025, 10:00.
TEST_F(MainWindowReminders, RemindersDueWhileClosedShowAtStartUpOnceEach) {
  AddEvent(2025, 6, 17, "Missed yesterday", "9:00 am");
  Watch("Missed yesterday", "01d15m");
  AddEvent(2025, 6, 18, "Lunch", "12:00 pm");
  Watch("Lunch", "01d");
  AddEvent(2025, 6, 28, "Trip", "----");
  Watch("Trip", "30d07d");
  AddEvent(2025, 9, 1, "Far away", "----");
  Watch("Far away", "30d");
  Open();
  CReminderWindow* window = Dlg().ReminderWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Messages().Current(), 3);
  EXPECT_EQ(window->Messages().TextAt(1), "Tuesday  June 17   6/17/2025\n9:00 am  Missed yesterday");
  EXPECT_EQ(window->Messages().TextAt(3), "Saturday  June 28   6/28/2025\nTrip");
  EXPECT_EQ(notifications_.Calls().size(), 3u);
  EXPECT_TRUE(boxes_.Calls().empty());

  Close();
  Open();
  EXPECT_EQ(Dlg().ReminderWindow(), nullptr);
  EXPECT_EQ(notifications_.Calls().size(), 3u);
}

TEST_F(MainWindowReminders, AReminderTimerRunsTheScanWhenItFires) {
  AddEvent(2025, 6, 18, "Call", "10:30 am");
  Watch("Call", "15m");
  Open();
  EXPECT_EQ(Dlg().ReminderWindow(), nullptr);
  ASSERT_EQ(Dlg().TimerPeriod(21), 15 * 60 * 1000);
  // Fifteen minutes later; the running timer is brought forward to now.
  clock_.AdvanceMilliseconds(15 * 60 * 1000);
  Dlg().SetTimer(21, 10);
  QTRY_VERIFY_WITH_TIMEOUT(Dlg().ReminderWindow() != nullptr, 3000);
  EXPECT_FALSE(Dlg().TimerPeriod(21).has_value());
  EXPECT_EQ(Dlg().ReminderWindow()->Messages().TextAt(1), "Wednesday  June 18   6/18/2025\n10:30 am  Call");
}

TEST_F(MainWindowReminders, ClosingTheMainWindowDestroysThePopUp) {
  AddEvent(2025, 6, 18, "Lunch", "12:00 pm");
  Watch("Lunch", "01d");
  Open();
  QPointer<CReminderWindow> window = Dlg().ReminderWindow();
  ASSERT_FALSE(window.isNull());
  Dlg().close();
  EXPECT_TRUE(window.isNull());
}

// The event dialog runs modally, and the reminder window answers all the
// same: its arrows scroll and its close button closes it; the dialog runs on.
TEST_F(MainWindowReminders, ThePopUpAnswersWhileTheEventDialogRuns) {
  namespace input = platform::ui::testing;
  AddEvent(2025, 6, 18, "Lunch", "12:00 pm");
  Watch("Lunch", "01d");
  AddEvent(2025, 6, 19, "Dentist", "9:00 am");
  Watch("Dentist", "01d");
  Open();
  QPointer<CReminderWindow> window = Dlg().ReminderWindow();
  ASSERT_FALSE(window.isNull());
  ASSERT_EQ(window->Position(), "2 of 2");
  QScrollBar* bar = window->ScrollBar();
  // The day menu by its key, so that no mouse button is held while the
  // dialog runs.
  Dlg().activateWindow();
  QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), Dlg().windowHandle(), 2000);
  menus_.QueueChoice(ID_DAYMENU_NEW_EVENT);
  input::WhileModal(
      [&] {
        input::KeyClick(Qt::Key_Menu);
        return 0;
      },
      [&](QWidget& modal) {
        ASSERT_NE(dynamic_cast<CEventDialog*>(&modal), nullptr);
        input::MouseClick(bar, QPoint(7, 4));  // the up arrow
        EXPECT_EQ(window->Position(), "1 of 2");
        input::MouseClick(bar, QPoint(7, bar->height() - 4));  // the down arrow
        EXPECT_EQ(window->Position(), "2 of 2");
        input::MouseClick(window->CloseButton()->Widget());
        EXPECT_EQ(Dlg().ReminderWindow(), nullptr);
        EXPECT_TRUE(modal.isVisible());
        input::MouseClick(modal.findChild<QWidget*>(QString::number(CEventDialog::kCancelId)));
      });
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 2000);
}

TEST_F(MainWindowReminders, ARowThatCannotBeWrittenShowsTheSqlErrorAndTheScanGoesOn) {
  AddEvent(2025, 6, 18, "Broken", "11:00 am");
  Watch("Broken", "01d");
  AddEvent(2025, 6, 18, "Lunch", "12:00 pm");
  Watch("Lunch", "01d");
  {
    CCalendarSet set;
    set.GetConnection().Execute(
        "CREATE TRIGGER RefuseBroken BEFORE UPDATE ON Appointment WHEN NEW.Subject = 'Broken' BEGIN "
        "SELECT RAISE(ABORT, 'row refused'); END");
  }
  Open();
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text.rfind("SQL error: ", 0), 0u);
  EXPECT_NE(boxes_.Calls()[0].text.find("row refused"), std::string::npos);
  EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Error);
  ASSERT_NE(Dlg().ReminderWindow(), nullptr);
  EXPECT_EQ(Dlg().ReminderWindow()->Messages().Current(), 2);
  CCalendarSet set;
  const auto rows = set.GetConnection().Query("SELECT Subject, ReminderString FROM Appointment ORDER BY Subject");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(*rows[0][1], "01d");  // Broken: left as it was
  EXPECT_EQ(*rows[1][1], "");     // Lunch: consumed
}

}  // namespace
}  // namespace main_window_testing
