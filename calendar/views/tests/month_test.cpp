// Month blocks: which slot shows which day, what set month selects, marks,
// hit testing and the colours a block paints.
#include "calendar/views/month.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/font.h"
#include "render.h"

namespace {

using platform::ui::Rect;
using platform::ui::Rgb;
using views::testing::Canvas;
using views::testing::TodayIs;

struct GridCase {
  const char* name;
  int month;
  int year;
  int firstSlot;  // slot of the 1st
  int days;
  int selected;  // what set month returns and the only selected day
  int today;     // the day drawn as today, 0 for none
};

void PrintTo(const GridCase& row, std::ostream* os) { *os << row.name; }

class MonthGrid : public testing::TestWithParam<GridCase> {
 protected:
  TodayIs today_{2003, 6, 15};
};

TEST_P(MonthGrid, FillsSlotsAndSelects) {
  const GridCase& c = GetParam();
  CMonth month;
  EXPECT_EQ(month.SetMonth(c.month, c.year), c.selected);
  for (int slot = 1; slot <= CMonth::kCells; ++slot) {
    const int day = slot - c.firstSlot + 1;
    const int expected = day >= 1 && day <= c.days ? day : 0;
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(month.Cell(slot).GetDay(), expected);
    EXPECT_EQ(month.Cell(slot).IsSelected(), expected != 0 && expected == c.selected);
    EXPECT_EQ(month.Cell(slot).IsToday(), expected != 0 && expected == c.today);
  }
}

// Today is 15 June 2003 (a Sunday in a month that starts on a Sunday).
INSTANTIATE_TEST_SUITE_P(
    Months, MonthGrid,
    testing::Values(GridCase{"february_2004_starts_sunday", 2, 2004, 1, 29, 0, 0},
                    GridCase{"march_2003_needs_six_rows", 3, 2003, 7, 31, 0, 0},
                    GridCase{"current_month_selects_today", 6, 2003, 1, 30, 15, 15},
                    GridCase{"january_of_another_year_selects_1st", 1, 2004, 5, 31, 1, 0},
                    GridCase{"january_of_this_year_selects_nothing", 1, 2003, 4, 31, 0, 0},
                    GridCase{"other_month_of_another_year", 6, 2004, 3, 30, 0, 0},
                    GridCase{"december_9999", 12, 9999, 4, 31, 0, 0}),
    views::testing::CaseName());

TEST(Month, LastSlotOfMarch2003IsInTheSixthRow) {
  TodayIs today(2003, 6, 15);
  CMonth month;
  month.SetMonth(3, 2003);
  EXPECT_EQ(month.Cell(37).GetDay(), 31);
  EXPECT_EQ((37 - 1) / 7, 5);
  EXPECT_EQ(month.Name(), "March");
}

TEST(Month, MonthOutOfRangeChangesNothing) {
  TodayIs today(2003, 6, 15);
  CMonth month;
  month.SetMonth(2, 2004);
  EXPECT_EQ(month.SetMonth(13, 2004), 0);
  EXPECT_EQ(month.SetMonth(0, 2004), 0);
  EXPECT_EQ(month.Name(), "February");
  EXPECT_EQ(month.Cell(29).GetDay(), 29);
}

TEST(Month, MarksSetAndCleared) {
  TodayIs today(2003, 6, 15);
  CMonth month;
  month.SetMonth(2, 2004);
  month.MarkDay(5);
  month.MarkDay(29);
  month.MarkDay(31);  // February has none: nothing changes
  int marked = 0;
  for (int slot = 1; slot <= CMonth::kCells; ++slot) {
    marked += month.Cell(slot).IsMarked() ? 1 : 0;
  }
  EXPECT_EQ(marked, 2);
  EXPECT_TRUE(month.Cell(5).IsMarked());
  EXPECT_TRUE(month.Cell(29).IsMarked());

  // A new month keeps the marks: the year view clears and sets them itself.
  month.SetMonth(2, 2005);
  EXPECT_TRUE(month.Cell(5).IsMarked());
  month.MarkDay(0);
  for (int slot = 1; slot <= CMonth::kCells; ++slot) {
    EXPECT_FALSE(month.Cell(slot).IsMarked());
  }
}

// A block of 350 by 400 pixels: 50-pixel columns and rows, and 5-pixel
// field insets; the fonts leave room to probe beside the numbers.
class LaidOutMonth : public testing::Test {
 protected:
  LaidOutMonth() {
    month_.SetFont(&small_);
    month_.SetMonth(6, 2003);  // today, the 15th, selected
    canvas_.Dc().Select(large_);
    month_.LayOutAndDraw(canvas_.Dc(), {0, 0, 352, 402});
  }

  const CDay& CellOf(int day) const {
    for (int slot = 1; slot <= CMonth::kCells; ++slot) {
      if (month_.Cell(slot).GetDay() == day) {
        return month_.Cell(slot);
      }
    }
    return month_.Cell(1);
  }

  // Beside the number, inside the field's straight left edge.
  Rgb FieldAt(int day) const {
    const Rect& inner = CellOf(day).InnerRect();
    return canvas_.At(inner.left + 2, inner.top + inner.Height() / 2);
  }

  TodayIs today_{2003, 6, 15};
  platform::ui::Font large_{{"Tahoma", 20, platform::ui::kWeightLight,
                             platform::ui::FontQuality::ClearType}};
  platform::ui::Font small_{{"Tahoma", 16, platform::ui::kWeightLight,
                             platform::ui::FontQuality::ClearType}};
  Canvas canvas_{360, 410};
  CMonth month_;
};

TEST_F(LaidOutMonth, CellsFollowTheGrid) {
  EXPECT_EQ(month_.GetRect(), (Rect{1, 1, 351, 401}));
  // Rows start a quarter down and are an eighth high; columns a seventh wide.
  EXPECT_EQ(month_.Cell(1).GetRect(), (Rect{1, 101, 51, 151}));
  EXPECT_EQ(month_.Cell(42).GetRect(), (Rect{301, 351, 351, 401}));
  EXPECT_EQ(month_.Cell(1).InnerRect(), (Rect{6, 107, 46, 147}));
}

TEST_F(LaidOutMonth, FieldColoursFollowSelectionAndMarks) {
  month_.MarkDay(15);
  month_.MarkDay(20);
  month_.SelectDay(3, canvas_.Dc());
  month_.MarkDay(3);
  month_.UnselectDay(3, canvas_.Dc());
  month_.SelectDay(4, canvas_.Dc());
  month_.DrawCells(canvas_.Dc());

  EXPECT_EQ(FieldAt(15), (Rgb{147, 181, 145}));  // selected and marked
  EXPECT_EQ(FieldAt(4), (Rgb{192, 192, 192}));   // selected
  EXPECT_EQ(FieldAt(20), (Rgb{180, 231, 182}));  // marked
  EXPECT_EQ(FieldAt(3), (Rgb{180, 231, 182}));   // marked, selection taken back
  EXPECT_EQ(FieldAt(21), (Rgb{255, 255, 255}));  // neither
}

TEST_F(LaidOutMonth, TodaysNumberIsRedOthersBlue) {
  EXPECT_TRUE(canvas_.Holds(CellOf(15).GetRect(), {255, 0, 0}));
  EXPECT_FALSE(canvas_.Holds(CellOf(15).GetRect(), {0, 0, 255}));
  EXPECT_TRUE(canvas_.Holds(CellOf(14).GetRect(), {0, 0, 255}));
  EXPECT_FALSE(canvas_.Holds(CellOf(14).GetRect(), {255, 0, 0}));
}

TEST_F(LaidOutMonth, BandWeekdayRowAndLine) {
  const Rect& r = month_.GetRect();
  // The band's corner is clear of the centred name.
  EXPECT_EQ(canvas_.At(r.left + 2, r.top + 2), (Rgb{192, 192, 192}));
  EXPECT_TRUE(canvas_.Holds({r.left, r.top, r.right, r.top + 50}, {0, 0, 0}));
  EXPECT_TRUE(canvas_.Holds({r.left, r.top + 50, r.left + 50, r.top + 100}, {166, 166, 166}));
  EXPECT_EQ(canvas_.At(r.left, r.top + 100), (Rgb{192, 192, 192}));
  EXPECT_EQ(canvas_.At(r.right - 1, r.top + 100), (Rgb{192, 192, 192}));
}

TEST_F(LaidOutMonth, EmptyCellsAreNotPainted) {
  // 1 June 2003 is a Sunday: slots 31 to 42 are empty.
  EXPECT_FALSE(canvas_.Holds(month_.Cell(31).GetRect(), {0, 0, 255}));
  const Rect& inner = month_.Cell(31).InnerRect();
  EXPECT_EQ(canvas_.At(inner.left + 2, inner.top + inner.Height() / 2), (Rgb{255, 255, 255}));
}

struct PointCase {
  const char* name;
  int x;
  int y;
  int day;
};

void PrintTo(const PointCase& row, std::ostream* os) { *os << row.name; }

class MonthHit : public LaidOutMonth, public testing::WithParamInterface<PointCase> {};

TEST_P(MonthHit, SelectsOnlyDaysAndKeepsOtherSelections) {
  const PointCase& c = GetParam();
  EXPECT_EQ(month_.SelectAtPoint(c.x, c.y, canvas_.Dc()), c.day);
  for (int slot = 1; slot <= CMonth::kCells; ++slot) {
    const int day = month_.Cell(slot).GetDay();
    EXPECT_EQ(month_.Cell(slot).IsSelected(), day != 0 && (day == 15 || day == c.day));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, MonthHit,
    testing::Values(PointCase{"first_cell", 1, 101, 1}, PointCase{"cell_corner", 50, 150, 1},
                    PointCase{"next_cell", 51, 101, 2}, PointCase{"today_again", 25, 225, 15},
                    PointCase{"last_day", 75, 325, 30}, PointCase{"empty_cell", 125, 325, 0},
                    PointCase{"last_row_empty", 25, 375, 0}, PointCase{"name_band", 100, 20, 0},
                    PointCase{"weekday_row", 100, 80, 0}, PointCase{"outside", 355, 200, 0}),
    views::testing::CaseName());

TEST_F(LaidOutMonth, SelectDayOfAMissingDayFails) {
  EXPECT_EQ(month_.SelectDay(31, canvas_.Dc()), 0);
  EXPECT_EQ(month_.SelectDay(0, canvas_.Dc()), 0);
  EXPECT_EQ(month_.SelectDay(30, canvas_.Dc()), 30);
  EXPECT_EQ(month_.SelectedCellRect(), CellOf(15).GetRect());
}

TEST(Month, NoSelectionGivesAnEmptyRectangle) {
  TodayIs today(2003, 6, 15);
  CMonth month;
  month.SetMonth(5, 2003);
  EXPECT_TRUE(month.SelectedCellRect().IsEmpty());
}

}  // namespace
