// The year view: which year and date it shows, how the selection moves, how
// it paints the strip, the grid and the blocks, and its fonts.
#include "calendar/views/year.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <string>

#include "calendar/views/toolbar_layout.h"
#include "calendar/views/view_colours.h"
#include "calendar/views/year_edit.h"
#include "calendar/views/year_layout.h"
#include "render.h"

namespace {

using platform::ui::Rect;
using platform::ui::Rgb;
using views::testing::Canvas;
using views::testing::TodayIs;

// The grey of grid lines, name bands and the selected field.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{192, 192, 192};

class YearView : public testing::Test {
 protected:
  // Only the year entry is connected; the view has to work with null buttons.
  YearView() {
    view_.Connect(nullptr, nullptr, nullptr, nullptr, &entry_);
  }

  // Paint lays the view out over the whole logical client area; the tests that hit-test or move
  // the selection call it first so cells have rectangles.
  void Paint() { view_.Paint(canvas_.Dc(), canvas_.Client()); }

  // The centre of the cell showing that day of the month.
  platform::ui::Point CellCentre(int month, int day) const {
    // Searches the month's slots for the day and gives its cell's centre, or {-1, -1} if no slot
    // shows it.
    const CMonth& block = view_.Month(month);
    for (int slot = 1; slot <= CMonth::kCells; ++slot) {
      if (block.Cell(slot).GetDay() == day) {
        const Rect& r = block.Cell(slot).GetRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      }
    }
    return {-1, -1};
  }

  // Declared before view_, so the fixed clock is in force when the view is built and stays until
  // after it is destroyed.
  TodayIs today_{2003, 6, 15};
  Canvas canvas_{930, 610};
  CYearEdit entry_;
  CYear view_;
};

// A new view holds year 0 with the selection at -1, -1, -1, and NextDay neither reports a change
// nor moves it.
TEST_F(YearView, NewViewShowsNoYear) {
  EXPECT_EQ(view_.GetYear(), 0);
  EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{-1, -1, -1}));
  EXPECT_FALSE(view_.NextDay(canvas_.Dc()));
  EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{-1, -1, -1}));
}

// Without a device context SetYear still updates the selection, the strip's heading and the
// entry's text. The year holding today selects today; any other selects 1 January.
TEST_F(YearView, SetYearSelectsTodayOrNewYearsDay) {
  EXPECT_EQ(view_.SetYear(2003, nullptr), (SelectedDate{2003, 6, 15}));
  EXPECT_EQ(view_.Strip().DateText(), "Sunday  June 15   6/15/2003");
  EXPECT_EQ(entry_.Buffer().CommittedText(), "2003");

  EXPECT_EQ(view_.SetYear(2004, nullptr), (SelectedDate{2004, 1, 1}));
  EXPECT_EQ(view_.GetYear(), 2004);
  EXPECT_FALSE(view_.Month(6).Cell(15).IsSelected());
  EXPECT_EQ(entry_.Buffer().EditText(), "2004");
}

// Only years 100 to 9999 are taken; any other leaves the view unchanged and returns the current
// selection.
TEST_F(YearView, SetYearOutsideTheCalendarIsIgnored) {
  view_.SetYear(2004, nullptr);
  EXPECT_EQ(view_.SetYear(99, nullptr), (SelectedDate{2004, 1, 1}));
  EXPECT_EQ(view_.SetYear(10000, nullptr), (SelectedDate{2004, 1, 1}));
  EXPECT_EQ(view_.GetYear(), 2004);
  EXPECT_EQ(view_.SetYear(100, nullptr), (SelectedDate{100, 1, 1}));
  EXPECT_EQ(view_.SetYear(9999, nullptr), (SelectedDate{9999, 1, 1}));
}

// The four keyboard moves MovesTheSelection drives.
enum class Move { PreviousDay, NextDay, WeekUp, WeekDown };

// yearChanged is only compared for the day moves; the week moves leave changed at false.
struct MoveCase {
  const char* name;
  SelectedDate from;
  Move move;
  SelectedDate to;
  bool yearChanged;
};

void PrintTo(const MoveCase& row, std::ostream* os) { *os << row.name; }

class YearMoves : public YearView, public testing::WithParamInterface<MoveCase> {};

// SetYear, then Paint to lay out the cells, then GoToDate to the starting date.
TEST_P(YearMoves, MovesTheSelection) {
  const MoveCase& c = GetParam();
  view_.SetYear(c.from.year, nullptr);
  Paint();
  view_.GoToDate(canvas_.Dc(), c.from.year, c.from.month, c.from.day);
  ASSERT_EQ(view_.GetSelectedDate(), c.from);

  bool changed = false;
  switch (c.move) {
    case Move::PreviousDay: changed = view_.PreviousDay(canvas_.Dc()); break;
    case Move::NextDay: changed = view_.NextDay(canvas_.Dc()); break;
    case Move::WeekUp: view_.WeekUp(canvas_.Dc()); break;
    case Move::WeekDown: view_.WeekDown(canvas_.Dc()); break;
  }
  EXPECT_EQ(changed, c.yearChanged);
  EXPECT_EQ(view_.GetSelectedDate(), c.to);
  EXPECT_EQ(view_.GetYear(), c.to.year);

  // Exactly one cell of the whole year is selected: the new date's.
  int selected = 0;
  // Scanning all twelve months catches a selection left behind in the old month as well as a
  // missing new one.
  for (int month = 1; month <= 12; ++month) {
    for (int slot = 1; slot <= CMonth::kCells; ++slot) {
      const CDay& cell = view_.Month(month).Cell(slot);
      if (cell.IsSelected()) {
        ++selected;
        EXPECT_EQ(month, c.to.month);
        EXPECT_EQ(cell.GetDay(), c.to.day);
      }
    }
  }
  EXPECT_EQ(selected, 1);
}

// Day moves cross months and years, and only a change of year returns true; at the calendar's
// ends, 1 January 100 and 31 December 9999, they stay put. A week move that would leave the month
// stays put: 29 January plus 7 is 5 February, so the selection remains on the 29th, while 8
// January minus 7 is 1 January and moves.
INSTANTIATE_TEST_SUITE_P(
    Dates, YearMoves,
    testing::Values(
        MoveCase{"next_day", {2003, 6, 15}, Move::NextDay, {2003, 6, 16}, false},
        MoveCase{"next_day_new_month", {2003, 1, 31}, Move::NextDay, {2003, 2, 1}, false},
        MoveCase{"next_day_new_year", {2003, 12, 31}, Move::NextDay, {2004, 1, 1}, true},
        MoveCase{"previous_day_old_year", {1999, 1, 1}, Move::PreviousDay, {1998, 12, 31}, true},
        MoveCase{"previous_day_into_todays_year", {2004, 1, 1}, Move::PreviousDay,
                 {2003, 12, 31}, true},
        MoveCase{"previous_day_leap", {2004, 3, 1}, Move::PreviousDay, {2004, 2, 29}, false},
        MoveCase{"previous_day_first_of_calendar", {100, 1, 1}, Move::PreviousDay, {100, 1, 1},
                 false},
        MoveCase{"next_day_last_of_calendar", {9999, 12, 31}, Move::NextDay, {9999, 12, 31},
                 false},
        MoveCase{"week_down", {2003, 1, 22}, Move::WeekDown, {2003, 1, 29}, false},
        MoveCase{"week_down_leaves_month", {2003, 1, 29}, Move::WeekDown, {2003, 1, 29}, false},
        MoveCase{"week_down_leaves_year", {2003, 12, 27}, Move::WeekDown, {2003, 12, 27}, false},
        MoveCase{"week_up", {2003, 1, 8}, Move::WeekUp, {2003, 1, 1}, false},
        MoveCase{"week_up_leaves_month", {2003, 3, 7}, Move::WeekUp, {2003, 3, 7}, false},
        MoveCase{"week_up_leaves_year", {2004, 1, 3}, Move::WeekUp, {2004, 1, 3}, false},
        MoveCase{"week_up_first_days_of_calendar", {100, 1, 5}, Move::WeekUp, {100, 1, 5}, false},
        MoveCase{"week_down_last_days_of_calendar", {9999, 12, 28}, Move::WeekDown,
                 {9999, 12, 28}, false}),
    views::testing::CaseName());

// GoToDate returns false for a date in the shown year and true for one in 1999, whose heading
// follows; 30 February returns false and keeps 30 April 1999.
TEST_F(YearView, TodayInThisYearAndGoToDate) {
  view_.SetYear(2003, nullptr);
  Paint();
  EXPECT_FALSE(view_.GoToDate(canvas_.Dc(), 2003, 2, 3));
  view_.TodayInThisYear(canvas_.Dc());
  EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{2003, 6, 15}));
  EXPECT_TRUE(view_.GoToDate(canvas_.Dc(), 1999, 4, 30));
  EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{1999, 4, 30}));
  EXPECT_EQ(view_.Strip().DateText(), "Friday  April 30   4/30/1999");
  EXPECT_FALSE(view_.GoToDate(canvas_.Dc(), 1999, 2, 30));
  EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{1999, 4, 30}));
}

// A click on a day selects it, clears June 15, updates the heading and matches the month's
// selected rectangle.
TEST_F(YearView, ClickSelectsADay) {
  view_.SetYear(2003, nullptr);
  Paint();
  const platform::ui::Point p = CellCentre(3, 7);
  EXPECT_TRUE(view_.ClickAt(p.x, p.y, canvas_.Dc()));
  EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{2003, 3, 7}));
  EXPECT_FALSE(view_.Month(6).Cell(15).IsSelected());  // 1 June 2003 is a Sunday
  EXPECT_EQ(view_.Strip().DateText(), "Friday  March 7   3/7/2003");
  EXPECT_EQ(view_.SelectedCellRect(), view_.Month(3).SelectedCellRect());
  // Clicking the selected day again still reports a hit.
  EXPECT_TRUE(view_.ClickAt(p.x, p.y, canvas_.Dc()));
}

// None of these points is a day cell: grid lines, the gap between rows, an empty slot, a name
// band, the strip and outside the area each return false and leave today selected.
TEST_F(YearView, MissesChangeNothing) {
  view_.SetYear(2003, nullptr);
  Paint();
  const Rect area = view_.GetArea();
  const Rect march = view_.Month(3).GetRect();
  const Rect june = view_.Month(6).GetRect();
  // 1 February 2003 is a Saturday: the 28th is in slot 34, slot 35 is empty.
  ASSERT_EQ(view_.Month(2).Cell(35).GetDay(), 0);
  // Starting on a Saturday puts the 1st in slot 7, so the 28th falls in slot 34 and slot 35 is
  // empty.
  const Rect empty = view_.Month(2).Cell(35).GetRect();
  const platform::ui::Point misses[] = {
      {area.left + 5, area.top},                      // top grid line
      {march.right, (march.top + march.bottom) / 2},  // line between March and April
      {100, june.top - 1},                            // line between the rows
      {(empty.left + empty.right) / 2, (empty.top + empty.bottom) / 2},
      {march.left + 5, march.top + 3},                // name band
      {10, 10},                                       // the strip
      {area.right + 1, area.bottom + 1}};             // outside
  for (const platform::ui::Point& p : misses) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_FALSE(view_.ClickAt(p.x, p.y, canvas_.Dc()));
    EXPECT_EQ(view_.GetSelectedDate(), (SelectedDate{2003, 6, 15}));
  }
}

// Beside the number, inside the field's straight left edge.
Rgb FieldOf(const Canvas& canvas, const CYear& view, int month, int slot) {
  // Two pixels in from the inner left edge, halfway down, clear of the centred number.
  const Rect& inner = view.Month(month).Cell(slot).InnerRect();
  return canvas.At(inner.left + 2, inner.top + inner.Height() / 2);
}

// The marks are set before Paint, so the first paint already shows them.
TEST_F(YearView, PaintsStripGridBlocksAndDots) {
  view_.SetYear(2003, nullptr);
  view_.MarkDay(6, 15);
  view_.MarkDay(6, 20);
  Paint();
  const Rect area = view_.GetArea();
  // Horizontal grid lines sit at the top, one third down, one third up from the bottom and at the
  // bottom: three rows of month blocks.
  const int third = area.Height() / 3;

  // Without visual styles the strip leaves the first row white.
  const Rgb face = platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace);
  EXPECT_EQ(canvas_.At(5, 0), kWhite);
  EXPECT_EQ(canvas_.At(5, 1), face);
  EXPECT_EQ(view_.Strip().GetRect().bottom + 1, area.top);

  EXPECT_EQ(canvas_.At(area.left + 5, area.top), kGrey);
  EXPECT_EQ(canvas_.At(area.left + 5, area.top + third), kGrey);
  EXPECT_EQ(canvas_.At(area.left + 5, area.bottom - third), kGrey);
  EXPECT_EQ(canvas_.At(area.left + 5, area.bottom), kGrey);
  EXPECT_EQ(canvas_.At(area.left, area.top + 5), kGrey);
  // One column past a quarter of the width is inside the first block and white, while a quarter of
  // the width is a grey vertical line.
  EXPECT_EQ(canvas_.At(area.Width() / 4 + 1, area.top + 5), kWhite);
  EXPECT_EQ(canvas_.At((area.right - area.left) / 4, area.top + 5), kGrey);
  EXPECT_EQ(canvas_.At(area.right - area.left, area.bottom), kGrey);

  const Rect january = view_.Month(1).GetRect();
  EXPECT_EQ(canvas_.At(january.left + 2, january.top + 2), kGrey);  // the name band

  // June 2003 starts on a Sunday: slot n shows day n.
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 15), (Rgb{147, 181, 145}));
  // Marked but not selected.
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 20), (Rgb{180, 231, 182}));
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 21), kWhite);
  EXPECT_TRUE(canvas_.Holds(view_.Month(6).Cell(15).GetRect(), {255, 0, 0}));
  EXPECT_TRUE(canvas_.Holds(view_.Month(6).Cell(21).GetRect(), {0, 0, 255}));

  // Two probes near the area's bottom-right corner expect the same fixed colour.
  EXPECT_EQ(canvas_.At(area.right - 5, area.bottom - 12), (Rgb{184, 180, 163}));
  EXPECT_EQ(canvas_.At(area.right - 12, area.bottom - 3), (Rgb{184, 180, 163}));
}

TEST_F(YearView, RedrawShowsNewMarksAndClickMovesTheGreyField) {
  view_.SetYear(2003, nullptr);
  Paint();
  view_.MarkDay(6, 20);
  // MarkDay alone does not repaint; only Redraw shows the new mark.
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 20), kWhite);
  view_.Redraw(canvas_.Dc());
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 20), (Rgb{180, 231, 182}));

  const Rect& cell = view_.Month(6).Cell(21).GetRect();
  view_.ClickAt(cell.left + 2, cell.top + 2, canvas_.Dc());
  // The click moves the grey field from June 15 to June 21, and June 15 keeps its red number as
  // today.
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 21), kGrey);
  EXPECT_EQ(FieldOf(canvas_, view_, 6, 15), kWhite);
  EXPECT_TRUE(canvas_.Holds(view_.Month(6).Cell(15).GetRect(), {255, 0, 0}));
}

// The ink of the day numbers: blue, today's red.
bool IsNumberInk(QRgb p) {
  // Blue or red must exceed both other channels by more than 80: pure blue or red counts, while
  // the greys and the greens of the fields do not.
  const int r = qRed(p);
  const int g = qGreen(p);
  const int b = qBlue(p);
  return (b > r + 80 && b > g + 80) || (r > g + 80 && r > b + 80);
}

// At 200 % every day's number lies whole inside its cell, also after the
// partial redraw that new marks cause, and drawn with the screen's own
// pixels rather than enlarged.
TEST(YearViewScaled, AtTwiceTheScaleEveryDaysNumberLiesInsideItsCell) {
  // The clock is set before the view is built, and the partial Redraw after a new mark is checked,
  // not only the first Paint.
  TodayIs today(2003, 6, 15);
  constexpr int kScale = 2;
  Canvas canvas(930, 610, kScale);
  CYearEdit entry;
  CYear view;
  view.Connect(nullptr, nullptr, nullptr, nullptr, &entry);
  view.SetYear(2003, nullptr);
  view.Paint(canvas.Dc(), canvas.Client());
  view.MarkDay(6, 20);
  view.Redraw(canvas.Dc());

  const QImage& image = canvas.Image();
  int sharpPairs = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int slot = 1; slot <= CMonth::kCells; ++slot) {
      const CDay& cell = view.Month(month).Cell(slot);
      if (cell.GetDay() == 0) continue;
      const Rect& r = cell.GetRect();
      // Logical cell rectangles are scaled into device pixels: a cell {1, 101, 51, 151} becomes
      // the device rectangle at 2, 202, 100 by 100.
      const QRect device(r.left * kScale, r.top * kScale, r.Width() * kScale, r.Height() * kScale);
      int ink = 0;
      int edgeInk = 0;
      // QRect's right() and bottom() are inclusive, so the loops cover the cell's last device
      // column and row, the edges that must stay free of ink.
      for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
          if (!IsNumberInk(image.pixel(x, y))) continue;
          ++ink;
          const bool edge = x == device.left() || x == device.right() || y == device.top() || y == device.bottom();
          edgeInk += edge ? 1 : 0;
          // Text enlarged from logical pixels would give each even column the same colour as the
          // next; a differing pair shows ink drawn at device resolution.
          if (x % kScale == 0 && image.pixel(x, y) != image.pixel(x + 1, y)) ++sharpPairs;
        }
      }
      EXPECT_GT(ink, 0) << month << "/" << cell.GetDay();
      EXPECT_EQ(edgeInk, 0) << month << "/" << cell.GetDay();
    }
  }
  EXPECT_GT(sharpPairs, 0);
}

// The dark desktop's palette for one test.
class DarkDesktop final {
 public:
  // Copies the current palette, paints the window, base and button roles dark and their text
  // white, and restores the copy when the object dies; copying is deleted so the restore happens
  // once.
  DarkDesktop() : previous_(QGuiApplication::palette()) {
    QPalette dark = previous_;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
      dark.setColor(role, QColor(45, 45, 45));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      dark.setColor(role, Qt::white);
    }
    QGuiApplication::setPalette(dark);
  }
  ~DarkDesktop() { QGuiApplication::setPalette(previous_); }
  DarkDesktop(const DarkDesktop&) = delete;
  DarkDesktop& operator=(const DarkDesktop&) = delete;

 private:
  QPalette previous_;
};

// The colour in the rectangle that stands out most from the given one.
double StrongestContrast(const Canvas& canvas, const Rect& rect, Rgb ground) {
  // Starting at 1.0 means an empty rectangle returns 1.0.
  double strongest = 1.0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      strongest = std::max(strongest, views::ContrastRatio(canvas.At(x, y), ground));
    }
  }
  return strongest;
}

// On a dark desktop the marks and the selection stand out from the
// background (3:1), the numbers from their fields and the strip's heading
// from the strip (4.5:1).
TEST(YearViewDark, MarksSelectionNumbersAndHeadingKeepTheirContrast) {
  // Declared first, so the dark palette is in force before anything paints and is restored only
  // after the test ends.
  const DarkDesktop dark;
  TodayIs today(2003, 6, 15);
  Canvas canvas(930, 610);
  CYearEdit entry;
  CYear view;
  view.Connect(nullptr, nullptr, nullptr, nullptr, &entry);
  view.SetYear(2003, nullptr);
  view.MarkDay(6, 15);
  view.MarkDay(6, 20);
  view.Paint(canvas.Dc(), canvas.Client());
  const CMonth& june = view.Month(6);
  // Walks from slot 1 to the slot showing the day; only days June has are asked for.
  const auto slotOf = [&june](int day) {
    int slot = 1;
    while (june.Cell(slot).GetDay() != day) ++slot;
    return slot;
  };
  // Day 21 is neither marked nor selected, so its field stands for the plain background.
  const Rgb background = FieldOf(canvas, view, 6, slotOf(21));
  // A field must stand 3:1 from the background and its strongest ink 4.5:1 from the field.
  const auto check = [&](int day, const char* what) {
    const Rgb field = FieldOf(canvas, view, 6, slotOf(day));
    EXPECT_GE(views::ContrastRatio(field, background), 3.0) << what;
    EXPECT_GE(StrongestContrast(canvas, june.Cell(slotOf(day)).InnerRect(), field), 4.5) << what << " number";
  };
  check(20, "marked");
  check(15, "selected and marked");
  EXPECT_GE(StrongestContrast(canvas, june.Cell(slotOf(21)).InnerRect(), background), 4.5) << "plain number";
  const Rect& cell = june.Cell(slotOf(10)).GetRect();
  // Clicking day 10 gives a field that is selected without a mark, the one combination not yet
  // checked.
  view.ClickAt(cell.left + 2, cell.top + 2, canvas.Dc());
  check(10, "selected");

  const Rect heading = views::DateTextRect(view.Strip().GetRect());
  // The heading's corner, clear of its text, gives the strip's face colour to compare against.
  const Rgb face = canvas.At(heading.left + 1, heading.top + 1);
  EXPECT_GE(StrongestContrast(canvas, heading, face), 4.5) << "heading";
}

struct FontCase {
  int width;
  int height;
  int large;
  int small;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.width << " by " << c.height; }

class YearFonts : public testing::TestWithParam<FontCase> {};

// The large and small fonts follow the window size, and neither falls below 8: 930 by 610 gives 20
// and 16, while 120 by 60 and 3 by 3 both give 8; the strip's font also stays at 8 or more.
TEST_P(YearFonts, FollowTheWindowNeverBelowEight) {
  const FontCase& c = GetParam();
  TodayIs today(2003, 6, 15);
  Canvas canvas(c.width, c.height);
  CYear view;
  view.SetYear(2003, nullptr);
  view.Paint(canvas.Dc(), canvas.Client());
  EXPECT_EQ(view.FontHeight(), c.large);
  EXPECT_EQ(view.LargeFont().Height(), c.large);
  EXPECT_EQ(view.SmallFont().Height(), c.small);
  EXPECT_GE(view.Strip().FontHeight(), 8);
}

INSTANTIATE_TEST_SUITE_P(Windows, YearFonts,
                         testing::Values(FontCase{930, 610, 20, 16}, FontCase{400, 280, 9, 8},
                                         FontCase{120, 60, 8, 8}, FontCase{3, 3, 8, 8}));

}  // namespace
