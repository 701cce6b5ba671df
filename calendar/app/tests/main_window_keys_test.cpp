// Every row of the main window's keyboard table, on the real window.
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calendar/app/about_dlg.h"
#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/controls/quandel.h"
#include "calendar/resources/resource.h"
#include "platform/registry/registry.h"

namespace main_window_testing {
namespace {

using Keys = MainWindowTest;

// The registry key under which the F1 help-window test records the installed program's path; that
// test writes it and deletes it.
constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";

TEST_F(Keys, EscapeIsIgnoredAndTheWindowStaysOpen) {
  Open();
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Dlg().isVisible());
  // The selection is still today, 18 June 2025, from the fixture's clock.
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
}

TEST_F(Keys, TabActivatesTheYearEntryWithItsTextSelectedAndStartsTheCaretTimer) {
  Open();
  Key(Qt::Key_Tab);
  const views::CYearEditBuffer& entry = Dlg().YearEntry().Buffer();
  ASSERT_TRUE(entry.IsActive());
  // Characters count from 1, so with all four digits selected the caret stands at 5, after the
  // last; 530 ms is the caret timer's period.
  EXPECT_EQ(entry.EditText(), "2025");
  for (int character = 1; character <= 4; ++character) {
    EXPECT_TRUE(entry.IsSelected(character)) << character;
  }
  EXPECT_EQ(entry.Caret(), 5);
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerCaret), 530);
}

TEST_F(Keys, TabLeavesTheActiveYearEntryAndTheCaretTimerStopsAtItsNextTick) {
  Open();
  Key(Qt::Key_Tab);
  // The digit replaces the selection but is never committed, so the second Tab puts the committed
  // 2025 back.
  Key(Qt::Key_5);
  Key(Qt::Key_Tab);
  EXPECT_FALSE(Dlg().YearEntry().IsActive());
  // The typed text was not committed.
  EXPECT_EQ(Dlg().YearEntry().Buffer().EditText(), "2025");
  // The timer stops only at its next tick, so this waits up to 10 seconds for it.
  QTRY_VERIFY_WITH_TIMEOUT(!Dlg().TimerPeriod(CMainDlg::kTimerCaret).has_value(), 10000);
}

TEST_F(Keys, TheCaretBlinksWhileTheEntryIsActive) {
  Open();
  Key(Qt::Key_Tab);
  // Reads the caret's state once, then waits for a tick to flip it.
  const bool hidden = Dlg().YearEntry().CaretHidden();
  QTRY_VERIFY_WITH_TIMEOUT(Dlg().YearEntry().CaretHidden() != hidden, 10000);
}

// Ctrl+F and Ctrl+P open their dialogs: find_command_test.cpp, print_command_test.cpp.

TEST_F(Keys, CtrlHAndF1OpenHelp) {
  // Ctrl+H and F1 each show one box, so two calls are expected, both with the same text under the
  // window's title.
  Open();
  Key(Qt::Key_H, Qt::ControlModifier);
  Key(Qt::Key_F1);
  // The private installation has no installation directory recorded.
  ASSERT_EQ(boxes_.Calls().size(), 2u);
  for (const auto& call : boxes_.Calls()) {
    EXPECT_EQ(call.text, "Help file not found.");
    EXPECT_EQ(call.caption, kTitle);
  }
}

// A desktop with nothing to open HTML with (no xdg-mime on the path):
// F1 shows the staged pages in the program's own help window.
TEST_F(Keys, F1WithoutADesktopViewerOpensTheHelpWindow) {
  // Stages a help index under HOME and records the program path in the registry. It also points
  // PATH at a directory that does not exist, so no desktop viewer can be found. PATH comes back
  // when path goes out of scope at the end of the test.
  const std::filesystem::path install = std::filesystem::path(std::getenv("HOME")) / "Programs" / "TavloCalendar";
  std::filesystem::create_directories(install / "TavloCalendarHelp");
  std::ofstream(install / "TavloCalendarHelp" / "index.html")
      << "<html><head><title>TavloCalendar Help</title></head><body><p>Contents</p></body></html>";
  platform::registry::SetString(platform::registry::Root::LocalMachine, kAppPathsKey, "Path",
                                (install / "TavloCalendar.exe").string());
  ScopedEnvironment path("PATH", (install / "no-programs").string());
  Open();
  Key(Qt::Key_F1);
  // No message box is shown; instead the help window is found by its object name among the visible
  // top-level widgets.
  EXPECT_TRUE(boxes_.Calls().empty());
  QWidget* help = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == "HelpWindow" && top->isVisible()) help = top;
  }
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), "TavloCalendar Help");
  help->close();
  // Removing the key keeps the recorded installation out of later tests.
  platform::registry::DeleteKey(platform::registry::Root::LocalMachine, kAppPathsKey);
}

// The registry store damaged while the program runs: F1 says so, naming
// the file, and the program goes on.
TEST_F(Keys, F1WithADamagedRegistryStoreNamesItAndGoesOn) {
  Open();
  const std::string store = platform::registry::StorePath(platform::registry::Root::LocalMachine).string();
  // Appends a line that is not store syntax after the window is open, so the damage is only met
  // when F1 reads the store.
  std::ofstream(store, std::ios::app) << "\n\x01 not a line of a store\n";
  Key(Qt::Key_F1);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // The message must name the store's file path and carry the error icon, and the window stays
  // open.
  EXPECT_NE(boxes_.Calls()[0].text.find(store), std::string::npos) << boxes_.Calls()[0].text;
  EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Error);
  EXPECT_TRUE(Dlg().isVisible());
}

TEST_F(Keys, CtrlAOpensTheAboutBox) {
  Open();
  // The closer is made before the key so its first poll runs inside the about box's modal loop. By
  // the time Key returns the box has been closed and described.
  ModalCloser closer;
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(closer.Kind(), "CAboutDlg");
  EXPECT_EQ(closer.Caption(), "About TavloCalendar\u2122");
  EXPECT_TRUE(Dlg().isVisible());
}

TEST_F(Keys, DigitsDeleteAndTheMovingKeysEditTheActiveEntry) {
  Open();
  Key(Qt::Key_Tab);
  const views::CYearEditBuffer& entry = Dlg().YearEntry().Buffer();
  // The selection goes with the first digit.
  Key(Qt::Key_1);
  // The 1 replaced 2025, and 9 and 8 follow to give 198 with the caret at 4; Shift makes no
  // difference to the digit.
  Key(Qt::Key_9, Qt::ShiftModifier);
  Key(Qt::Key_8);
  EXPECT_EQ(entry.EditText(), "198");
  EXPECT_EQ(entry.Caret(), 4);
  Key(Qt::Key_Home);
  EXPECT_EQ(entry.Caret(), 1);
  Key(Qt::Key_Right);
  // Home puts the caret at 1 and Right at 2, so Delete removes the 9 and leaves 18.
  Key(Qt::Key_Delete);
  EXPECT_EQ(entry.EditText(), "18");
  // Shift+End selects from the caret to the end, just character 2, and Shift+Left takes it back.
  Key(Qt::Key_End, Qt::ShiftModifier);
  EXPECT_TRUE(entry.IsSelected(2));
  EXPECT_FALSE(entry.IsSelected(1));
  EXPECT_EQ(entry.Caret(), 3);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FALSE(entry.IsSelected(2));
  EXPECT_EQ(entry.Caret(), 2);
  Key(Qt::Key_Left);
  // With the caret already at 1, and later at the end, Shift+Home and Shift+Right leave it where
  // it is.
  Key(Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(entry.Caret(), 1);
  Key(Qt::Key_End);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(entry.Caret(), 3);
  // Keypad digits count too.
  Key(Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(entry.EditText(), "187");
  // The view did not move while typing.
  EXPECT_EQ(Dlg().YearView().GetYear(), 2025);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
}

TEST_F(Keys, EnterCommitsTheTypedYearAndShowsItWithItsMarks) {
  AddEvent(2030, 4, 9, "Exam");
  Open();
  Key(Qt::Key_Tab);
  // Types 2030 over the selected 2025. The 9 April 2030 event was stored before Open, and the new
  // year must show its mark.
  for (const int key : {Qt::Key_2, Qt::Key_0, Qt::Key_3, Qt::Key_0}) {
    Key(key);
  }
  Key(Qt::Key_Return);
  EXPECT_EQ(Dlg().YearView().GetYear(), 2030);
  // A committed year other than the current one selects its 1 January.
  EXPECT_EQ((Selected()), (SelectedDate{2030, 1, 1}));
  EXPECT_TRUE(Marked(4, 9));
  // The entry stays active with the caret at its start.
  EXPECT_TRUE(Dlg().YearEntry().IsActive());
  EXPECT_EQ(Dlg().YearEntry().Buffer().Caret(), 1);
  EXPECT_EQ(Dlg().YearEntry().Buffer().CommittedText(), "2030");
}

TEST_F(Keys, EnterWithoutAChangeOrWithTheSameYearKeepsTheView) {
  Open();
  Key(Qt::Key_Tab);
  // Key_Enter is the keypad key and acts like Return. Neither an untouched entry nor retyping 2025
  // moves the selection off today.
  Key(Qt::Key_Enter);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  for (const int key : {Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_5}) {
    Key(key);
  }
  Key(Qt::Key_Enter);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
}

TEST_F(Keys, EnterCommitsAYearOutsideTheCalendarClamped) {
  Open();
  Key(Qt::Key_Tab);
  // 99 lies below the calendar's first year and is raised to 100, the same floor the year buttons
  // stop at.
  Key(Qt::Key_9);
  Key(Qt::Key_9);
  Key(Qt::Key_Return);
  EXPECT_EQ(Dlg().YearView().GetYear(), 100);
}

TEST_F(Keys, TheContextMenuKeyShowsTheDayMenuAtTheSelectedCellsCentre) {
  Open();
  Key(Qt::Key_Menu);
  ASSERT_EQ(menus_.Calls().size(), 1u);
  // The day's own centre is only checked to exist. The menu point is the selected cell's centre
  // mapped to screen coordinates, and the window owns the menu.
  const std::optional<QPoint> centre = DayCentre(6, 18);
  ASSERT_TRUE(centre.has_value());
  const platform::ui::Rect cell = Dlg().YearView().SelectedCellRect();
  const QPoint expected = Dlg().Client()->mapToGlobal(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(menus_.Calls()[0].screenPoint, (platform::ui::Point{expected.x(), expected.y()}));
  EXPECT_EQ(menus_.Calls()[0].owner, &Dlg());
  EXPECT_EQ(menus_.Calls()[0].items.front().text, "New Event");
}

TEST_F(Keys, HomeGoesToTodayFromAnotherDayAndAnotherYear) {
  AddEvent(2025, 3, 3, "Spring");
  Open();
  // Right moves to 19 June and Home returns to today. PageUp then shows 2026, where 3 March has no
  // mark, and Home must load 2025's marks again.
  Key(Qt::Key_Right);
  Key(Qt::Key_Home);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  Key(Qt::Key_PageUp);
  EXPECT_FALSE(Marked(3, 3));
  Key(Qt::Key_Home);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  EXPECT_TRUE(Marked(3, 3));
}

TEST_F(Keys, PageUpShowsTheNextYearAndPageDownThePreviousWithTheirMarks) {
  AddEvent(2026, 2, 14, "Valentine");
  AddEvent(2024, 12, 24, "Eve");
  Open();
  // Paging to another year selects its 1 January; paging back into the current year selects today
  // instead.
  Key(Qt::Key_PageUp);
  EXPECT_EQ((Selected()), (SelectedDate{2026, 1, 1}));
  EXPECT_TRUE(Marked(2, 14));
  Key(Qt::Key_PageDown);
  // Back in the current year, today is selected again.
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  Key(Qt::Key_PageDown);
  EXPECT_EQ((Selected()), (SelectedDate{2024, 1, 1}));
  EXPECT_TRUE(Marked(12, 24));
  EXPECT_FALSE(Marked(2, 14));
}

TEST_F(Keys, LeftAndRightMoveByADay) {
  Open();
  Key(Qt::Key_Left);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 17}));
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 19}));
}

TEST_F(Keys, LeftFromTheFirstOfJanuaryShowsTheLastDayOfThePreviousYearWithItsMarks) {
  // The clock is moved before Open so the window starts on 1 January 2025.
  clock_.Set(At(2025, 1, 1));
  AddEvent(2024, 3, 5, "Old");
  AddEvent(2025, 1, 10, "New");
  Open();
  EXPECT_TRUE(Marked(1, 10));
  // One day left crosses into 2024: the view shows 31 December and swaps in 2024's marks.
  Key(Qt::Key_Left);
  EXPECT_EQ(Dlg().YearView().GetYear(), 2024);
  EXPECT_EQ((Selected()), (SelectedDate{2024, 12, 31}));
  EXPECT_TRUE(Marked(3, 5));
  EXPECT_FALSE(Marked(1, 10));
  Key(Qt::Key_Right);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 1, 1}));
  EXPECT_TRUE(Marked(1, 10));
}

TEST_F(Keys, UpAndDownMoveByAWeekWithinTheMonth) {
  Open();
  // Up and Down move by seven days: 18 goes to 11, then 11 to 18 and on to 25.
  Key(Qt::Key_Up);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 11}));
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 25}));
}

TEST_F(Keys, UpFromTheFirstWeekAndDownFromTheLastLeaveTheSelection) {
  Open();
  // June 2025 begins on a Sunday: 4 June lies in its first week.
  ClickDay(6, 4);
  Key(Qt::Key_Up);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 4}));
  ClickDay(6, 30);
  Key(Qt::Key_Down);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 30}));
  // 24 June's week is not the last, but 1 July lies in another month.
  ClickDay(6, 24);
  Key(Qt::Key_Down);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 24}));
}

TEST_F(Keys, EnterOutsideTheYearEntryDoesNothing) {
  Open();
  // Return with no active entry changes nothing and opens no menu.
  Key(Qt::Key_Return);
  EXPECT_TRUE(Dlg().isVisible());
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  EXPECT_TRUE(menus_.Calls().empty());
}

TEST_F(Keys, WithTheEntryActiveTheNavigationKeysLeaveTheView) {
  Open();
  Key(Qt::Key_Tab);
  // While the entry is active these keys neither move the selection nor open the day menu.
  for (const int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down, Qt::Key_Menu}) {
    Key(key);
  }
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  EXPECT_TRUE(menus_.Calls().empty());
}

}  // namespace
}  // namespace main_window_testing
