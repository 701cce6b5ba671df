// Tests of CTimestamp under a fixed clock: format, UTC, and the counter
// that keeps stamps of one second apart.
#include "calendar/store/timestamp.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"

namespace {

using platform::DateTime;
using platform::FixedClock;
using platform::ScopedClock;

class TimestampTest : public testing::Test {
 protected:
  // Two hours ahead locally, so that local time is already the next year.
  FixedClock clock_{DateTime{2003, 12, 31, 23, 59, 59, 412}, 120};
  ScopedClock scope_{clock_};
  CTimestamp stamps_;
};

TEST_F(TimestampTest, FirstStampIsUtcWithTheMillisecond) {
  const std::string stamp = stamps_.NewStamp();
  EXPECT_EQ(stamp, "2003-12-31-23-59-59-000412");
  EXPECT_EQ(stamp.size(), 26u);
}

TEST_F(TimestampTest, FieldsAreZeroPadded) {
  clock_.Set(DateTime{987, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(stamps_.NewStamp(), "0987-01-02-03-04-05-000006");
}

TEST_F(TimestampTest, SameSecondCountsOnFromTheLastStamp) {
  const std::string first = stamps_.NewStamp();
  const std::string second = stamps_.NewStamp();
  clock_.AdvanceMilliseconds(500);  // still 59.912: the millisecond is not used
  const std::string third = stamps_.NewStamp();
  EXPECT_EQ(second.substr(0, 20), first.substr(0, 20));
  EXPECT_EQ(second, "2003-12-31-23-59-59-000413");
  EXPECT_EQ(third, "2003-12-31-23-59-59-000414");
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

TEST_F(TimestampTest, LaterSecondStartsFromTheMillisecond) {
  stamps_.NewStamp();
  stamps_.NewStamp();
  clock_.AdvanceMilliseconds(1000);
  EXPECT_EQ(stamps_.NewStamp(), "2004-01-01-00-00-00-000412");
}

TEST_F(TimestampTest, GeneratorsDoNotShareTheirLastStamp) {
  stamps_.NewStamp();
  CTimestamp other;
  EXPECT_EQ(other.NewStamp(), "2003-12-31-23-59-59-000412");
}

}  // namespace
