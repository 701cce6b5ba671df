// The paging arithmetic of the results list.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/find/find_scroll.h"

namespace {

// Names each case after its name field.
struct NameOf {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// One search's count, with the visibility, range maximum and last first row that the count should
// give.
struct RangeCase {
  const char* name;
  long count;
  bool visible;
  int rangeMax;
  int lastPosition;
};

void PrintTo(const RangeCase& row, std::ostream* os) { *os << row.name; }

class ScrollAfterSearch : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ScrollAfterSearch, ShowsARangeOfWholePagesOnlyBeyondOnePage) {
  const RangeCase& c = GetParam();
  CFindScroll scroll;
  scroll.AfterSearch(c.count);
  EXPECT_EQ(scroll.Visible(), c.visible);
  // A hidden bar sits at 0; a shown bar starts at the first row, 1.
  EXPECT_EQ(scroll.Position(), c.visible ? 1 : 0);
  // RangeMaxFor is checked for hidden counts too: zero results still make one page, so the range
  // maximum is 6.
  EXPECT_EQ(CFindScroll::RangeMaxFor(c.count), c.rangeMax);
  if (c.visible) {
    EXPECT_EQ(scroll.RangeMin(), 1);
    EXPECT_EQ(scroll.RangeMax(), c.rangeMax);
    EXPECT_EQ(scroll.Page(), 6);
    EXPECT_EQ(scroll.LastPosition(), c.lastPosition);
  }
}

// Twenty results make (20 + 5) / 6 = 4 pages, so the range is 24 and the last first row is 24 - 6
// + 1 = 19. Thirteen results give 18 and 13.
INSTANTIATE_TEST_SUITE_P(Counts, ScrollAfterSearch,
                         ::testing::Values(RangeCase{"None", 0, false, 6, 1}, RangeCase{"One", 1, false, 6, 1},
                                           RangeCase{"ExactlySix", 6, false, 6, 1},
                                           RangeCase{"Seven", 7, true, 12, 7}, RangeCase{"Twelve", 12, true, 12, 7},
                                           RangeCase{"Thirteen", 13, true, 18, 13},
                                           RangeCase{"Twenty", 20, true, 24, 19}),
                         NameOf());

struct MoveCase {
  const char* name;
  long count;
  int from;
  FindScrollRequest request;
  int thumb;
  std::optional<int> to;
};

void PrintTo(const MoveCase& row, std::ostream* os) { *os << row.name; }

class ScrollMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ScrollMove, MovesWithinTheFirstAndLastPage) {
  const MoveCase& c = GetParam();
  CFindScroll scroll;
  scroll.AfterSearch(c.count);
  // A Thumb request sets the case's start, and the assertion stops the case if that start lies
  // outside the range.
  scroll.Scroll(FindScrollRequest::Thumb, c.from);
  ASSERT_EQ(scroll.Position(), c.from);
  EXPECT_EQ(scroll.Scroll(c.request, c.thumb), c.to);
  // When nothing moved, the position stays where it started.
  EXPECT_EQ(scroll.Position(), c.to.value_or(c.from));
}

using R = FindScrollRequest;
// With 20 results the first row runs from 1 to 19. PageDown from 16 gives 22, clamped to 19, and
// PageUp from 4 gives -2, clamped to 1. A move to the current row yields none. Seven results still
// make two pages, so the first row runs from 1 to 7.
INSTANTIATE_TEST_SUITE_P(
    Requests, ScrollMove,
    ::testing::Values(MoveCase{"LineUpAtTheTop", 20, 1, R::LineUp, 0, std::nullopt},
                      MoveCase{"LineDown", 20, 1, R::LineDown, 0, 2},
                      MoveCase{"LineUp", 20, 5, R::LineUp, 0, 4},
                      MoveCase{"LineDownOnTheLastPage", 20, 19, R::LineDown, 0, std::nullopt},
                      MoveCase{"PageDown", 20, 1, R::PageDown, 0, 7},
                      MoveCase{"PageDownToTheLastPage", 20, 13, R::PageDown, 0, 19},
                      MoveCase{"PageDownStopsAtTheLastPage", 20, 16, R::PageDown, 0, 19},
                      MoveCase{"PageDownOnTheLastPage", 20, 19, R::PageDown, 0, std::nullopt},
                      MoveCase{"PageUpStopsAtTheTop", 20, 4, R::PageUp, 0, 1},
                      MoveCase{"PageUpAtTheTop", 20, 1, R::PageUp, 0, std::nullopt},
                      MoveCase{"ThumbToACurrentPosition", 20, 10, R::Thumb, 10, std::nullopt},
                      MoveCase{"Thumb", 20, 10, R::Thumb, 3, 3},
                      MoveCase{"SevenResultsPageDown", 7, 1, R::PageDown, 0, 7},
                      MoveCase{"SevenResultsLineDownAtSeven", 7, 7, R::LineDown, 0, std::nullopt}),
    NameOf());

TEST(FindScroll, AHiddenScrollBarMovesNothing) {
  CFindScroll scroll;
  // Six results hide the bar, so every request yields none and the position stays at 0.
  scroll.AfterSearch(6);
  EXPECT_EQ(scroll.Scroll(FindScrollRequest::PageDown), std::nullopt);
  EXPECT_EQ(scroll.Scroll(FindScrollRequest::LineDown), std::nullopt);
  EXPECT_EQ(scroll.Position(), 0);
}

struct RefreshCase {
  const char* name;
  int from;       // shown before, of 20 results
  long count;     // found by the new search
  long start;
  bool visible;
  int rangeMax;
};

void PrintTo(const RefreshCase& row, std::ostream* os) { *os << row.name; }

class ScrollAfterRefresh : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(ScrollAfterRefresh, KeepsThePositionWhereItStillExists) {
  const RefreshCase& c = GetParam();
  CFindScroll scroll;
  // Twenty results give a range of 24, with first rows from 1 to 19 before the refresh.
  scroll.AfterSearch(20);
  scroll.Scroll(FindScrollRequest::Thumb, c.from);
  EXPECT_EQ(scroll.AfterRefresh(c.count), c.start);
  EXPECT_EQ(scroll.Visible(), c.visible);
  if (c.visible) {
    EXPECT_EQ(scroll.RangeMax(), c.rangeMax);
    EXPECT_EQ(scroll.Position(), c.start);
  }
}

// From 19 with 13 results, the range of 18 caps the first row at 13, while a start of 7 stays at
// 7. Six results hide the bar, and the refresh returns 1.
INSTANTIATE_TEST_SUITE_P(Counts, ScrollAfterRefresh,
                         ::testing::Values(RefreshCase{"SameCount", 7, 20, 7, true, 24},
                                           RefreshCase{"OneFewerSameRange", 19, 19, 19, true, 24},
                                           RefreshCase{"RangeShrinksUnderTheLastPage", 19, 13, 13, true, 18},
                                           RefreshCase{"RangeShrinksAboveThePosition", 7, 13, 7, true, 18},
                                           RefreshCase{"DownToOnePage", 13, 6, 1, false, 6}),
                         NameOf());

TEST(FindScroll, ARefreshThatOutgrowsOnePageShowsTheScrollBarFromTheTop) {
  CFindScroll scroll;
  // Six results leave the bar hidden at position 0. Seven results after the refresh raise the
  // position to the range's start, 1, with a range of 12.
  scroll.AfterSearch(6);
  EXPECT_EQ(scroll.AfterRefresh(7), 1);
  EXPECT_TRUE(scroll.Visible());
  EXPECT_EQ(scroll.RangeMax(), 12);
}

}  // namespace
