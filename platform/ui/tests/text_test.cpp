// Text placement, shortening and measurement, checked on pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/tests/canvas.h"

namespace platform::ui {
namespace {

using testing::Canvas;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;

// Draws text in a 16-pixel light Tahoma on a Canvas, or measures it on a DeviceContext with no
// bitmap. The tests check ink boxes against the target rectangle and CalcRect results against
// GetTextExtent and GetTextMetrics, and for the prefix underline they check the pixels where two
// drawings differ. The fixture loads the standard fonts before each test and keeps one font alive
// for all its drawing.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadStandardFonts(); }
  const Font font_{{.face = "Tahoma", .height = 16, .weight = kWeightLight, .quality = FontQuality::ClearType}};
};

bool Contains(const Rect& outer, const Rect& inner) {
  // Edges may touch, so an inner box equal to the outer one is contained.
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(TextTest, CentredSingleLineLandsInsideAndCentred) {
  const Rect box{20, 10, 140, 50};
  Canvas canvas(160, 60);
  canvas.Dc().Select(font_);
  canvas.Dc().SetTextColor(kRed);
  canvas.Dc().SetBkMode(BkMode::Transparent);
  canvas.Dc().DrawText("Today", box, dt::Center | dt::VCenter | dt::SingleLine);
  const Rect ink = canvas.InkBounds();
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_TRUE(Contains(box, ink)) << ::testing::PrintToString(ink);
  // The left and right margins may differ by 2 pixels, the top and bottom margins by 4.
  EXPECT_LE(std::abs((ink.left - box.left) - (box.right - ink.right)), 2);
  EXPECT_LE(std::abs((ink.top - box.top) - (box.bottom - ink.bottom)), 4);
}

TEST_F(TextTest, HorizontalAlignmentPutsTheTextAtThatSide) {
  struct Case {
    unsigned format;
    int left;
    int right;
  };
  const Rect box{0, 0, 200, 30};
  // In a 200-pixel box, left-aligned "Sun" must end by 60 and right-aligned "Sun" must start at
  // 140 or later.
  for (const Case& c : {Case{dt::Left, 0, 60}, Case{dt::Right, 140, 200}}) {
    Canvas canvas(200, 30);
    canvas.Dc().Select(font_);
    canvas.Dc().SetBkMode(BkMode::Transparent);
    canvas.Dc().DrawText("Sun", box, c.format | dt::SingleLine);
    const Rect ink = canvas.InkBounds();
    EXPECT_GE(ink.left, c.left) << c.format;
    EXPECT_LE(ink.right, c.right) << c.format;
  }
}

TEST_F(TextTest, TextIsClippedToItsRectangle) {
  const Rect box{10, 5, 40, 30};
  Canvas canvas(120, 40);
  canvas.Dc().Select(font_);
  canvas.Dc().SetBkMode(BkMode::Transparent);
  // The text is far wider than the 30-pixel box, and no ink may fall outside it.
  canvas.Dc().DrawText("Wednesday  January 1", box, dt::Left | dt::VCenter | dt::SingleLine);
  EXPECT_TRUE(Contains(box, canvas.InkBounds()));
}

TEST_F(TextTest, EndEllipsisShortensTextToFit) {
  const std::string text = "Wednesday  January 1   1/1/2003";
  DeviceContext dc;
  dc.Select(font_);
  const int full = dc.GetTextExtent(text).cx;
  Rect box{0, 0, full / 2, 20};
  // CalcRect narrows the box to the shortened text, which keeps more than the bare ellipsis.
  dc.DrawText(text, box, dt::SingleLine | dt::EndEllipsis | dt::CalcRect);
  EXPECT_LE(box.Width(), full / 2);
  EXPECT_GT(box.Width(), dc.GetTextExtent("...").cx);

  Rect wide{0, 0, full + 10, 20};
  dc.DrawText(text, wide, dt::SingleLine | dt::EndEllipsis | dt::CalcRect);
  // Text that fits is not shortened, and the box shrinks from full + 10 to the full width.
  EXPECT_EQ(wide.Width(), full);
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing) {
  Canvas canvas(100, 40);
  canvas.Dc().Select(font_);
  Rect box{5, 5, 100, 40};
  const int height = canvas.Dc().DrawText("Today", box, dt::SingleLine | dt::CalcRect);
  EXPECT_EQ(height, canvas.Dc().GetTextMetrics().height);
  // CalcRect keeps left and top, and sets right and bottom from the text's extent and the cell
  // height it returns.
  EXPECT_EQ(box, (Rect{5, 5, 5 + canvas.Dc().GetTextExtent("Today").cx, 5 + height}));
  EXPECT_TRUE(canvas.InkBounds().IsEmpty());
}

TEST_F(TextTest, WordBreakWrapsIntoMoreLines) {
  DeviceContext dc;
  dc.Select(font_);
  const int line = dc.GetTextMetrics().height;
  Rect narrow{0, 0, dc.GetTextExtent("Wednesday").cx + 2, 0};
  // The box fits "Wednesday" with 2 pixels to spare, so each of the three words takes its own line
  // and the height is three cell heights, which is also written to bottom.
  const int height = dc.DrawText("Wednesday January Thursday", narrow, dt::WordBreak | dt::CalcRect);
  EXPECT_EQ(height, 3 * line);
  EXPECT_EQ(narrow.bottom, 3 * line);
}

TEST_F(TextTest, AmpersandIsAPrefixUnlessNoPrefix) {
  DeviceContext dc;
  dc.Select(font_);
  Rect prefixed{0, 0, 200, 20};
  dc.DrawText("A&&B", prefixed, dt::SingleLine | dt::CalcRect);
  Rect plain{0, 0, 200, 20};
  dc.DrawText("A&&B", plain, dt::SingleLine | dt::NoPrefix | dt::CalcRect);
  // With prefix processing, a doubled ampersand measures as one.
  EXPECT_EQ(prefixed.Width(), dc.GetTextExtent("A&B").cx);
  EXPECT_EQ(plain.Width(), dc.GetTextExtent("A&&B").cx);
}

// Where two drawings differ; empty when they are the same.
Rect Difference(const QImage& a, const QImage& b) {
  // Starts inverted, with left past the image and right before it, so the first differing pixel
  // sets all four edges; with no difference it stays empty. Both images must be at least the size
  // of a.
  Rect r{a.width(), a.height(), -1, -1};
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    }
  }
  return r.IsEmpty() ? Rect{} : r;
}

TEST_F(TextTest, APrefixedCharacterIsUnderlinedInTheTextColour) {
  const auto draw = [&](const char* text, unsigned extra) {
    auto canvas = std::make_unique<Canvas>(120, 30);
    canvas->Dc().Select(font_);
    canvas->Dc().SetTextColor(kRed);
    canvas->Dc().SetBkMode(BkMode::Transparent);
    canvas->Dc().DrawText(text, Rect{10, 0, 120, 30}, dt::Left | dt::VCenter | dt::SingleLine | extra);
    return canvas;
  };
  auto marked = draw("&Save", 0);
  auto plain = draw("Save", 0);
  const Rect line = Difference(marked->Image(), plain->Image());
  ASSERT_FALSE(line.IsEmpty());
  // Under the S only, below the text's middle, one or two pixels thick.
  const int sWidth = marked->Dc().GetTextExtent("S").cx;
  EXPECT_GE(line.left, 10);
  // The underline stays under the S, running from x = 10 to at most one pixel past the S's width.
  EXPECT_LE(line.right, 10 + sWidth + 1);
  // The underline lies below 15, the middle of the 30-pixel box.
  EXPECT_GT(line.top, 15);
  EXPECT_LE(line.Height(), 2);
  EXPECT_EQ(marked->At(line.left + line.Width() / 2, line.top), kRed);

  // A doubled ampersand is an ampersand, and nothing is underlined.
  auto doubled = draw("A&&B", 0);
  auto literal = draw("A&B", dt::NoPrefix);
  // NoPrefix "A&B" and prefixed "A&&B" must match pixel for pixel.
  EXPECT_TRUE(Difference(doubled->Image(), literal->Image()).IsEmpty());
}

TEST_F(TextTest, OpaqueBackgroundFillsTheTextCellsTransparentDoesNot) {
  for (const BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
    Canvas canvas(100, 30);
    canvas.Dc().Select(font_);
    canvas.Dc().SetBkColor(kBlue);
    canvas.Dc().SetBkMode(mode);
    const Size extent = canvas.Dc().GetTextExtent("ab");
    canvas.Dc().TextOut(10, 5, "ab");
    // The last pixel of the text cell is blue only when the background is opaque; the pixel just
    // right of the cell stays white either way.
    const Rgb corner = canvas.At(10 + extent.cx - 1, 5 + extent.cy - 1);
    EXPECT_EQ(corner, mode == BkMode::Opaque ? kBlue : kWhite);
    EXPECT_EQ(canvas.At(10 + extent.cx, 5), kWhite);
  }
}

TEST_F(TextTest, LargerFontsMeasureTaller) {
  DeviceContext dc;
  for (const int height : {13, 17, 48}) {
    const Font font({.face = "Tahoma", .height = height});
    // The previous font is selected again on each pass, so the context ends as it began.
    const Font* previous = dc.Select(font);
    // The extent's height tracks the requested height within one pixel.
    EXPECT_NEAR(dc.GetTextExtent("2003").cy, height, 1);
    dc.Select(previous);
  }
}

}  // namespace
}  // namespace platform::ui
