// The main window's mouse table, the Quandel buttons, the sizing corner and
// the day menu with its command map.
#include <QApplication>
#include <QTest>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/controls/quandel.h"
#include "calendar/resources/resource.h"

namespace main_window_testing {
namespace {

using Mouse = MainWindowTest;
using DayMenu = MainWindowTest;

// Integer midpoint of a rect, the same rule DayCentre uses.
QPoint Centre(const platform::ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(Mouse, AClickSelectsTheDayAndFocusesThePreviousYearButton) {
  Open();
  ClickDay(3, 14);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 3, 14}));
  // After the click, focus sits on the previous-year button, and a left click opens no menu.
  EXPECT_EQ(QApplication::focusWidget(), Dlg().Button(IDC_PREVIOUS_YEAR)->Widget());
  EXPECT_TRUE(menus_.Calls().empty());
}

TEST_F(Mouse, AClickBesideTheDaysLeavesTheSelection) {
  Open();
  const platform::ui::Rect& area = Dlg().YearView().GetArea();
  // The grid line between the first and second row of blocks.
  Click(QPoint(area.left + 20, area.top + area.Height() / 3));
  // A point on no day neither moves the selection nor opens a menu.
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  EXPECT_TRUE(menus_.Calls().empty());
}

TEST_F(Mouse, ARightClickSelectsTheDayAndShowsItsMenuAtTheCursor) {
  // The menu holds New Event, a separator and the timed event, written as its time, two spaces and
  // its subject. It opens at the clicked point in screen coordinates.
  AddEvent(2025, 9, 2, "Dentist", "9:00 am");
  Open();
  const QPoint centre = *DayCentre(9, 2);
  Click(centre, Qt::RightButton);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 9, 2}));
  ASSERT_EQ(menus_.Calls().size(), 1u);
  const QPoint global = Dlg().Client()->mapToGlobal(centre);
  EXPECT_EQ(menus_.Calls()[0].screenPoint, (platform::ui::Point{global.x(), global.y()}));
  ASSERT_EQ(menus_.Calls()[0].items.size(), 3u);
  EXPECT_EQ(menus_.Calls()[0].items[2].text, "9:00 am  Dentist");
}

TEST_F(Mouse, ARightClickBesideTheDaysShowsNoMenu) {
  Open();
  // Point (2, 2) lies outside the day area.
  Click(QPoint(2, 2), Qt::RightButton);
  EXPECT_TRUE(menus_.Calls().empty());
}

TEST_F(Mouse, ADoubleClickSelectsTheDayAndShowsItsMenu) {
  Open();
  // 27 November has no events, so its menu holds New Event alone.
  DoubleClick(*DayCentre(11, 27));
  EXPECT_EQ((Selected()), (SelectedDate{2025, 11, 27}));
  ASSERT_EQ(menus_.Calls().size(), 1u);
  EXPECT_EQ(menus_.Calls()[0].items.size(), 1u);
}

TEST_F(Mouse, AClickInTheYearEntryPlacesTheCaretAndAClickElsewhereLeavesIt) {
  Open();
  const platform::ui::Rect entry = Dlg().YearEntry().GetRect();
  ASSERT_FALSE(entry.IsEmpty());
  // Far right of the text: the caret goes after the last digit.
  Click(QPoint(entry.right - 3, (entry.top + entry.bottom) / 2));
  // Caret 5 is after the fourth digit. Placing it by click selects nothing but still starts the
  // 530 ms caret timer.
  ASSERT_TRUE(Dlg().YearEntry().IsActive());
  EXPECT_EQ(Dlg().YearEntry().Buffer().Caret(), 5);
  EXPECT_FALSE(Dlg().YearEntry().Buffer().HasSelection());
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerCaret), 530);
  // Clicking a day leaves the entry and selects that day.
  ClickDay(2, 2);
  EXPECT_FALSE(Dlg().YearEntry().IsActive());
  EXPECT_EQ((Selected()), (SelectedDate{2025, 2, 2}));
}

TEST_F(Mouse, ADoubleClickInTheYearEntrySelectsItsWholeText) {
  Open();
  const platform::ui::Rect entry = Dlg().YearEntry().GetRect();
  // A double click selects all four digits and, being inside the entry, opens no day menu.
  DoubleClick(Centre(entry));
  const views::CYearEditBuffer& buffer = Dlg().YearEntry().Buffer();
  for (int character = 1; character <= 4; ++character) {
    EXPECT_TRUE(buffer.IsSelected(character)) << character;
  }
  EXPECT_TRUE(menus_.Calls().empty());
}

TEST_F(Mouse, DraggingWithTheLeftButtonExtendsTheEntrysSelection) {
  Open();
  const platform::ui::Rect entry = Dlg().YearEntry().GetRect();
  const auto& boxes = Dlg().YearEntry().CharacterBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  const int y = (entry.top + entry.bottom) / 2;
  // Presses just inside the first character box, putting the caret at 1.
  QTest::mousePress(Dlg().Client(), Qt::LeftButton, Qt::NoModifier, QPoint(boxes[0].left + 1, y));
  ASSERT_EQ(Dlg().YearEntry().Buffer().Caret(), 1);
  // The move is built by hand so its buttons field carries the held left button while it passes
  // beyond the fourth box.
  QMouseEvent move(QEvent::MouseMove, QPointF(boxes[3].right + 4, y),
                   Dlg().Client()->mapToGlobal(QPointF(boxes[3].right + 4, y)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Dlg().Client(), &move);
  QTest::mouseRelease(Dlg().Client(), Qt::LeftButton, Qt::NoModifier, QPoint(boxes[3].right + 4, y));
  EXPECT_TRUE(Dlg().YearEntry().Buffer().IsSelected(1));
  EXPECT_EQ(Dlg().YearEntry().Buffer().Caret(), 2);
}

TEST_F(Mouse, TheCursorIsAnIBeamOverTheEntryAndSizesInTheCorner) {
  Open();
  QWidget* client = Dlg().Client();
  // The year entry gives an I-beam, 4 pixels from the bottom-right corner gives the diagonal size
  // cursor, and a day cell gives the arrow.
  QTest::mouseMove(client, Centre(Dlg().YearEntry().GetRect()));
  EXPECT_EQ(client->cursor().shape(), Qt::IBeamCursor);
  QTest::mouseMove(client, QPoint(client->width() - 4, client->height() - 4));
  EXPECT_EQ(client->cursor().shape(), Qt::SizeFDiagCursor);
  QTest::mouseMove(client, *DayCentre(5, 5));
  EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Mouse, TheBottomRightCornerSizesTheWindow) {
  Open();
  QWidget* client = Dlg().Client();
  const QSize before = Dlg().size();
  // Pressing 6 pixels inside the corner and dragging by (−120, −80) must shrink the window by
  // exactly 120 by 80.
  const QPoint corner(client->width() - 6, client->height() - 6);
  QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, corner);
  const QPoint to = corner + QPoint(-120, -80);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(client->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(client, &move);
  QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(Dlg().size(), before - QSize(120, 80));
  // No day was selected by the press in the corner, and the view was
  // painted again at the new size.
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  // The paint surface must match the resized client.
  EXPECT_EQ(Dlg().Surface().size(), client->size());
}

TEST_F(Mouse, TheQuandelButtonsShowThePreviousAndNextYearAndToday) {
  AddEvent(2024, 8, 8, "Past");
  Open();
  // Previous year shows 2024 from 1 January with its 8 August mark. Two clicks on next year reach
  // 2026, which lacks that mark, and Today returns to 18 June 2025.
  ClickButton(IDC_PREVIOUS_YEAR);
  EXPECT_EQ((Selected()), (SelectedDate{2024, 1, 1}));
  EXPECT_TRUE(Marked(8, 8));
  ClickButton(IDC_NEXT_YEAR);
  ClickButton(IDC_NEXT_YEAR);
  EXPECT_EQ((Selected()), (SelectedDate{2026, 1, 1}));
  EXPECT_FALSE(Marked(8, 8));
  ClickButton(IDC_TODAY);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
}

TEST_F(Mouse, TheYearButtonsLeaveAnActiveEntry) {
  Open();
  Key(Qt::Key_Tab);
  Key(Qt::Key_7);
  // The button leaves the entry without committing the typed 7, and the entry shows the newly
  // shown year, 2026.
  ClickButton(IDC_NEXT_YEAR);
  EXPECT_FALSE(Dlg().YearEntry().IsActive());
  EXPECT_EQ(Dlg().YearEntry().Buffer().EditText(), "2026");
}

TEST_F(Mouse, PreviousYearAtYear100AndNextYearAt9999DoNothing) {
  Open();
  // ShowDate jumps straight to the edge years. At 100 neither the button nor PageDown goes lower,
  // and at 9999 neither goes higher, so the selected date stays.
  Dlg().ShowDate(100, 3, 1);
  ASSERT_EQ(Dlg().YearView().GetYear(), 100);
  ClickButton(IDC_PREVIOUS_YEAR);
  Key(Qt::Key_PageDown);
  EXPECT_EQ((Selected()), (SelectedDate{100, 3, 1}));
  Dlg().ShowDate(9999, 12, 30);
  ASSERT_EQ(Dlg().YearView().GetYear(), 9999);
  ClickButton(IDC_NEXT_YEAR);
  Key(Qt::Key_PageUp);
  EXPECT_EQ((Selected()), (SelectedDate{9999, 12, 30}));
}

TEST_F(DayMenu, ADayWithoutEventsHoldsNewEventAloneWithoutASeparator) {
  AddEvent(2025, 6, 19, "Tomorrow");
  Open();
  ClickDay(6, 20, Qt::RightButton);
  ASSERT_EQ(menus_.Calls().size(), 1u);
  const std::vector<platform::ui::MenuItem>& items = menus_.Calls()[0].items;
  ASSERT_EQ(items.size(), 1u);
  // New Event has id ID_DAYMENU_NEW_EVENT, and the map keys ids as decimal strings, 32779 here.
  // The 19 June event does not reach 20 June's menu.
  EXPECT_EQ(items[0], (platform::ui::MenuItem{false, ID_DAYMENU_NEW_EVENT, "New Event", true}));
  EXPECT_EQ(Dlg().DayMenuMap(), (std::map<std::string, std::string>{{"32779", "New Event"}}));
}

TEST_F(DayMenu, ListsTheAllDayEventFirstThenTheTimedOnesInTimeOrder) {
  // Explicit stamps let the test build each row's filter. The rows go in as Team lunch, Holiday,
  // Dentist, yet the menu lists the all-day Holiday first and the rest by time.
  AddEvent(2025, 7, 4, "Team lunch", "2:15 pm", "2025-05-01 09:00:00.000001");
  AddEvent(2025, 7, 4, "Holiday", "----", "2025-05-01 09:00:00.000002");
  AddEvent(2025, 7, 4, "Dentist", "9:00 am", "2025-05-01 09:00:00.000003");
  AddEvent(2025, 7, 5, "Next day", "8:00 am");
  Open();
  ClickDay(7, 4, Qt::RightButton);
  ASSERT_EQ(menus_.Calls().size(), 1u);
  const std::vector<platform::ui::MenuItem> expected = {
      {false, 32779, "New Event", true},
      {true, 0, "", true},
      {false, 32780, "Holiday", true},
      {false, 32781, "9:00 am  Dentist", true},
      {false, 32782, "2:15 pm  Team lunch", true},
  };
  EXPECT_EQ(menus_.Calls()[0].items, expected);
  // Ids follow menu order from 32780, so 32782 maps to Team lunch, whose stamp ends in .000001.
  // New Event maps to its own text, and the 5 July event is left out.
  const std::map<std::string, std::string> map = {
      {"32779", "New Event"},
      {"32780", CCalendarSet::OneOccurrenceFilter(2025, 7, 4, "2025-05-01 09:00:00.000002")},
      {"32781", CCalendarSet::OneOccurrenceFilter(2025, 7, 4, "2025-05-01 09:00:00.000003")},
      {"32782", CCalendarSet::OneOccurrenceFilter(2025, 7, 4, "2025-05-01 09:00:00.000001")},
  };
  EXPECT_EQ(Dlg().DayMenuMap(), map);
  // Each filter names exactly its row.
  CCalendarSet set;
  // The 32781 filter must give exactly one row, the Dentist.
  set.ByRowFilter(map.at("32781"));
  ASSERT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Subject, "Dentist");
}

TEST_F(DayMenu, IsRebuiltForEveryDayAndAChosenItemOpensADialog) {
  AddEvent(2025, 7, 4, "Holiday");
  Open();
  // The scripted menu will choose 32780, Holiday's item, and the closer catches the dialog it
  // opens and reports it as other.
  menus_.QueueChoice(32780);
  ModalCloser closer;
  ClickDay(7, 4, Qt::RightButton);
  EXPECT_EQ(closer.Kind(), "other");
  // A second right-click on 3 July rebuilds the menu from scratch: one item and a one-entry map,
  // with no message box and no modal widget left.
  ClickDay(7, 3, Qt::RightButton);
  ASSERT_EQ(menus_.Calls().size(), 2u);
  EXPECT_EQ(menus_.Calls()[1].items.size(), 1u);
  EXPECT_EQ(Dlg().DayMenuMap().size(), 1u);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace main_window_testing
