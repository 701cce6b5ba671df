// The region painter draws in the target's coordinates and copies back
// only its rectangle.
#include "common/region_paint.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/tests/canvas.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::testing::Canvas;
using platform::ui::testing::kBlue;
using platform::ui::testing::kRed;
using platform::ui::testing::kWhite;

TEST(RegionPaintTest, CopiesOnlyTheRectangleToTheSamePlace) {
  struct Case {
    Point targetOrigin;
    Rect deviceRect;  // where {10, 10, 20, 18} lands on the image
  };
  // With the window origin at {5, 3}, logical {10, 10} maps to device {10 - 5, 10 - 3} = {5, 7},
  // so the same logical rectangle lands at {5, 7, 15, 15}.
  for (const Case& c : std::vector<Case>{{{0, 0}, {10, 10, 20, 18}}, {{5, 3}, {5, 7, 15, 15}}}) {
    Canvas canvas(50, 40);
    canvas.Dc().SetWindowOrg(c.targetOrigin);
    CRegionPaint region(canvas.Dc(), {10, 10, 20, 18});
    // Filling the target's whole clip box, far larger than the region, shows that only the
    // region's rectangle is copied back.
    region.Dc().FillSolidRect(canvas.Dc().GetClipBox(), kRed);
    region.Dc().SetPixel(12, 11, kBlue);
    EXPECT_TRUE(canvas.InkBounds().IsEmpty());

    region.Finish();
    EXPECT_EQ(canvas.InkBounds(), c.deviceRect);
    EXPECT_EQ(canvas.At(c.deviceRect.left + 2, c.deviceRect.top + 1), kBlue);
    EXPECT_EQ(canvas.At(c.deviceRect.left, c.deviceRect.top), kRed);
    // right is one past the last column, so that pixel stays white.
    EXPECT_EQ(canvas.At(c.deviceRect.right, c.deviceRect.top), kWhite);
  }
}

}  // namespace
