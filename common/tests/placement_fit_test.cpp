// Fitting stored window rectangles onto the screens connected now.
#include "common/placement_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using platform::ui::Rect;

namespace {

// A 1024 x 768 primary screen whose bottom 32 pixels hold a panel, and a
// 1280 x 1024 screen to its right.
const Rect kPrimary{0, 0, 1024, 736};
// Starts at x = 1024, where the primary screen ends, and has no panel, so its work area is the
// whole screen.
const Rect kRight{1024, 0, 2304, 1024};

// One case: the screens' work areas, the stored rectangle, the frame margins as left, top, right
// and bottom, and the rectangle expected back.
struct FitRow {
  const char* name;
  std::vector<Rect> areas;
  Rect stored;
  FrameMargins frame;
  Rect expected;
};

// Lets a failing case print by its name instead of as raw bytes.
void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }

class FitOntoScreensTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitOntoScreensTest, LiesWithinAWorkArea) {
  const FitRow& row = GetParam();
  const Rect fitted = FitOntoScreens(row.stored, row.areas, row.frame);
  EXPECT_EQ(fitted, row.expected);
}

// Worked cases: the 930 x 610 window on the missing monitor is pushed left and up just enough to
// end at 1024, 736, giving a top-left of {94, 126}. The window 124 pixels on the primary and 576
// on the right screen moves onto the right one. With margins {4, 24, 4, 4} the top is held at 24
// and the bottom at 736 - 4 = 732, so the window shrinks.
INSTANTIATE_TEST_SUITE_P(
    Placements, FitOntoScreensTest,
    ::testing::Values(
        FitRow{"FitsAndStaysAsSaved", {kPrimary}, {100, 50, 700, 500}, {}, {100, 50, 700, 500}},
        FitRow{"FitsExactlyAndStays", {kPrimary}, {0, 0, 1024, 736}, {}, {0, 0, 1024, 736}},
        FitRow{"OnAMonitorThatIsGone", {kPrimary}, {2000, 300, 2930, 910}, {}, {94, 126, 1024, 736}},
        FitRow{"AboveAndLeftOfEveryScreen", {kPrimary}, {-3000, -900, -2400, -400}, {}, {0, 0, 600, 500}},
        FitRow{"LargerThanTheScreen", {kPrimary}, {-20, 40, 1500, 1100}, {}, {0, 0, 1024, 736}},
        FitRow{"PartlyOffTheRightAndBottom", {kPrimary}, {800, 600, 1100, 900}, {}, {724, 436, 1024, 736}},
        FitRow{"OnTheSecondScreenStaysThere", {kPrimary, kRight}, {1500, 100, 2100, 700}, {}, {1500, 100, 2100, 700}},
        FitRow{"MostlyOnTheSecondScreenMovesOntoIt",
               {kPrimary, kRight},
               {900, 100, 1600, 700},
               {},
               {1024, 100, 1724, 700}},
        FitRow{"NearestScreenTakesAWindowOffAllOfThem",
               {kPrimary, kRight},
               {2500, 1100, 2900, 1400},
               {},
               {1904, 724, 2304, 1024}},
        FitRow{"FrameAndCaptionStayOnTheScreen", {kPrimary}, {100, 0, 700, 900}, {4, 24, 4, 4}, {100, 24, 700, 732}},
        FitRow{"FrameThatFitsStaysAsSaved", {kPrimary}, {4, 24, 604, 524}, {4, 24, 4, 4}, {4, 24, 604, 524}},
        FitRow{"NoScreensLeavesItAlone", {}, {5000, 5000, 5600, 5400}, {}, {5000, 5000, 5600, 5400}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
