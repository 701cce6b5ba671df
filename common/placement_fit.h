// Fitting a window's rectangle onto the screens connected now. A placement
// saved on another monitor, a larger screen or at another scale must still
// open where the user can see it and reach its caption.
#pragma once

#include <span>

#include "platform/ui/geometry.h"

// What the window manager's frame adds around a window on each side.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The window rectangle, its frame included, moved and shrunk onto the work
// area it overlaps most, or the nearest one when it overlaps none (the first
// wins a tie, so list the primary screen first). A window that lies within
// an area already is left exactly as it is; with no areas nothing changes.
platform::ui::Rect FitOntoScreens(const platform::ui::Rect& window, std::span<const platform::ui::Rect> workAreas,
                                  const FrameMargins& frame = {});
