/*
 * Tests CControlEventMap, which keys handlers by control id and event id. OnControlEvent runs only
 * the handler of that exact pair and ignores pairs that have none. A second On for the same pair
 * replaces the first, and a handler may do this to itself while it is running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calendar/controls/control_event_map.h"

namespace {

TEST(ControlEventMap, RunsTheHandlerOfThatControlAndEventOnly) {
  CControlEventMap map;
  std::vector<std::string> ran;
  map.On(1030, -600, [&] { ran.push_back("save"); });
  map.On(1031, -600, [&] { ran.push_back("cancel"); });
  map.On(1144, 1, [&] { ran.push_back("date"); });
  // Only the pair (1031, -600) matches here; the same event from control 1030 is registered but
  // not fired, and (1032, -600) has no handler.
  map.OnControlEvent(1031, -600);
  map.OnControlEvent(1144, 2);  // nobody handles it
  map.OnControlEvent(1144, 1);
  map.OnControlEvent(1032, -600);
  EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "date"}));
  EXPECT_TRUE(map.Handles(1030, -600));
  // Handles looks up the pair without running anything: 1030 is registered only for -600.
  EXPECT_FALSE(map.Handles(1030, -601));
}

TEST(ControlEventMap, ALaterHandlerReplacesTheEarlierOne) {
  CControlEventMap map;
  int which = 0;
  map.On(1148, 2, [&] { which = 1; });
  map.On(1148, 2, [&] { which = 2; });
  map.OnControlEvent(1148, 2);
  EXPECT_EQ(which, 2);
}

TEST(ControlEventMap, AHandlerMayReplaceItselfWhileItRuns) {
  CControlEventMap map;
  int runs = 0;
  map.On(1148, 1, [&] {
    ++runs;
    // The replacement only takes effect on the next dispatch: the first call adds 1 and the second
    // adds 10, giving 11.
    map.On(1148, 1, [&] { runs += 10; });
  });
  map.OnControlEvent(1148, 1);
  map.OnControlEvent(1148, 1);
  EXPECT_EQ(runs, 11);
}

}  // namespace
