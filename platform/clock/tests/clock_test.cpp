#include "platform/clock/clock.h"

#include <gtest/gtest.h>

using platform::CurrentClock;
using platform::DateTime;
using platform::FixedClock;
using platform::ScopedClock;

TEST(Clock, FixedClockReplacesTheSystemClockForItsScope) {
  FixedClock fixed(DateTime{2003, 12, 31, 23, 59, 59, 999}, 60);
  {
    ScopedClock scope(fixed);
    const DateTime utc = CurrentClock().UtcNow();
    EXPECT_EQ(utc.year, 2003);
    EXPECT_EQ(utc.millisecond, 999);
    EXPECT_EQ(utc.dayOfWeek, 3);
    const DateTime local = CurrentClock().LocalNow();  // one hour ahead: next year
    EXPECT_EQ(local.year, 2004);
    EXPECT_EQ(local.hour, 0);
    fixed.AdvanceMilliseconds(1);
    EXPECT_EQ(CurrentClock().UtcNow().year, 2004);
  }
  EXPECT_GE(CurrentClock().UtcNow().year, 2024);
}
