// Shapes, lines, selection and origins, checked on the pixels they leave.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/tests/canvas.h"

namespace platform::ui {
namespace {

using testing::Canvas;
using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

// Draws onto a Canvas through its device context and checks single pixels and the box of painted
// pixels, so each test fixes which pixels a drawing call covers. Probe and ExpectPixels let a test
// list pixels with their expected colour. The other tests compare InkBounds with a rectangle whose
// right and bottom are one past the last painted pixel. A fresh Canvas reads white wherever
// nothing was drawn, and with no pen selected, lines and outlines come out black.
struct Probe {
  int x;
  int y;
  Rgb expected;
};

// Reports each wrong pixel with its coordinates and carries on, so one run shows every probe that
// failed.
void ExpectPixels(Canvas& canvas, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(canvas.At(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST(DeviceContextTest, FillRectLeavesRightAndBottomEdgesOut) {
  Canvas canvas(20, 20);
  // Right and bottom are exclusive: columns 2 to 6 and rows 3 to 8 are filled, which is exactly
  // the ink box {2, 3, 7, 9}.
  canvas.Dc().FillRect({2, 3, 7, 9}, Brush::Solid(kRed));
  EXPECT_EQ(canvas.InkBounds(), (Rect{2, 3, 7, 9}));
}

TEST(DeviceContextTest, NullBrushFillsNothing) {
  Canvas canvas(20, 20);
  canvas.Dc().FillRect({2, 3, 7, 9}, Brush::Null());
  EXPECT_TRUE(canvas.InkBounds().IsEmpty());
}

TEST(DeviceContextTest, RectangleOutlinesInsideItsEdgesAndFillsTheRest) {
  Canvas canvas(30, 30);
  canvas.Dc().Select(Pen::Solid(kBlack));
  canvas.Dc().Select(Brush::Solid(kGreen));
  // The one-pixel outline takes columns 10 and 19 and rows 10 and 15, the last ones inside the
  // rectangle; the brush fills columns 11 to 18 and rows 11 to 14.
  canvas.Dc().Rectangle({10, 10, 20, 16});
  EXPECT_EQ(canvas.InkBounds(), (Rect{10, 10, 20, 16}));
  ExpectPixels(canvas, {{10, 10, kBlack}, {19, 10, kBlack}, {10, 15, kBlack}, {19, 15, kBlack}, {15, 10, kBlack},
                        {11, 11, kGreen}, {18, 14, kGreen}});
}

TEST(DeviceContextTest, NullPenDrawsNoOutlineAndNullBrushNoInside) {
  Canvas canvas(30, 30);
  canvas.Dc().Select(Pen::Null());
  canvas.Dc().Select(Brush::Solid(kGreen));
  canvas.Dc().Rectangle({0, 0, 10, 10});
  canvas.Dc().Select(Pen::Solid(kBlack));
  canvas.Dc().Select(Brush::Null());
  canvas.Dc().Rectangle({15, 15, 25, 25});
  // With no pen the brush reaches the rectangle's own edge at (9, 9) and stops before (10, 9);
  // with no brush only the outline at (15, 15) is painted and the centre (20, 20) stays white.
  ExpectPixels(canvas, {{0, 0, kGreen}, {9, 9, kGreen}, {10, 9, kWhite}, {15, 15, kBlack}, {20, 20, kWhite}});
}

TEST(DeviceContextTest, WidePenOutlineStaysInsideTheRectangle) {
  Canvas canvas(30, 30);
  canvas.Dc().Select(Pen::Solid(kBlack, 3));
  canvas.Dc().Select(Brush::Null());
  // A three-pixel pen keeps all its width inside: the border covers 5 to 7 and 22 to 24 on each
  // axis, leaving 8 and 21 white.
  canvas.Dc().Rectangle({5, 5, 25, 25});
  EXPECT_EQ(canvas.InkBounds(), (Rect{5, 5, 25, 25}));
  ExpectPixels(canvas, {{7, 7, kBlack}, {22, 22, kBlack}, {8, 8, kWhite}, {21, 21, kWhite}});
}

TEST(DeviceContextTest, LineLeavesOutItsEndPoint) {
  struct Case {
    Point from;
    Point to;
    Point lastDrawn;
  };
  // Each case gives the last pixel the line still paints, one step back from the end towards the
  // start on each axis; for example, (12, 2) to (2, 12) stops at (3, 11).
  for (const Case& c : std::vector<Case>{{{2, 5}, {12, 5}, {11, 5}},
                                         {{12, 5}, {2, 5}, {3, 5}},
                                         {{5, 2}, {5, 12}, {5, 11}},
                                         {{2, 2}, {12, 12}, {11, 11}},
                                         {{12, 2}, {2, 12}, {3, 11}}}) {
    Canvas canvas(16, 16);
    canvas.Dc().MoveTo(c.from.x, c.from.y);
    canvas.Dc().LineTo(c.to.x, c.to.y);
    EXPECT_EQ(canvas.At(c.from.x, c.from.y), kBlack);
    EXPECT_EQ(canvas.At(c.lastDrawn.x, c.lastDrawn.y), kBlack);
    EXPECT_EQ(canvas.At(c.to.x, c.to.y), kWhite) << "end (" << c.to.x << ", " << c.to.y << ")";
  }
}

TEST(DeviceContextTest, LineToContinuesFromWhereTheLastLineEnded) {
  Canvas canvas(16, 16);
  canvas.Dc().MoveTo(2, 2);
  canvas.Dc().LineTo(10, 2);
  canvas.Dc().LineTo(10, 10);
  // The first segment paints row 2 up to column 9; the second starts at (10, 2) and stops at (10,
  // 9), giving the ink box {2, 2, 11, 10}.
  ExpectPixels(canvas, {{10, 2, kBlack}, {10, 9, kBlack}, {10, 10, kWhite}});
  EXPECT_EQ(canvas.InkBounds(), (Rect{2, 2, 11, 10}));
}

TEST(DeviceContextTest, PolylineLeavesOutItsLastPointAndPolygonClosesItself) {
  const std::vector<Point> points{{2, 2}, {12, 2}, {12, 12}};
  Canvas open(16, 16);
  // Polyline draws (2, 2)-(12, 2) and (12, 2)-(12, 12) without (12, 12), and without the diagonal
  // back to the start, on which (7, 7) lies.
  open.Dc().Polyline(points);
  EXPECT_EQ(open.At(12, 12), kWhite);
  EXPECT_EQ(open.At(7, 7), kWhite);

  Canvas closed(16, 16);
  closed.Dc().Select(Brush::Null());
  // Polygon adds the closing edge from (12, 12) to (2, 2), painting both points; with a null brush
  // the inside point (7, 3) stays white.
  closed.Dc().Polygon(points);
  ExpectPixels(closed, {{12, 12, kBlack}, {7, 7, kBlack}, {7, 3, kWhite}});
}

TEST(DeviceContextTest, WidePenIsAsThickAsItsWidth) {
  for (const int width : {2, 3}) {
    Canvas canvas(30, 30);
    // A flat cap adds nothing beyond the ends, so the ink runs from 5 to 24 and only its height
    // depends on the width.
    canvas.Dc().Select(Pen{PenStyle::Solid, width, kBlack, PenCap::Flat, PenJoin::Bevel});
    canvas.Dc().MoveTo(5, 15);
    canvas.Dc().LineTo(25, 15);
    const Rect ink = canvas.InkBounds();
    EXPECT_EQ(ink.Height(), width);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.right, 25);
  }
}

TEST(DeviceContextTest, RoundRectLeavesItsCornersUnpainted) {
  Canvas canvas(40, 30);
  canvas.Dc().Select(Pen::Null());
  canvas.Dc().Select(Brush::Solid(kBlue));
  // Corners of 12 by 12 cut away the four corner pixels and (6, 6), while the midpoints of all
  // four sides are filled right to the rectangle's edge.
  canvas.Dc().RoundRect({5, 5, 35, 25}, 12, 12);
  EXPECT_EQ(canvas.InkBounds(), (Rect{5, 5, 35, 25}));
  ExpectPixels(canvas, {{5, 5, kWhite}, {34, 5, kWhite}, {5, 24, kWhite}, {34, 24, kWhite}, {6, 6, kWhite},
                        {20, 5, kBlue}, {20, 24, kBlue}, {5, 15, kBlue}, {34, 15, kBlue}, {10, 10, kBlue}});
}

TEST(DeviceContextTest, RoundRectOutlineFollowsTheCorners) {
  Canvas canvas(40, 30);
  canvas.Dc().Select(Pen::Solid(kBlack));
  canvas.Dc().Select(Brush::Null());
  canvas.Dc().RoundRect({5, 5, 35, 25}, 6, 6);
  EXPECT_EQ(canvas.InkBounds(), (Rect{5, 5, 35, 25}));
  // A corner size of 6 still bends the outline away from (5, 5), while each straight side runs
  // along the rectangle's edge.
  ExpectPixels(canvas, {{5, 5, kWhite}, {20, 5, kBlack}, {34, 15, kBlack}, {20, 24, kBlack}, {20, 15, kWhite}});
}

TEST(DeviceContextTest, EllipseStaysInsideItsRectangle) {
  Canvas canvas(40, 30);
  canvas.Dc().Select(Brush::Solid(kGreen));
  canvas.Dc().Ellipse({5, 5, 35, 25});
  EXPECT_EQ(canvas.InkBounds(), (Rect{5, 5, 35, 25}));
  // Only a brush is selected, so the top of the ellipse at (20, 5) carries the default black
  // outline.
  ExpectPixels(canvas, {{5, 5, kWhite}, {20, 15, kGreen}, {20, 5, kBlack}});
}

TEST(DeviceContextTest, Draw3dRectPutsTheSecondColourOnRightAndBottom) {
  Canvas canvas(20, 20);
  canvas.Dc().Draw3dRect({2, 2, 12, 10}, kRed, kBlue);
  EXPECT_EQ(canvas.InkBounds(), (Rect{2, 2, 12, 10}));
  // The first colour runs along the top row and left column and the second along column 11 and row
  // 9, which take the top-right and bottom-left corner pixels, so (10, 2) is red but (11, 2) is
  // blue.
  ExpectPixels(canvas, {{2, 2, kRed}, {10, 2, kRed}, {2, 8, kRed}, {11, 2, kBlue}, {2, 9, kBlue}, {11, 9, kBlue},
                        {6, 6, kWhite}});
}

TEST(DeviceContextTest, SelectReturnsWhatWasSelectedBefore) {
  DeviceContext dc;
  const Font font({.face = "Tahoma", .height = 13});
  // A fresh context reports its font as a null pointer; pens and brushes come back by value and
  // bitmaps as a pointer, and selecting the returned value restores the earlier state.
  const Font* defaultFont = dc.Select(font);
  EXPECT_EQ(defaultFont, nullptr);
  EXPECT_EQ(dc.Select(defaultFont), &font);

  const Pen pen = Pen::Solid(kRed, 2);
  const Pen defaultPen = dc.Select(pen);
  EXPECT_EQ(dc.Select(defaultPen), pen);
  EXPECT_EQ(dc.CurrentPen(), defaultPen);

  const Brush defaultBrush = dc.Select(Brush::Null());
  EXPECT_EQ(dc.Select(defaultBrush), Brush::Null());

  Bitmap first(4, 4);
  Bitmap second(4, 4);
  Bitmap* none = dc.Select(first);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(dc.Select(second), &first);
  EXPECT_EQ(dc.Select(none), &second);
}

TEST(DeviceContextTest, MemoryContextDrawsOnlyOnceABitmapIsSelected) {
  Bitmap bitmap(8, 6);
  DeviceContext memory;
  // With no bitmap selected the context has nowhere to draw: the fill is dropped, GetPixel answers
  // nullopt and the clip box is empty.
  memory.FillSolidRect({0, 0, 4, 4}, kRed);
  EXPECT_EQ(memory.GetPixel(0, 0), std::nullopt);
  EXPECT_TRUE(memory.GetClipBox().IsEmpty());

  memory.Select(bitmap);
  // Selecting the bitmap makes its 8 by 6 pixels the drawing surface and the clip box.
  EXPECT_EQ(memory.GetClipBox(), (Rect{0, 0, 8, 6}));
  memory.FillSolidRect({0, 0, 8, 6}, kBlue);
  memory.SetPixel(3, 2, kRed);
  EXPECT_EQ(memory.GetPixel(3, 2), kRed);
  EXPECT_EQ(memory.GetPixel(4, 2), kBlue);
}

TEST(DeviceContextTest, WindowOriginMovesLogicalCoordinates) {
  Canvas canvas(20, 20);
  // Moving the window origin to (10, 5) maps logical (10, 5) to device (0, 0) and returns the old
  // origin; the clip box, given in logical units, shifts by the same amount.
  EXPECT_EQ(canvas.Dc().SetWindowOrg({10, 5}), (Point{0, 0}));
  EXPECT_EQ(canvas.Dc().GetClipBox(), (Rect{10, 5, 30, 25}));
  // Fills device pixels (0, 0) to (1, 1).
  canvas.Dc().FillSolidRect({10, 5, 12, 7}, kRed);
  canvas.Dc().SetViewportOrg({4, 4});
  // With the viewport origin at (4, 4) as well, logical (10, 5) lands on device (10 - 10 + 4, 5 -
  // 5 + 4) = (4, 4), so the ink box becomes {0, 0, 5, 5}.
  canvas.Dc().SetPixel(10, 5, kBlue);
  EXPECT_EQ(canvas.InkBounds(), (Rect{0, 0, 5, 5}));
  ExpectPixels(canvas, {{0, 0, kRed}, {1, 1, kRed}, {4, 4, kBlue}});
}

TEST(DeviceContextTest, BitBltCopiesFromLogicalPositionToLogicalPosition) {
  Bitmap bitmap(10, 10);
  DeviceContext memory;
  memory.Select(bitmap);
  memory.FillSolidRect({0, 0, 10, 10}, kWhite);
  memory.FillSolidRect({2, 2, 5, 4}, kRed);
  // From here on, the bitmap's pixel (2, 2), the top-left of the red block, is logical (102, 102)
  // in the memory context.
  memory.SetWindowOrg({100, 100});

  Canvas canvas(20, 20);
  // Copies 3 by 2 pixels from logical (102, 102) to the canvas at (10, 10), which is exactly the
  // red block, so only {10, 10, 13, 12} gains ink and (12, 11) is its last pixel.
  canvas.Dc().BitBlt(10, 10, 3, 2, memory, 102, 102);
  EXPECT_EQ(canvas.InkBounds(), (Rect{10, 10, 13, 12}));
  EXPECT_EQ(canvas.At(12, 11), kRed);
}

}  // namespace
}  // namespace platform::ui
