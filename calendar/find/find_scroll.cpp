// The scroll bar's range, position and moves, kept apart from the window so
// that the arithmetic can be checked without one.
#include "calendar/find/find_scroll.h"

#include <algorithm>

int CFindScroll::RangeMaxFor(long count) {
  const long pages = std::max(1L, (count + kFoundRowsPerPage - 1) / kFoundRowsPerPage);
  return static_cast<int>(pages * kFoundRowsPerPage);
}

void CFindScroll::Hide() {
  visible_ = false;
  position_ = 0;
}

void CFindScroll::SetRange(long count) {
  rangeMax_ = RangeMaxFor(count);
  position_ = std::clamp(position_, RangeMin(), LastPosition());
}

void CFindScroll::AfterSearch(long count) {
  if (count <= kFoundRowsPerPage) {
    Hide();
    return;
  }
  position_ = RangeMin();
  SetRange(count);
  visible_ = true;
}

long CFindScroll::AfterRefresh(long count) {
  if (count <= kFoundRowsPerPage) {
    Hide();
    return 1;
  }
  // A list that shrank keeps the last page that still exists.
  SetRange(count);
  visible_ = true;
  return position_;
}

std::optional<int> CFindScroll::Scroll(FindScrollRequest request, int thumb) {
  if (!visible_) return std::nullopt;
  const int last = LastPosition();
  int to = position_;
  switch (request) {
    case FindScrollRequest::LineUp:
      to = position_ - 1;
      break;
    case FindScrollRequest::LineDown:
      to = position_ + 1;
      break;
    case FindScrollRequest::PageUp:
      to = position_ - kFoundRowsPerPage;
      break;
    case FindScrollRequest::PageDown:
      to = position_ + kFoundRowsPerPage;
      break;
    case FindScrollRequest::Thumb:
      to = thumb;
      break;
  }
  to = std::clamp(to, RangeMin(), last);
  if (to == position_) return std::nullopt;
  position_ = to;
  return to;
}
