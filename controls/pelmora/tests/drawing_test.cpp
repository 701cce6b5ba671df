/*
 * Renders the control and its open list to images and checks single pixels against expected
 * colours. Bell tests read points on the bell relative to its centre, which moves by one pixel
 * while pressed, in kFrame or kHighlight. The closed, open and pressed faces are told apart by
 * whether the edge is kFrame and whether the face is darker. List tests read tick marks per row
 * and the themed border.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/tests/pelmora_fixture.h"
#include "platform/ui/colors.h"

namespace {

using namespace pelmora;
using pelmora::testing::At;
using pelmora::testing::HostedPelmora;
using pelmora::testing::kHeight;
using pelmora::testing::kWidth;
using platform::ui::Rgb;

constexpr Rgb kFrame{100, 100, 255};
constexpr Rgb kHighlight{255, 100, 100};

Rgb Face() { return platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace); }

// The bell's centre, moved by one pixel while pressed.
QPoint BellCentre(bool pressed) {
  const int shift = pressed ? 1 : 0;
  // Centre of the area inside a one-pixel edge, plus one pixel each way when pressed.
  return {1 + shift + (kWidth - 2) / 2, 1 + shift + (kHeight - 2) / 2};
}

// The widest stroke of the bell, five below the centre: its first pixel is
// drawn, the one at its end is not.
void ExpectBell(const QImage& image, bool pressed, Rgb pen) {
  const QPoint c = BellCentre(pressed);
  // The widest stroke runs from 8 left of the centre to 7 right of it, and the bell's top is 6
  // above the centre.
  EXPECT_EQ(At(image, c.x() - 8, c.y() + 5), pen);
  EXPECT_EQ(At(image, c.x() + 7, c.y() + 5), pen);
  EXPECT_NE(At(image, c.x() + 8, c.y() + 5), pen);
  EXPECT_EQ(At(image, c.x() - 1, c.y() - 6), pen);
  EXPECT_NE(At(image, c.x() - 1, c.y() - 7), pen);
}

TEST(PelmoraDrawing, ClosedShowsTheBellWithoutAFrame) {
  HostedPelmora host;
  const QImage image = host.RenderControl();
  ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
  ExpectBell(image, false, kFrame);
  // Closed, the left edge shows the face colour: no frame.
  EXPECT_EQ(At(image, 0, kHeight / 2), Face());
}

TEST(PelmoraDrawing, HighlightedBellWhileRemindersAreSet) {
  HostedPelmora host;
  host.Control().SetProperty(DISPID_Highlite, true);
  ExpectBell(host.RenderControl(), false, kHighlight);
}

TEST(PelmoraDrawing, OpenListFramesTheFace) {
  HostedPelmora host;
  host.ClickControl();
  const QImage image = host.RenderControl();
  // Open, the left and bottom edges are in kFrame while the inside keeps the face colour.
  EXPECT_EQ(At(image, 0, kHeight / 2), kFrame);
  EXPECT_EQ(At(image, kWidth / 2, kHeight - 1), kFrame);
  EXPECT_EQ(At(image, 2, 2), Face());
}

TEST(PelmoraDrawing, PressedFaceIsDarkerAndTheBellMoves) {
  HostedPelmora host;
  QTest::mousePress(&host.Widget(), Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2));
  const QImage image = host.RenderControl();
  const Rgb face = Face();
  // The pressed face is 40 below the normal face in each channel.
  const Rgb darker{static_cast<std::uint8_t>(face.r - 40), static_cast<std::uint8_t>(face.g - 40),
                   static_cast<std::uint8_t>(face.b - 40)};
  EXPECT_EQ(At(image, 3, 3), darker);
  EXPECT_EQ(At(image, 0, kHeight / 2), kFrame);
  ExpectBell(image, true, kFrame);
}

TEST(PelmoraDrawing, ListShowsTicksInTheRowsThatAreTicked) {
  HostedPelmora host;
  host.Tick({1, 7});
  const QImage list = host.RenderList();
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(pelmora::testing::ShowsTick(list, row, 13, true), row == 1 || row == 7) << row;
  }
  // The themed look: white inside a gray border, no dialog frame.
  const Rgb gray = platform::ui::GetSysColor(platform::ui::SysColor::GrayText);
  // Column 0 is the gray border; column 1 is already the white inside.
  EXPECT_EQ(At(list, 0, 50), gray);
  EXPECT_EQ(At(list, 1, 50), (Rgb{255, 255, 255}));
}

}  // namespace
