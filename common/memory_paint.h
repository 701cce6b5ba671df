// Off-screen painting: draw into a bitmap, then copy it out in one step so
// nothing flickers.
#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"

class QWidget;

class CMemoryPaint final {
 public:
  // Covers the window's client area; paintDc is the window's paint context.
  CMemoryPaint(const QWidget& window, platform::ui::DeviceContext& paintDc);
  // Covers a rectangle of the caller's choosing (its size is what counts).
  CMemoryPaint(const platform::ui::Rect& rect, platform::ui::DeviceContext& target);
  ~CMemoryPaint();
  CMemoryPaint(const CMemoryPaint&) = delete;
  CMemoryPaint& operator=(const CMemoryPaint&) = delete;

  // All painting goes here.
  platform::ui::DeviceContext& Dc() { return memory_; }
  const platform::ui::Rect& Covered() const { return rect_; }

  // Copies the whole bitmap to the target at (0, 0); call once.
  void Finish();

 private:
  platform::ui::Rect rect_;
  platform::ui::DeviceContext& target_;
  // The bitmap outlives the context it is selected into.
  platform::ui::Bitmap bitmap_;
  platform::ui::DeviceContext memory_;
  platform::ui::Bitmap* previous_;
};
