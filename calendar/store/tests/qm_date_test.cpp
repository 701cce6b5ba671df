// Tests of CQmDate: month lengths, validation, day walks to the limits and
// weekdays, checked against std::chrono where a whole range is covered.
#include "calendar/store/qm_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {

// A plain triple, so that dates from CQmDate and from std::chrono compare and print alike in
// failure messages.
struct Ymd {
  int year;
  int month;
  int day;
};

std::ostream& operator<<(std::ostream& out, const Ymd& d) {
  return out << d.year << '-' << d.month << '-' << d.day;
}

Ymd Of(const CQmDate& date) { return {date.GetYear(), date.GetMonth(), date.GetDay()}; }

bool operator==(const Ymd& a, const Ymd& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

// chrono's month and day convert only to unsigned, so each is cast to unsigned before int.
Ymd ToYmd(std::chrono::year_month_day ymd) {
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Used only with valid dates, as the starting points of the comparisons with chrono.
std::chrono::sys_days ToSysDays(const Ymd& d) {
  return std::chrono::year{d.year} / d.month / d.day;
}

// --- DaysInMonth ----------------------------------------------------------

struct MonthLengthCase {
  const char* name;
  int year;
  int month;
  int days;
};

void PrintTo(const MonthLengthCase& row, std::ostream* os) { *os << row.name; }

class DaysInMonthTest : public testing::TestWithParam<MonthLengthCase> {};

TEST_P(DaysInMonthTest, Counts) {
  const MonthLengthCase& c = GetParam();
  EXPECT_EQ(CQmDate::DaysInMonth(c.year, c.month), c.days);
}

// The leap-year rules: 1900 and 2100 are century years that are not leap, 2000 is a leap year by
// the 400 rule, and 2004 by the 4 rule. The limits 100 and 9999 are common years. A year outside
// 100 to 9999, or a month outside 1 to 12, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DaysInMonthTest,
    testing::Values(MonthLengthCase{"CenturyNotLeap1900", 1900, 2, 28},
                    MonthLengthCase{"FourHundredLeap2000", 2000, 2, 29},
                    MonthLengthCase{"FourYearLeap2004", 2004, 2, 29},
                    MonthLengthCase{"CommonYear2003", 2003, 2, 28},
                    MonthLengthCase{"CenturyNotLeap2100", 2100, 2, 28},
                    MonthLengthCase{"FirstYearNotLeap100", 100, 2, 28},
                    MonthLengthCase{"LastYearNotLeap9999", 9999, 2, 28},
                    MonthLengthCase{"April", 2003, 4, 30},
                    MonthLengthCase{"November", 2003, 11, 30},
                    MonthLengthCase{"July", 2003, 7, 31},
                    MonthLengthCase{"December", 2003, 12, 31},
                    MonthLengthCase{"YearBelowRange", 99, 1, 0},
                    MonthLengthCase{"YearAboveRange", 10000, 1, 0},
                    MonthLengthCase{"MonthZero", 2003, 0, 0},
                    MonthLengthCase{"MonthThirteen", 2003, 13, 0}),
    [](const testing::TestParamInfo<MonthLengthCase>& row) { return row.param.name; });

// --- SetDate ----------------------------------------------------------------

struct SetDateCase {
  const char* name;
  Ymd date;
  bool valid;
};

void PrintTo(const SetDateCase& row, std::ostream* os) { *os << row.name; }

class SetDateTest : public testing::TestWithParam<SetDateCase> {};

// The date starts at 2002-06-15. A refused SetDate returns false and keeps that date; a valid one
// replaces it.
TEST_P(SetDateTest, StoresOnlyValidDates) {
  const SetDateCase& c = GetParam();
  CQmDate date(2002, 6, 15);
  EXPECT_EQ(date.SetDate(c.date.year, c.date.month, c.date.day), c.valid);
  EXPECT_EQ(Of(date), (c.valid ? c.date : Ymd{2002, 6, 15}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetDateTest,
    testing::Values(SetDateCase{"LeapDay", {2004, 2, 29}, true},
                    SetDateCase{"NoLeapDayIn2003", {2003, 2, 29}, false},
                    SetDateCase{"NoLeapDayIn1900", {1900, 2, 29}, false},
                    SetDateCase{"FirstDay", {100, 1, 1}, true},
                    SetDateCase{"LastDay", {9999, 12, 31}, true},
                    SetDateCase{"YearBelowRange", {99, 12, 31}, false},
                    SetDateCase{"YearAboveRange", {10000, 1, 1}, false},
                    SetDateCase{"DayZero", {2003, 1, 0}, false},
                    SetDateCase{"Day31InApril", {2003, 4, 31}, false},
                    SetDateCase{"MonthThirteen", {2003, 13, 1}, false}),
    [](const testing::TestParamInfo<SetDateCase>& row) { return row.param.name; });

// Unset reads as 0-0-0. An invalid date passed to the constructor leaves the date unset rather
// than corrected.
TEST(QmDate, DefaultAndInvalidConstructionLeaveTheDateUnset) {
  EXPECT_EQ(Of(CQmDate()), (Ymd{0, 0, 0}));
  EXPECT_EQ(Of(CQmDate(2003, 2, 29)), (Ymd{0, 0, 0}));
}

// Walks on an unset date must not make a date up from 0-0-0.
TEST(QmDate, WalksOnAnUnsetDateChangeNothing) {
  CQmDate date;
  date.AddDays(3);
  date.SubtractDays(3);
  date.NextWeekday(1);
  date.PreviousWeekday(1);
  EXPECT_EQ(date, CQmDate());
}

// --- Day walks --------------------------------------------------------------

struct WalkCase {
  const char* name;
  Ymd start;
  int count;  // positive: AddDays, negative: SubtractDays
  Ymd end;
};

void PrintTo(const WalkCase& row, std::ostream* os) { *os << row.name; }

class DayWalkTest : public testing::TestWithParam<WalkCase> {};

// The sign of count chooses the method, so each method only ever gets a count of zero or more.
TEST_P(DayWalkTest, EndsOnTheExpectedDate) {
  const WalkCase& c = GetParam();
  CQmDate date(c.start.year, c.start.month, c.start.day);
  if (c.count >= 0) {
    date.AddDays(c.count);
  } else {
    date.SubtractDays(-c.count);
  }
  EXPECT_EQ(Of(date), c.end);
}

// Walks stop at 0100-01-01 and 9999-12-31. For example, 9999-12-30 plus 5 stops at 12-31. The
// whole range is about 3.6 million days, so 4,000,000 days in either direction lands on the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, DayWalkTest,
    testing::Values(WalkCase{"OverYearEnd", {2003, 12, 31}, 1, {2004, 1, 1}},
                    WalkCase{"IntoLeapDay", {2004, 2, 28}, 1, {2004, 2, 29}},
                    WalkCase{"OverLeapDay", {2004, 2, 29}, 1, {2004, 3, 1}},
                    WalkCase{"OverShortFebruary", {1900, 2, 28}, 1, {1900, 3, 1}},
                    WalkCase{"OverMonthEnd", {2003, 4, 30}, 1, {2003, 5, 1}},
                    WalkCase{"BackIntoLeapDay", {2004, 3, 1}, -1, {2004, 2, 29}},
                    WalkCase{"BackOverYearStart", {2004, 1, 1}, -1, {2003, 12, 31}},
                    WalkCase{"BackOverMonthStart", {2003, 5, 1}, -1, {2003, 4, 30}},
                    WalkCase{"ZeroCountStays", {2003, 5, 1}, 0, {2003, 5, 1}},
                    WalkCase{"StopsAtLastDay", {9999, 12, 30}, 5, {9999, 12, 31}},
                    WalkCase{"StopsAtFirstDay", {100, 1, 2}, -5, {100, 1, 1}},
                    WalkCase{"WholeRangeForward", {100, 1, 1}, 4000000, {9999, 12, 31}},
                    WalkCase{"WholeRangeBack", {9999, 12, 31}, -4000000, {100, 1, 1}}),
    [](const testing::TestParamInfo<WalkCase>& row) { return row.param.name; });

// A negative count leaves the date as it is; it is not taken as a walk the other way.
TEST(QmDate, NegativeCountsDoNothing) {
  CQmDate date(2003, 5, 1);
  date.SubtractDays(-3);
  date.AddDays(-3);
  EXPECT_EQ(Of(date), (Ymd{2003, 5, 1}));
}

// Starts from a leap day. Forward counts of 1, 365, 366, one 400-year cycle of 146097 and
// 1,000,000 days. Backward counts of a quarter of those (0, 91, 91, 36524 and 250000) stay above
// year 100.
TEST(QmDate, LongWalksAgreeWithChrono) {
  const Ymd start{1600, 2, 29};
  for (const int count : {1, 365, 366, 146097, 1000000}) {
    CQmDate forward(start.year, start.month, start.day);
    forward.AddDays(count);
    EXPECT_EQ(Of(forward), ToYmd(ToSysDays(start) + std::chrono::days{count})) << count;
    CQmDate back(start.year, start.month, start.day);
    back.SubtractDays(count / 4);
    EXPECT_EQ(Of(back), ToYmd(ToSysDays(start) - std::chrono::days{count / 4})) << count;
  }
}

// --- Weekdays ---------------------------------------------------------------

TEST(QmDate, DayOfWeekOfKnownDates) {
  // 0 is Sunday: 2003-01-01 was a Wednesday (3) and 2000-01-01 a Saturday (6). The static function
  // and the member agree.
  EXPECT_EQ(CQmDate::DayOfWeek(2003, 1, 1), 3);
  EXPECT_EQ(CQmDate::DayOfWeek(2000, 1, 1), 6);
  EXPECT_EQ(CQmDate(2003, 1, 1).DayOfWeek(), 3);
}

// Every day of years around the 100- and 400-year turns and the limits:
// the day step must land on the next chrono date and the weekday must match.
class WholeYearTest : public testing::TestWithParam<int> {};

// ASSERT stops a year at its first wrong day instead of reporting every later day. c_encoding also
// counts Sunday as 0.
TEST_P(WholeYearTest, StepsAndWeekdaysMatchChrono) {
  const int year = GetParam();
  CQmDate date(year, 1, 1);
  for (std::chrono::sys_days day = std::chrono::year{year} / 1 / 1;
       day <= std::chrono::sys_days{std::chrono::year{year} / 12 / 31}; day += std::chrono::days{1}) {
    const Ymd expected = ToYmd(day);
    ASSERT_EQ(Of(date), expected);
    ASSERT_EQ(date.DayOfWeek(), static_cast<int>(std::chrono::weekday{day}.c_encoding())) << expected;
    date.AddDays(1);
  }
}

// The years are the first year 100, the 399 to 400 turn, the leap century years 1600 and 2400, the
// common century years 1700, 1900 and 2100, and the last year 9999.
INSTANTIATE_TEST_SUITE_P(Years, WholeYearTest,
                         testing::Values(100, 399, 400, 1600, 1700, 1899, 1900, 1999, 2000, 2004, 2100, 2400,
                                         9999));

struct WeekdayWalkCase {
  const char* name;
  Ymd start;
  int weekday;
  bool forward;
  Ymd end;
};

void PrintTo(const WeekdayWalkCase& row, std::ostream* os) { *os << row.name; }

class WeekdayWalkTest : public testing::TestWithParam<WeekdayWalkCase> {};

// The walk lands strictly after or before the start, and stops at a limit when no such weekday is
// left before it.
TEST_P(WeekdayWalkTest, EndsOnTheExpectedDate) {
  const WeekdayWalkCase& c = GetParam();
  CQmDate date(c.start.year, c.start.month, c.start.day);
  if (c.forward) {
    date.NextWeekday(c.weekday);
  } else {
    date.PreviousWeekday(c.weekday);
  }
  EXPECT_EQ(Of(date), c.end);
}

// Weekdays count from Sunday as 0. From Wednesday 2003-01-01, Thursday (4) is the next day and
// Sunday (0) back is 2002-12-29. From Tuesday 2003-12-30, the next Thursday is 2004-01-01.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekdayWalkTest,
    testing::Values(WeekdayWalkCase{"SameWeekdayMovesAWeek", {2003, 1, 1}, 3, true, {2003, 1, 8}},
                    WeekdayWalkCase{"NextDay", {2003, 1, 1}, 4, true, {2003, 1, 2}},
                    WeekdayWalkCase{"OverYearEnd", {2003, 12, 30}, 4, true, {2004, 1, 1}},
                    WeekdayWalkCase{"BackToSunday", {2003, 1, 1}, 0, false, {2002, 12, 29}},
                    WeekdayWalkCase{"BackSameWeekdayMovesAWeek", {2003, 1, 1}, 3, false, {2002, 12, 25}},
                    // 9999-12-31 is a Friday: no Saturday after 9999-12-29 (Wednesday).
                    WeekdayWalkCase{"StopsAtLastDay", {9999, 12, 29}, 6, true, {9999, 12, 31}},
                    WeekdayWalkCase{"ReachesLastDay", {9999, 12, 29}, 5, true, {9999, 12, 31}},
                    // 0100-01-01 is a Friday: no Thursday before 0100-01-03 (Sunday).
                    WeekdayWalkCase{"StopsAtFirstDay", {100, 1, 3}, 4, false, {100, 1, 1}},
                    WeekdayWalkCase{"ReachesFirstDay", {100, 1, 3}, 5, false, {100, 1, 1}}),
    [](const testing::TestParamInfo<WeekdayWalkCase>& row) { return row.param.name; });

}  // namespace
