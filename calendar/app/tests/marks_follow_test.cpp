// The year view's marks follow events another calendar on the same data
// source writes or deletes: when the window gets the focus back from
// another window, and on its marks timer.
#include <QTest>
#include <QWidget>

#include "calendar/app/tests/main_window_fixture.h"
#include "platform/odbc/record_set.h"

namespace main_window_testing {
namespace {

class MarksFollow : public MainWindowTest {
 protected:
  // What another calendar does: its own connection, its own statements.
  static void DeleteElsewhere(const std::string& subject) {
    CCalendarSet other;
    other.GetConnection().Execute("DELETE FROM Appointment WHERE Subject = ?", {subject});
  }

  // Another program's window takes the focus, then the user comes back.
  void FocusAwayAndBack() {
    QWidget elsewhere;
    elsewhere.setWindowTitle("Another program");
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(Dlg().isActiveWindow());
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
  }
};

TEST_F(MarksFollow, FocusBackShowsWhatAnotherCalendarChanged) {
  AddEvent(2025, 3, 5, "Kept elsewhere");
  Open();
  ASSERT_TRUE(Marked(3, 5));
  AddEvent(2025, 8, 12, "Written elsewhere");
  DeleteElsewhere("Kept elsewhere");
  ASSERT_FALSE(Marked(8, 12));

  FocusAwayAndBack();

  EXPECT_TRUE(Marked(8, 12));
  EXPECT_FALSE(Marked(3, 5));
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(MarksFollow, TheMarksTimerShowsWhatAnotherCalendarChanged) {
  Open();
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerMarks), CMainDlg::kMarksPeriodMs);
  AddEvent(2025, 8, 12, "Written elsewhere");
  ASSERT_FALSE(Marked(8, 12));

  // The same timer, due sooner.
  Dlg().SetTimer(CMainDlg::kTimerMarks, 20);
  QTRY_VERIFY_WITH_TIMEOUT(Marked(8, 12), 3000);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A store that cannot be read leaves the marks and shows nothing: the
// timer would otherwise stack a message box on every period.
TEST_F(MarksFollow, AStoreThatCannotBeReadLeavesTheMarksSilently) {
  AddEvent(2025, 3, 5, "Kept");
  Open();
  {
    CCalendarSet other;
    other.GetConnection().Execute("ALTER TABLE Appointment RENAME TO Elsewhere");
  }
  FocusAwayAndBack();
  Dlg().SetTimer(CMainDlg::kTimerMarks, 20);
  QTest::qWait(100);
  EXPECT_TRUE(Marked(3, 5));
  EXPECT_TRUE(boxes_.Calls().empty());
  {
    CCalendarSet other;
    other.GetConnection().Execute("ALTER TABLE Elsewhere RENAME TO Appointment");
  }
}

}  // namespace
}  // namespace main_window_testing
