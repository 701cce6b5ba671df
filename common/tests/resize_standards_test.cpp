// Scaled measures and placements at the resolutions dialogs meet.
#include "common/resize_standards.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <vector>

#include "platform/ui/screen.h"
#include "platform/ui/tests/canvas.h"

namespace {

using platform::ui::Rect;
using platform::ui::ScopedScreenDpi;

TEST(ResizeStandardsTest, ScalesByResolution) {
  struct Case {
    int dpi;
    int n;
    int scaled;
  };
  // S truncates: 13 * 120 / 96 = 16.25 gives 16, 74 * 120 / 96 = 92.5 gives 92 and 7 * 144 / 96 =
  // 10.5 gives 10, so even halves round down.
  for (const Case& c : std::vector<Case>{{96, 13, 13},
                                         {96, 74, 74},
                                         {120, 13, 16},
                                         {120, 74, 92},
                                         {120, 10, 12},
                                         {144, 13, 19},
                                         {144, 7, 10},
                                         // the floating-point product falls short of 25
                                         {100, 24, 24}}) {
    const ScopedScreenDpi dpi(c.dpi);
    EXPECT_EQ(CResizeStandards().S(c.n), c.scaled) << c.dpi << " dpi, S(" << c.n << ")";
  }
}

TEST(ResizeStandardsTest, StandardMeasures) {
  struct Case {
    int dpi;
    int l;
    int t;
    int w;
    int m;
    int s17;
  };
  // W, m and S17 are S(74), S(10) and S(17) at each resolution (S17 at 144 dpi: 25.5 gives 25). L
  // and T are the scaled font height plus 8 and plus 10: heights 13, 16 and 19 give L = 21, 24,
  // 27.
  for (const Case& c : std::vector<Case>{{96, 21, 23, 74, 10, 17}, {120, 24, 26, 92, 12, 21}, {144, 27, 29, 111, 15, 25}}) {
    const ScopedScreenDpi dpi(c.dpi);
    // Built after the override, since the font height is fixed at construction.
    const CResizeStandards standards;
    EXPECT_EQ(standards.L(), c.l) << c.dpi;
    EXPECT_EQ(standards.T(), c.t) << c.dpi;
    EXPECT_EQ(standards.W(), c.w) << c.dpi;
    EXPECT_EQ(standards.m(), c.m) << c.dpi;
    EXPECT_EQ(standards.S17(), c.s17) << c.dpi;
  }
}

TEST(ResizeStandardsTest, StandardFontIsLightTahomaOfScaledHeight) {
  const ScopedScreenDpi dpi(120);
  const CResizeStandards standards;
  EXPECT_EQ(standards.StandardFontHeight(), 16);
  const platform::ui::FontSpec& spec = standards.StandardFont().Spec();
  EXPECT_EQ(spec.face, "Tahoma");
  EXPECT_EQ(spec.weight, platform::ui::kWeightLight);
  EXPECT_EQ(spec.quality, platform::ui::FontQuality::ClearType);
  // The font as Qt realises it need only come within one pixel of the 16 asked for.
  EXPECT_NEAR(QFontMetrics(standards.StandardFont().Qt()).height(), 16, 1);
}

TEST(ResizeStandardsTest, ButtonOfPair) {
  struct Case {
    int dpi;
    Rect client;
    int which;
    Rect button;
  };
  // At 96 dpi two 74-wide buttons and a 10 margin take 158, so the pair starts at (400 - 158) / 2
  // = 121 and the second at 121 + 74 + 10 = 205. The bottom is the height less the margin, 300 -
  // 10 = 290, and the top is 23 above it.
  for (const Case& c : std::vector<Case>{{96, {0, 0, 400, 300}, 1, {121, 267, 195, 290}},
                                         {96, {0, 0, 400, 300}, 2, {205, 267, 279, 290}},
                                         // the top is measured from the height, not from the client's top
                                         {96, {0, 20, 400, 300}, 1, {121, 247, 195, 270}},
                                         {120, {0, 0, 400, 300}, 1, {102, 262, 194, 288}},
                                         {120, {0, 0, 400, 300}, 2, {206, 262, 298, 288}}}) {
    const ScopedScreenDpi dpi(c.dpi);
    EXPECT_EQ(CResizeStandards().ButtonOfPair(c.client, c.which), c.button) << c.dpi << " dpi, button " << c.which;
  }
}

TEST(ResizeStandardsTest, BoxOfRows) {
  struct Case {
    int dpi;
    Rect area;
    int rows;
    Rect box;
  };
  // The box is inset by the margin on both sides, and its height is n rows of L plus S(8): 2 * 21
  // + 8 = 50 at 96 dpi, 8 for no rows, and 3 * 27 + 12 = 93 at 144.
  for (const Case& c : std::vector<Case>{{96, {5, 40, 400, 300}, 2, {15, 55, 390, 105}},
                                         {96, {0, 0, 300, 200}, 0, {10, 15, 290, 23}},
                                         {144, {0, 10, 300, 200}, 3, {15, 28, 285, 121}}}) {
    const ScopedScreenDpi dpi(c.dpi);
    EXPECT_EQ(CResizeStandards().BoxOfRows(c.area, c.rows), c.box) << c.dpi << " dpi, " << c.rows << " rows";
  }
}

TEST(ResizeStandardsTest, RowPosition) {
  struct Case {
    int dpi;
    int row;
    const char* kind;
    int top;
  };
  const Rect area{0, 40, 400, 300};
  // At 96 dpi rows lie 2L = 42 apart (Dialog rows 1 and 2 at 61 and 103, Frame rows 1 and 3 at 68
  // and 152). Frame row 0 gives the same top as row 1, and the kind must match case exactly, so
  // "frame" gives 0.
  for (const Case& c : std::vector<Case>{{96, 0, "Frame", 68},
                                         {96, 1, "Frame", 68},
                                         {96, 3, "Frame", 152},
                                         {96, 1, "Dialog", 61},
                                         {96, 2, "Dialog", 103},
                                         {120, 2, "Frame", 40 + 96 + 8 - 24},
                                         {96, 2, "frame", 0},
                                         {96, 2, "", 0}}) {
    const ScopedScreenDpi dpi(c.dpi);
    EXPECT_EQ(CResizeStandards().RowPosition(area, c.row, c.kind), c.top) << c.dpi << " dpi, " << c.kind << " " << c.row;
  }
}

}  // namespace
