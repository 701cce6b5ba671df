// Redraws one rectangle of a target off-screen in the target's own
// coordinates, then copies just that rectangle back.
#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"

class CRegionPaint final {
 public:
  CRegionPaint(platform::ui::DeviceContext& target, const platform::ui::Rect& rect);
  ~CRegionPaint();
  CRegionPaint(const CRegionPaint&) = delete;
  CRegionPaint& operator=(const CRegionPaint&) = delete;

  // Draw here with the target's coordinates.
  platform::ui::DeviceContext& Dc() { return memory_; }

  // Copies the rectangle to the same place on the target; call once.
  void Finish();

 private:
  platform::ui::DeviceContext& target_;
  platform::ui::Rect rect_;
  platform::ui::Rect clip_;
  // The bitmap outlives the context it is selected into.
  platform::ui::Bitmap bitmap_;
  platform::ui::DeviceContext memory_;
  platform::ui::Bitmap* previous_;
};
