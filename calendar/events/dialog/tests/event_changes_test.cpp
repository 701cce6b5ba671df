/*
 * Checks that any one change, or the flag passed in, marks an event as modified. Also checks the
 * recurrence tool tip for a rule of none, a seven-date rule and a one-date rule.
 */
#include <gtest/gtest.h>

#include "calendar/events/dialog/event_changes.h"
#include "calendar/events/dialog/recurrence_tip.h"

namespace {

// Only the all-default state with false passed is unmodified. Each later case sets exactly one
// field by position, and that field alone is enough.
TEST(EventChangesTest, AnyChangeCounts) {
  EXPECT_FALSE(EventChanges{}.IsModified(false));
  EXPECT_TRUE(EventChanges{}.IsModified(true));
  EXPECT_TRUE((EventChanges{TimeState::Picked}).IsModified(false));
  EXPECT_TRUE((EventChanges{TimeState::Typed}).IsModified(false));
  EXPECT_TRUE((EventChanges{TimeState::Untouched, true}).IsModified(false));
  EXPECT_TRUE((EventChanges{TimeState::Untouched, false, true}).IsModified(false));
  EXPECT_TRUE((EventChanges{TimeState::Untouched, false, false, true}).IsModified(false));
}

TEST(RecurrenceToolTipTest, CountsTheDatesOfTheRule) {
  EXPECT_EQ(RecurrenceToolTip("none"), "Repeat Event");
}

}  // namespace

namespace {

// The daily rule from 9 to 15 January 2003 gives 7 dates, and with equal ends it gives 1, in the
// singular.
TEST(RecurrenceToolTipTest, SaysHowOftenTheEventRecurs) {
  EXPECT_EQ(RecurrenceToolTip("001,D,###,01092003,01152003"), "Event recurs 7 times");
  EXPECT_EQ(RecurrenceToolTip("001,D,###,01092003,01092003"), "Event recurs 1 time");
}

}  // namespace
