// Choosing a work area for a window and fitting the window into it.
#include "common/placement_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using platform::ui::Rect;

namespace {

std::int64_t Overlap(const Rect& a, const Rect& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// Squared distance from the window's centre to the nearest point of the area.
std::int64_t Distance(const Rect& window, const Rect& area) {
  const std::int64_t x = (std::int64_t{window.left} + window.right) / 2;
  const std::int64_t y = (std::int64_t{window.top} + window.bottom) / 2;
  const std::int64_t dx = x < area.left ? area.left - x : (x >= area.right ? x - area.right + 1 : 0);
  const std::int64_t dy = y < area.top ? area.top - y : (y >= area.bottom ? y - area.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

const Rect& ChooseArea(const Rect& outer, std::span<const Rect> areas) {
  const Rect* best = &areas.front();
  std::int64_t bestOverlap = 0;
  for (const Rect& area : areas) {
    const std::int64_t overlap = Overlap(outer, area);
    if (overlap > bestOverlap) {
      best = &area;
      bestOverlap = overlap;
    }
  }
  if (bestOverlap > 0) return *best;
  std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
  for (const Rect& area : areas) {
    const std::int64_t distance = Distance(outer, area);
    if (distance < nearest) {
      best = &area;
      nearest = distance;
    }
  }
  return *best;
}

// The start of a span of the given length within [low, high), moved as
// little as it can; the span is no longer than high - low.
int Clamp(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

Rect FitOntoScreens(const Rect& window, std::span<const Rect> workAreas, const FrameMargins& frame) {
  if (workAreas.empty()) return window;
  const Rect outer{window.left - frame.left, window.top - frame.top, window.right + frame.right,
                   window.bottom + frame.bottom};
  const Rect& area = ChooseArea(outer, workAreas);
  const int width = std::clamp(outer.Width(), 0, std::max(0, area.Width()));
  const int height = std::clamp(outer.Height(), 0, std::max(0, area.Height()));
  const int left = Clamp(outer.left, width, area.left, area.right);
  const int top = Clamp(outer.top, height, area.top, area.bottom);
  return {left + frame.left, top + frame.top, left + width - frame.right, top + height - frame.bottom};
}
