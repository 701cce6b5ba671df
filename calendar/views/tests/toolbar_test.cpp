// The navigation strip: its height and font follow the area's height, it
// places the buttons and the year entry, and draws the date heading.
#include "calendar/views/toolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/views/strip_button.h"
#include "calendar/views/toolbar_layout.h"
#include "calendar/views/year_edit.h"
#include "render.h"

namespace {

using platform::ui::Rect;
using platform::ui::Rgb;
using views::testing::Canvas;

// Stands in for the main window's buttons, which the strip only moves and
// sizes.
class RecordingButton final : public CStripButton {
 public:
  // Keeps only the last placement, so tests see where the final layout put the button.
  void MoveWindow(const Rect& rect) override { placed = rect; }
  // Appends every call, so tests can count how often the strip recreated its font.
  void SetFontSize(int size) override { fontSizes.push_back(size); }

  Rect placed;
  std::vector<int> fontSizes;
};

// Bands of the unit map to one height each: 0 to 16 give 18, 17 to 20 give 23, and anything from
// 68 up gives 60, as the 500 row shows.
struct HeightCase {
  int unit;
  int height;
};

void PrintTo(const HeightCase& c, std::ostream* out) { *out << "unit " << c.unit << " -> " << c.height; }

class StripHeightTable : public testing::TestWithParam<HeightCase> {};

TEST_P(StripHeightTable, FollowsTheUnit) {
  EXPECT_EQ(views::StripHeight(GetParam().unit), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Units, StripHeightTable,
    testing::Values(HeightCase{0, 18}, HeightCase{16, 18}, HeightCase{17, 23}, HeightCase{20, 23},
                    HeightCase{21, 27}, HeightCase{25, 27}, HeightCase{26, 30}, HeightCase{31, 30},
                    HeightCase{32, 33}, HeightCase{37, 33}, HeightCase{38, 35}, HeightCase{41, 35},
                    HeightCase{42, 38}, HeightCase{45, 38}, HeightCase{46, 41}, HeightCase{49, 41},
                    HeightCase{50, 44}, HeightCase{53, 44}, HeightCase{54, 47}, HeightCase{57, 47},
                    HeightCase{58, 50}, HeightCase{59, 50}, HeightCase{60, 53}, HeightCase{63, 53},
                    HeightCase{64, 56}, HeightCase{67, 56}, HeightCase{68, 60},
                    HeightCase{500, 60}));

struct AreaCase {
  int areaHeight;
  int stripHeight;
  int fontHeight;
  int todayFontSize;
};

void PrintTo(const AreaCase& c, std::ostream* out) { *out << "area " << c.areaHeight << " high"; }

class StripForArea : public testing::TestWithParam<AreaCase> {};

// The canvas is one row taller than the area so the row just below the laid-out area can still be
// probed.
TEST_P(StripForArea, ScalesStripFontAndTodayButton) {
  const AreaCase& c = GetParam();
  Canvas canvas(400, c.areaHeight + 1);
  CToolbar strip;
  RecordingButton today;
  // Only the today button is given; the previous, next and entry pointers stay null, so the strip
  // has to lay out without them.
  strip.Connect(nullptr, nullptr, &today, nullptr);
  // The result is the first row below the strip: the unthemed strip starts at row 1, so a 23-high
  // strip gives 1 + 23 + 1 = 25.
  const int below = strip.LayOutAndDraw(canvas.Dc(), {0, 0, 399, c.areaHeight}, false);
  EXPECT_EQ(strip.StripHeight(), c.stripHeight);
  EXPECT_EQ(strip.FontHeight(), c.fontHeight);
  EXPECT_EQ(strip.GetFont().Height(), c.fontHeight);
  // Exactly one SetFontSize call per fresh layout.
  EXPECT_EQ(today.fontSizes, std::vector<int>{c.todayFontSize});
  EXPECT_EQ(below, 1 + c.stripHeight + 1);
}

// Each comment's unit is the one looked up in StripHeightTable: unit 18 falls in the 17 to 20 band
// and gives a 23-high strip, unit 29 the 26 to 31 band and 30, unit 75 the top band and 60.
INSTANTIATE_TEST_SUITE_P(Areas, StripForArea,
                         testing::Values(AreaCase{300, 23, 17, 16},   // unit 18: 78 %
                                         AreaCase{464, 30, 23, 21},   // unit 29: 78 %
                                         AreaCase{480, 30, 23, 21},   // unit 30: 79 %
                                         AreaCase{609, 35, 27, 25},   // unit 38: 79 %
                                         AreaCase{640, 35, 28, 26},   // unit 40: 80 %
                                         AreaCase{1200, 60, 48, 45},  // unit 75: the tallest
                                         AreaCase{100, 18, 14, 13}));

// Repeating the same height, or changing only the width and the visual-styles flag, gives no new
// font size; only the change of height to 300 adds a second call, 16, matching the 300-high row of
// StripForArea.
TEST(Toolbar, SameHeightRecreatesTheFontOnce) {
  Canvas canvas(400, 700);
  CToolbar strip;
  RecordingButton today;
  strip.Connect(nullptr, nullptr, &today, nullptr);
  strip.LayOutAndDraw(canvas.Dc(), {0, 0, 399, 609}, false);
  strip.LayOutAndDraw(canvas.Dc(), {0, 0, 399, 609}, false);
  strip.LayOutAndDraw(canvas.Dc(), {0, 0, 300, 609}, true);
  EXPECT_EQ(today.fontSizes, std::vector<int>{25});
  strip.LayOutAndDraw(canvas.Dc(), {0, 0, 399, 300}, false);
  EXPECT_EQ(today.fontSizes, (std::vector<int>{25, 16}));
}

// A themed strip starts at row 0, an unthemed one at row 1 and leaves row 0 white; column 0 stays
// white because the strip starts at x = 1. The face colour must differ from white or these probes
// could not tell strip from background.
TEST(Toolbar, StartsOneRowLowerWithoutVisualStyles) {
  const Rgb face = platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace);
  ASSERT_NE(face, (Rgb{255, 255, 255}));
  for (const bool themed : {true, false}) {
    Canvas canvas(400, 400);
    CToolbar strip;
    const int below = strip.LayOutAndDraw(canvas.Dc(), {0, 0, 399, 300}, themed);
    const int top = themed ? 0 : 1;
    EXPECT_EQ(strip.GetRect(), (Rect{1, top, 399, top + 23}));
    EXPECT_EQ(below, top + 24);
    EXPECT_EQ(canvas.At(5, top), face);
    EXPECT_EQ(canvas.At(5, top + 22), face);
    EXPECT_EQ(canvas.At(5, top + 23), (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.At(0, top), (Rgb{255, 255, 255}));
    if (!themed) {
      EXPECT_EQ(canvas.At(5, 0), (Rgb{255, 255, 255}));
    }
  }
}

// With a 929 by 609 area the strip runs from x = 1 to 928.
TEST(Toolbar, PlacesButtonsAndEntry) {
  Canvas canvas(930, 610);
  CToolbar strip;
  RecordingButton previous;
  RecordingButton next;
  RecordingButton today;
  CYearEdit entry;
  strip.Connect(&previous, &next, &today, &entry);
  // The main window's 930 by 610 client area: a strip 928 wide, rows 1 to 35.
  strip.LayOutAndDraw(canvas.Dc(), {0, 0, 929, 609}, false);
  // The buttons are 18 wide and the entry 92, each separated by 4 pixels: 530 + 4 = 534 and 626 +
  // 4 = 630; all span rows 3 to 34.
  EXPECT_EQ(previous.placed, (Rect{512, 3, 530, 34}));
  EXPECT_EQ(entry.GetRect(), (Rect{534, 3, 626, 34}));
  EXPECT_EQ(next.placed, (Rect{630, 3, 648, 34}));
  EXPECT_EQ(today.placed, (Rect{774, 3, 851, 34}));
  // The entry is drawn with the strip's font: its frame and its text.
  EXPECT_EQ(canvas.At(534, 3), (Rgb{127, 157, 185}));
  // Black in the entry's inner rectangle shows its digits were drawn.
  EXPECT_TRUE(canvas.Holds(entry.InnerRect(), {0, 0, 0}));
}

TEST(Toolbar, DateHeadingDrawnInTheLeftHalf) {
  Canvas canvas(930, 610);
  CToolbar strip;
  strip.LayOutAndDraw(canvas.Dc(), {0, 0, 929, 609}, false);
  // The heading rectangle is the strip's left half: 928 columns halved give a right edge of 464.
  const Rect left = views::DateTextRect(strip.GetRect());
  EXPECT_EQ(left, (Rect{1, 1, 464, 36}));
  EXPECT_FALSE(canvas.Holds(left, {0, 0, 0}));

  // SetDate with a device context both stores the heading and draws it.
  strip.SetDate(2003, 6, 15, &canvas.Dc());
  EXPECT_EQ(strip.DateText(), "Sunday  June 15   6/15/2003");
  EXPECT_TRUE(canvas.Holds(left, {0, 0, 0}));
  // The gap between the heading and the previous button at 512 stays free of heading ink.
  EXPECT_FALSE(canvas.Holds({464, 1, 512, 36}, {0, 0, 0}));
}

// Before any layout the strip has no rectangle, so SetDate only stores the text and the canvas
// stays blank.
TEST(Toolbar, SetDateBeforeLayoutOnlyKeepsTheText) {
  Canvas canvas(100, 100);
  CToolbar strip;
  strip.SetDate(2003, 1, 1, &canvas.Dc());
  EXPECT_EQ(strip.DateText(), "Wednesday  January 1   1/1/2003");
  EXPECT_FALSE(canvas.Holds(canvas.Client(), {0, 0, 0}));
}

}  // namespace
