// Off-screen redraw of one rectangle of a target.
#include "common/region_paint.h"

using platform::ui::DeviceContext;
using platform::ui::Rect;

// The bitmap covers the target's whole clip box and the window origin makes
// its top-left corner the clip box's, so callers keep the target's coordinates.
CRegionPaint::CRegionPaint(DeviceContext& target, const Rect& rect)
    : target_(target),
      rect_(rect),
      clip_(target.GetClipBox()),
      bitmap_(clip_.Width(), clip_.Height(), target.Scale()),
      previous_(memory_.Select(bitmap_)) {
  memory_.SetWindowOrg({clip_.left, clip_.top});
}

CRegionPaint::~CRegionPaint() { memory_.Select(previous_); }

void CRegionPaint::Finish() {
  target_.BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), memory_, rect_.left, rect_.top);
  memory_.Select(previous_);
}
