// The recurrence dialog's starting dates, near the end of 9999 too.
#include "calendar/recurrence/starting_values.h"

#include <gtest/gtest.h>

namespace {

// The to year is six years after the event's year, capped at 9999.
TEST(StartingValuesTest, ToYearStopsAt9999) {
  EXPECT_EQ(StartingToYear(2003), 2009);
  EXPECT_EQ(StartingToYear(9995), 9999);
}

// Month ranges run from the first of the event's month to the first of the month seven months on;
// weeks add 42 days, days add six, and each range stops at 31 December 9999.
TEST(StartingValuesTest, Ranges) {
  struct Case {
    const char* name;
    DateRange range;
    CQmDate from;
    CQmDate to;
  };
  const Case cases[] = {
      {"month, event on the 1st", MonthStartingRange({2003, 1, 1}), {2003, 1, 1}, {2003, 7, 1}},
      {"month, event later", MonthStartingRange({2003, 8, 20}), {2003, 8, 1}, {2004, 3, 1}},
      {"month past 9999", MonthStartingRange({9999, 8, 20}), {9999, 8, 1}, {9999, 12, 31}},
      {"week, Wednesday", WeekStartingRange({2003, 1, 1}), {2003, 1, 1}, {2003, 2, 12}},
      {"week past 9999", WeekStartingRange({9999, 12, 1}), {9999, 12, 1}, {9999, 12, 31}},
      {"day", DayStartingRange({2003, 12, 28}), {2003, 12, 28}, {2004, 1, 3}},
      {"day past 9999", DayStartingRange({9999, 12, 29}), {9999, 12, 29}, {9999, 12, 31}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.range.from, c.from) << c.name;
    EXPECT_EQ(c.range.to, c.to) << c.name;
  }
}

// Each slot takes the first date's month and day, so 29 February gives the 28th in 2005 and comes
// back in 2008; near 9999 the twenty years shift back so that they end there.
TEST(StartingValuesTest, ListSlotsInConsecutiveYears) {
  const std::vector<CQmDate> leap = ListStartingDates({2004, 2, 29});
  ASSERT_EQ(leap.size(), 20u);
  EXPECT_EQ(leap[0], CQmDate(2004, 2, 29));
  EXPECT_EQ(leap[1], CQmDate(2005, 2, 28));
  EXPECT_EQ(leap[4], CQmDate(2008, 2, 29));

  const std::vector<CQmDate> late = ListStartingDates({9990, 5, 6});
  EXPECT_EQ(late.front(), CQmDate(9980, 5, 6));
  EXPECT_EQ(late.back(), CQmDate(9999, 5, 6));
}

// The given dates come first, then yearly slots follow the last of them; once 9999 is reached, the
// remaining slots repeat its final date.
TEST(StartingValuesTest, LoadedListFilledUpByYears) {
  const std::vector<CQmDate> dates = ListDatesFilledUp({{2003, 1, 1}, {2004, 2, 29}});
  ASSERT_EQ(dates.size(), 20u);
  EXPECT_EQ(dates[1], CQmDate(2004, 2, 29));
  EXPECT_EQ(dates[2], CQmDate(2005, 2, 28));
  EXPECT_EQ(dates[5], CQmDate(2008, 2, 29));

  const std::vector<CQmDate> late = ListDatesFilledUp({{9990, 1, 1}, {9997, 6, 30}});
  EXPECT_EQ(late[3], CQmDate(9999, 6, 30));
  EXPECT_EQ(late[19], CQmDate(9999, 6, 30));
}

}  // namespace
