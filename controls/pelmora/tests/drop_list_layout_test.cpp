/*
 * Checks the drop-list geometry functions against fixed numbers: the list's size per font size and
 * look, the row height, where the list lands in a work area, and one row's rectangles.
 */
#include "controls/pelmora/drop_list_layout.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::Rect;
using platform::ui::Size;
using namespace pelmora;

struct SizeCase {
  int fontSize;
  bool themed;
  Size size;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << "font " << c.fontSize << (c.themed ? ", themed" : ", classic"); }

class ListSizing : public ::testing::TestWithParam<SizeCase> {};

// Twelve rows plus the frame: font 13 themed gives 12 × 19 + 4 = 232 high and half that, 116,
// wide; the classic look adds 6, giving 234 and 117.
TEST_P(ListSizing, TwelveRowsAndHalfAsWide) { EXPECT_EQ(ListSize(GetParam().fontSize, GetParam().themed), GetParam().size); }

INSTANTIATE_TEST_SUITE_P(Cases, ListSizing,
                         ::testing::Values(SizeCase{13, true, {116, 232}}, SizeCase{13, false, {117, 234}},
                                           SizeCase{20, true, {158, 316}}, SizeCase{20, false, {159, 318}}));

TEST(ListSizing, RowsAreSixTallerThanTheFont) {
  EXPECT_EQ(RowHeight(13), 19);
  EXPECT_EQ(RowHeight(20), 26);
}

struct PlaceCase {
  const char* what;
  platform::ui::Point origin;
  Rect workArea;
  Rect placed;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.what; }

class ListPlacing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ListPlacing, StaysInTheWorkArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(PlaceList(c.origin, {116, 232}, c.workArea, 22), c.placed) << c.what;
}

// The list goes below the origin unless it would cross the bottom, then above it less the
// control's height 22: 500 − 22 − 232 = 246. It shifts left to end at the right edge, 800 − 116 =
// 684, or right to start at a left edge of 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListPlacing,
    ::testing::Values(PlaceCase{"room below", {100, 100}, {0, 0, 800, 600}, {100, 100, 216, 332}},
                      PlaceCase{"right edge", {750, 100}, {0, 0, 800, 600}, {684, 100, 800, 332}},
                      PlaceCase{"bottom: above the control", {100, 500}, {0, 0, 800, 600}, {100, 246, 216, 478}},
                      PlaceCase{"both", {750, 500}, {0, 0, 800, 600}, {684, 246, 800, 478}},
                      PlaceCase{"left of a second screen", {790, 100}, {800, 0, 1600, 600}, {800, 100, 916, 332}},
                      PlaceCase{"panel on top", {100, 40}, {0, 32, 800, 600}, {100, 40, 216, 272}}));

TEST(RowLayout, RowsStackBelowTheInnerMargin) {
  const Rect client{0, 0, 116, 232};
  const RowLayout themed = LayOutRow(client, 1, 19, true);
  // Themed rows start 2 inside the client, so row 1 begins at 2 + 19 = 21 and row 11 ends at 2 +
  // 12 × 19 = 230.
  EXPECT_EQ(themed.row, (Rect{2, 21, 114, 40}));
  EXPECT_EQ(themed.checkBox, (Rect{6, 24, 25, 37}));
  EXPECT_EQ(themed.text, (Rect{31, 24, 114, 37}));
  EXPECT_EQ(LayOutRow(client, 11, 19, true).row.bottom, 230);
  // The classic look's inner margin is 1.
  EXPECT_EQ(LayOutRow(client, 0, 19, false).row, (Rect{1, 1, 115, 20}));
}

}  // namespace
