// Pulling a stored placement back onto the screen.
#include "common/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PullRow {
  const char* name;
  platform::ui::Rect stored;
  platform::ui::Rect expected;
};

// Names a failing row by its name instead of as raw bytes.
void PrintTo(const PullRow& row, std::ostream* os) { *os << row.name; }

class PullOntoScreenTest : public ::testing::TestWithParam<PullRow> {};

// A 1024 x 768 screen and 32 x 32 icons.
TEST_P(PullOntoScreenTest, KeepsAnIconsSizeVisible) {
  const WindowPlacement stored{0, SW_SHOWNORMAL, GetParam().stored};
  // Only the left and top edges are clamped, to 1024 - 32 = 992 and 768 - 32 = 736, so at least an
  // icon's size of the window stays on screen. Right and bottom keep their stored values, as
  // BothBeyond's {992, 736, 5600, 5400} shows.
  const WindowPlacement pulled = PullOntoScreen(stored, {1024, 768}, {32, 32});
  EXPECT_EQ(pulled.normal, GetParam().expected);
  EXPECT_EQ(pulled.showCmd, SW_SHOWNORMAL);
}

// JustInside and LeftAtTheIconsEdge sit at or inside the limits and so stay unchanged; a left edge
// of exactly 992 still leaves 32 pixels visible.
INSTANTIATE_TEST_SUITE_P(
    Edges, PullOntoScreenTest,
    ::testing::Values(PullRow{"OnScreen", {100, 50, 700, 500}, {100, 50, 700, 500}},
                      PullRow{"JustInside", {991, 735, 1500, 1000}, {991, 735, 1500, 1000}},
                      PullRow{"LeftAtTheIconsEdge", {992, 50, 1500, 500}, {992, 50, 1500, 500}},
                      PullRow{"LeftBeyondTheScreen", {2000, 50, 2600, 500}, {992, 50, 2600, 500}},
                      PullRow{"TopBeyondTheScreen", {100, 900, 700, 1300}, {100, 736, 700, 1300}},
                      PullRow{"BothBeyond", {5000, 5000, 5600, 5400}, {992, 736, 5600, 5400}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
