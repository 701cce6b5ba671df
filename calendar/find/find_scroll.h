// Paging of the results list: six rows a page under a scroll bar whose
// position is the 1-based number of the first row shown.
#pragma once

#include <optional>

inline constexpr int kFoundRowsPerPage = 6;

enum class FindScrollRequest { LineUp, LineDown, PageUp, PageDown, Thumb };

class CFindScroll final {
 public:
  // The smallest multiple of six that is not below count.
  static int RangeMaxFor(long count);

  // Hidden at position 0, as before a search and while one runs.
  void Hide();
  // After a search: shown, from the first row, when it found more than a page.
  void AfterSearch(long count);
  // After the results were searched again behind the same position: the
  // row the list starts from, which is the same one while it still exists.
  long AfterRefresh(long count);
  // The new first row, or none when the request moves nothing; thumb is
  // where a Thumb request puts it.
  std::optional<int> Scroll(FindScrollRequest request, int thumb = 0);

  bool Visible() const { return visible_; }
  int RangeMin() const { return 1; }
  int RangeMax() const { return rangeMax_; }
  int Page() const { return kFoundRowsPerPage; }
  int Position() const { return position_; }
  // The largest first row: the last page shows the range's last six places.
  int LastPosition() const { return rangeMax_ - kFoundRowsPerPage + 1; }

 private:
  void SetRange(long count);

  bool visible_ = false;
  int rangeMax_ = kFoundRowsPerPage;
  int position_ = 0;
};
