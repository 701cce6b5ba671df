// Off-screen painting reaches its target only when finished, in one piece.
#include "common/memory_paint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/ui/tests/canvas.h"

namespace {

using platform::ui::DeviceContext;
using platform::ui::Rect;
using platform::ui::testing::Canvas;
using platform::ui::testing::kBlue;
using platform::ui::testing::kRed;

// Every drawing call goes to paint.Dc(), never to canvas.Dc(), so the canvas has no ink until
// Finish copies the whole rectangle across at once.
TEST(MemoryPaintTest, NothingReachesTheTargetBeforeFinishEverythingAfter) {
  Canvas canvas(60, 40);
  CMemoryPaint paint({0, 0, 30, 20}, canvas.Dc());
  EXPECT_EQ(paint.Covered(), (Rect{0, 0, 30, 20}));
  paint.Dc().FillSolidRect({0, 0, 30, 20}, kRed);
  // (29, 19) is the last pixel inside the half-open {0, 0, 30, 20}. Finding it blue after Finish
  // shows the copy reaches the right and bottom edges.
  paint.Dc().SetPixel(29, 19, kBlue);
  EXPECT_TRUE(canvas.InkBounds().IsEmpty());

  paint.Finish();
  EXPECT_EQ(canvas.InkBounds(), (Rect{0, 0, 30, 20}));
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(29, 19), kBlue);
}

// Leaving the inner scope destroys the painter, and the empty canvas afterwards shows that
// destruction alone copies nothing.
TEST(MemoryPaintTest, DroppedWithoutFinishLeavesTheTargetAlone) {
  Canvas canvas(20, 20);
  {
    CMemoryPaint paint({0, 0, 20, 20}, canvas.Dc());
    paint.Dc().FillSolidRect({0, 0, 20, 20}, kRed);
  }
  EXPECT_TRUE(canvas.InkBounds().IsEmpty());
}

// Paints its whole client area red off-screen.
class RedWindow final : public QWidget {
 public:
  Rect covered;

 protected:
  void paintEvent(QPaintEvent*) override {
    DeviceContext dc(*this);
    // Built from the widget rather than from a rectangle, the painter takes the widget's client
    // area, which the test below reads back through covered.
    CMemoryPaint paint(*this, dc);
    covered = paint.Covered();
    paint.Dc().FillSolidRect(covered, kRed);
    paint.Finish();
  }
};

TEST(MemoryPaintTest, CoversTheWindowsClientArea) {
  RedWindow window;
  window.resize(40, 30);
  QImage image(50, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The image is 10 pixels wider and taller than the window, so the white column 40 and row 30
  // show that the red stops at the client edge.
  window.render(&image);
  EXPECT_EQ(window.covered, (Rect{0, 0, 40, 30}));
  EXPECT_EQ(image.pixel(39, 29), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(40, 29), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(39, 30), qRgb(255, 255, 255));
}

}  // namespace
