// Off-screen painting of a client area or a rectangle.
#include "common/memory_paint.h"

#include <QWidget>

using platform::ui::DeviceContext;
using platform::ui::Rect;

namespace {

// The client area from the origin, the window's width by height.
Rect ClientRect(const QWidget& window) { return {0, 0, window.width(), window.height()}; }

}  // namespace

CMemoryPaint::CMemoryPaint(const QWidget& window, DeviceContext& paintDc) : CMemoryPaint(ClientRect(window), paintDc) {}

CMemoryPaint::CMemoryPaint(const Rect& rect, DeviceContext& target)
    : rect_(rect),
      target_(target),
      bitmap_(rect.Width(), rect.Height(), target.Scale()),
      previous_(memory_.Select(bitmap_)) {}

CMemoryPaint::~CMemoryPaint() { memory_.Select(previous_); }

void CMemoryPaint::Finish() {
  // Copies to the target's origin whatever rect_'s left and top are.
  target_.BitBlt(0, 0, rect_.Width(), rect_.Height(), memory_, 0, 0);
  memory_.Select(previous_);
}
