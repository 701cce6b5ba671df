/*
 * Tests the clock seam. A FixedClock installed by ScopedClock answers every CurrentClock call
 * until the scope ends, and then the system clock answers again. Zone-backed FixedClocks set TZ
 * and call tzset before converting, so mktime resolves the daylight-saving changes in the
 * parameterized Berlin, New York and UTC spans. A fixed-offset clock must convert a local time
 * back to the same instant it reports.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/testing/scoped_env.h"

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
    // 2003-12-31 was a Wednesday, which is 3 when Sunday is 0.
    EXPECT_EQ(utc.dayOfWeek, 3);
    const DateTime local = CurrentClock().LocalNow();  // one hour ahead: next year
    EXPECT_EQ(local.year, 2004);
    EXPECT_EQ(local.hour, 0);
    fixed.AdvanceMilliseconds(1);
    // One millisecond past 23:59:59.999 crosses into 2004 in UTC as well.
    EXPECT_EQ(CurrentClock().UtcNow().year, 2004);
  }
  EXPECT_GE(CurrentClock().UtcNow().year, 2024);
}

// Elapsed time between two local wall-clock times through the zone in TZ.
struct ZoneSpan {
  const char* name;
  const char* zone;
  DateTime from;
  DateTime to;
  long long seconds;
};

void PrintTo(const ZoneSpan& row, std::ostream* os) { *os << row.name; }

class LocalZoneSpan : public ::testing::TestWithParam<ZoneSpan> {};

TEST_P(LocalZoneSpan, CountsRealElapsedTime) {
  const ZoneSpan& c = GetParam();
  platform_testing::ScopedEnv tz("TZ", c.zone);
  // mktime picks up the new TZ only after tzset, so the changed variable takes effect here.
  tzset();
  // The fixed instant is unused; only the conversion through the zone is exercised.
  FixedClock clock(DateTime{2025, 1, 1}, FixedClock::LocalZone{});
  EXPECT_EQ(clock.LocalToEpochSeconds(c.to) - clock.LocalToEpochSeconds(c.from), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, LocalZoneSpan,
    ::testing::Values(
        ZoneSpan{"BerlinSpringForwardIsAnHourShort", "Europe/Berlin", {2025, 3, 30, 1, 30}, {2025, 3, 30, 3, 30}, 3600},
        ZoneSpan{"BerlinFallBackIsAnHourLong", "Europe/Berlin", {2025, 10, 26, 1, 30}, {2025, 10, 26, 3, 30}, 3 * 3600},
        ZoneSpan{"NewYorkDayAcrossSpringForward", "America/New_York", {2025, 3, 8, 12, 0}, {2025, 3, 9, 12, 0},
                 23 * 3600},
        ZoneSpan{"UtcHasNoChange", "UTC", {2025, 3, 30, 1, 30}, {2025, 3, 30, 3, 30}, 2 * 3600}),
    [](const ::testing::TestParamInfo<ZoneSpan>& row) { return row.param.name; });

TEST(Clock, LocalZoneClockReadsNowThroughTheZone) {
  platform_testing::ScopedEnv tz("TZ", "Europe/Berlin");
  tzset();
  FixedClock clock(DateTime{2025, 7, 1, 10, 0, 0}, FixedClock::LocalZone{});
  EXPECT_EQ(clock.LocalNow().hour, 12);  // summer time, UTC+2
  EXPECT_EQ(clock.LocalToEpochSeconds(clock.LocalNow()) * 1000, clock.NowEpochMilliseconds());
}

TEST(Clock, FixedOffsetClockConvertsByItsOffset) {
  FixedClock clock(DateTime{2003, 1, 8, 8, 0, 0, 250}, 120);
  // LocalToEpochSeconds drops milliseconds, so the 250 ms of the fixed instant are added back.
  EXPECT_EQ(clock.LocalToEpochSeconds(DateTime{2003, 1, 8, 10, 0, 0}) * 1000 + 250, clock.NowEpochMilliseconds());
}
