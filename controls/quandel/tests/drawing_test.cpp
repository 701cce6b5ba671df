// The control's faces and images, probed on its rendered pixels.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "controls/quandel/quandel_ids.h"
#include "controls/quandel/tests/quandel_fixture.h"

namespace {

using platform::ui::Rgb;
using quandel::testing::At;
using quandel::testing::Face;
using quandel::testing::HostedQuandel;

// The accent is repeated here so pixel checks rest on the colour itself and not on the control's
// constant.
constexpr Rgb kAccent{100, 100, 255};
constexpr int kWidth = 40;

// A stored bag holding only GraphicImage; the other properties keep their defaults.
platform::com::PropertyBag Image(const std::string& image) { return {{"GraphicImage", image}}; }

// Accent pixels in one column between two rows (bottom exclusive).
int AccentRun(const QImage& image, int x, int top, int bottom) {
  // Counts rows from top up to bottom (exclusive) whose pixel in column x is accent.
  int run = 0;
  for (int y = top; y < bottom; ++y) run += At(image, x, y) == kAccent ? 1 : 0;
  return run;
}

// True only when every pixel equals the face colour, that is, no frame and no image.
bool AllFace(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (At(image, x, y) != Face()) return false;
    }
  }
  return true;
}

// Control height, direction, expected arm length, and whether the 3-pixel pen is used.
struct ChevronCase {
  int height;
  bool pointsRight;
  int arm;       // expected arm length
  bool widePen;  // the 3-pixel pen rather than the 2-pixel one
};

void PrintTo(const ChevronCase& c, std::ostream* out) { *out << c.height << " high, " << (c.pointsRight ? "right" : "left"); }

class Chevron : public testing::TestWithParam<ChevronCase> {};

TEST_P(Chevron, HasTheArmsAndPenOfItsHeight) {
  const ChevronCase c = GetParam();
  HostedQuandel hosted(kWidth, c.height, Image(c.pointsRight ? "Right arrow" : "Left arrow"));
  const QImage image = hosted.Render();

  // The image area is the control less one pixel all round.
  const int cx = 1 + (kWidth - 2) / 2;
  // For a 20-high control, cy is 10 and the area runs from row 1 to row 19.
  const int cy = 1 + (c.height - 2) / 2;
  const int dir = c.pointsRight ? 1 : -1;
  // Mirrors DrawChevron: x0 lies half an arm behind the centre and the tip one arm ahead, in the
  // pointing direction.
  const int x0 = cx - dir * (c.arm / 2);
  const int tip = x0 + dir * c.arm;

  EXPECT_EQ(At(image, tip, cy), kAccent);
  // Two pixels beyond the tip is face again, so the stroke stops at the tip.
  EXPECT_EQ(At(image, tip + 2 * dir, cy), Face());
  EXPECT_EQ(At(image, x0, cy - c.arm), kAccent);
  EXPECT_EQ(At(image, x0, cy - c.arm - 2), Face());
  // The lower end is probed one row above its endpoint, unlike the upper end.
  EXPECT_EQ(At(image, x0, cy + c.arm - 1), kAccent);
  EXPECT_EQ(At(image, x0, cy + c.arm + 2), Face());
  // Halfway along the upper arm a 45-degree stroke is width times root 2 high.
  const int run = AccentRun(image, x0 + dir * (c.arm / 2), cy - c.arm - 2, cy);
  if (c.widePen) {
    // At 45 degrees, a 3-pixel pen covers about 4.2 rows and a 2-pixel pen about 2.8, hence at
    // least 4 for wide and 2 to 3 for narrow.
    EXPECT_GE(run, 4);
  } else {
    EXPECT_LE(run, 3);
    EXPECT_GE(run, 2);
  }
}

// 16 and 17 give areas of 14 and 15, straddling the step from arm 3 to 4. 26 and 27 give 24 and
// 25, straddling the step to the large pen.
INSTANTIATE_TEST_SUITE_P(ByHeight, Chevron,
                         testing::Values(ChevronCase{20, true, 4, false}, ChevronCase{20, false, 4, false},
                                         ChevronCase{30, true, 6, true}, ChevronCase{30, false, 6, true},
                                         ChevronCase{16, true, 3, false}, ChevronCase{17, false, 4, false},
                                         ChevronCase{26, true, 5, false}, ChevronCase{27, false, 6, true}));

class NoImage : public testing::TestWithParam<std::string> {};

TEST_P(NoImage, DrawsOnlyTheFace) {
  HostedQuandel hosted(kWidth, 20, Image(GetParam()));
  EXPECT_TRUE(AllFace(hosted.Render()));
}

// Wrong case, an empty name, "None" and a trailing space all draw no image.
INSTANTIATE_TEST_SUITE_P(Names, NoImage, testing::Values("today", "None", "", "left arrow", "Today "));

TEST(QuandelDrawing, TodayIsCentredInTheAccentColour) {
  HostedQuandel hosted(60, 24, Image("Today"));
  const QImage image = hosted.Render();
  // Bounding box of all non-face pixels. Left plus right near the width, and top plus bottom near
  // the height, mean the text is centred.
  int left = image.width(), right = 0, top = image.height(), bottom = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (At(image, x, y) == Face()) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  }
  ASSERT_LT(left, right);
  EXPECT_NEAR(left + right, 60, 3);
  EXPECT_NEAR(top + bottom, 24, 4);
}

TEST(QuandelDrawing, HoverFramesAndPressedFillsAndShiftsTheImage) {
  HostedQuandel hosted(kWidth, 20, Image("Right arrow"));
  const QImage normal = hosted.Render();
  // Row 0 in the middle is plain face in the Normal state because no frame is drawn.
  EXPECT_EQ(At(normal, kWidth / 2, 0), Face());

  // Hover frames all four edges in the accent, while the null brush leaves the inside at (3,10) in
  // the face colour.
  hosted.Hover({3, 3});
  const QPoint inside = hosted.InWindow(3, 3);
  const QImage hover = hosted.Render();
  EXPECT_EQ(At(hover, kWidth / 2, 0), kAccent);
  EXPECT_EQ(At(hover, kWidth / 2, 19), kAccent);
  EXPECT_EQ(At(hover, 0, 10), kAccent);
  EXPECT_EQ(At(hover, 3, 10), Face());

  QTest::mousePress(hosted.Window(), Qt::LeftButton, {}, inside);
  const QImage pressed = hosted.Render();
  EXPECT_EQ(At(pressed, kWidth / 2, 0), kAccent);
  // The pressed face fills the inside of the frame.
  EXPECT_EQ(At(pressed, 3, 10), quandel::testing::PressedFace());
  // Every accent pixel of the Normal image reappears one pixel down and right when pressed; the
  // bounds keep x+1 and y+1 inside the image.
  for (int y = 0; y + 1 < 20; ++y) {
    for (int x = 0; x + 1 < kWidth; ++x) {
      if (At(normal, x, y) == kAccent) {
        EXPECT_EQ(At(pressed, x + 1, y + 1), kAccent) << x << "," << y;
      }
    }
  }
  // Releasing inside the control completes the click.
  QTest::mouseRelease(hosted.Window(), Qt::LeftButton, {}, inside);
}

}  // namespace
