// Walks of hand-written rule texts: the dates each kind yields, the ends at
// 9999, and damaged texts that must end the walk without a date.
#include "calendar/recurrence/recurrence_module.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A plain date triple with defaulted equality, so a whole walk compares as one vector and gtest
// can name the first date that differs.
struct Ymd {
  int year;
  int month;
  int day;
  bool operator==(const Ymd&) const = default;
};

// Prints without zero padding, so a failing walk shows dates such as 2003-2-28.
std::ostream& operator<<(std::ostream& out, const Ymd& d) {
  return out << d.year << '-' << d.month << '-' << d.day;
}

// Walks as every caller does, and checks that the end stays set.
std::vector<Ymd> Walk(const std::string& rule) {
  // Each walk uses a fresh module, so no state carries over from one case to the next.
  CRecurrenceModule module;
  module.SetRule(rule);
  std::vector<Ymd> dates;
  // The 5000 cap stops a walk that never sets its end; the check after the loop then fails instead
  // of the test hanging.
  while (!module.IsEnd() && dates.size() < 5000) {
    const std::optional<CQmDate> date = module.NextDate();
    // The end is read after each call: the call that ends the walk must itself return no date, and
    // nothing is recorded for it.
    if (module.IsEnd()) {
      EXPECT_FALSE(date.has_value());
      break;
    }
    EXPECT_TRUE(date.has_value());
    dates.push_back({date->GetYear(), date->GetMonth(), date->GetDay()});
  }
  EXPECT_TRUE(module.IsEnd()) << "walk did not end";
  // Once ended, the walk must stay ended: a further NextDate gives nothing and leaves IsEnd set.
  EXPECT_FALSE(module.NextDate().has_value());
  EXPECT_TRUE(module.IsEnd());
  return dates;
}

// One parameter: name becomes the test name, and dates is the whole expected walk in order, empty
// when the rule yields nothing.
struct WalkCase {
  const char* name;
  std::string rule;
  std::vector<Ymd> dates;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << '"' << c.rule << '"'; }

class WalkTest : public testing::TestWithParam<WalkCase> {};

// Comparing whole vectors fails on a missing, extra or reordered date alike.
TEST_P(WalkTest, YieldsDates) { EXPECT_EQ(Walk(GetParam().rule), GetParam().dates); }

// gtest requires these names to be unique within an instantiation and made only of letters, digits
// and underscores.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Rule texts start with a three-digit interval and a kind letter; monthly, weekly, daily and list
// dates are MMDDYYYY. For example, last weekday of May (ordinal 5, day kind 09) gives 30 May 2003,
// because the 31st is a Saturday, and 31 May 2004, a Monday. The list case stores 1 March, 1
// January, 1 May, 1 May and 1 June, and yields only the dates later than the one before.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WalkTest,
    testing::Values(
        WalkCase{"YearlyFixed28February", "001,Y,###,02,28,2003,2005", {{2003, 2, 28}, {2004, 2, 28}, {2005, 2, 28}}},
        WalkCase{"YearlyLastWeekdayOfMay", "001,Y,D,5,09,05,2003,2004", {{2003, 5, 30}, {2004, 5, 31}}},
        WalkCase{"YearlyEveryThirdYear", "003,Y,###,07,04,2003,2010", {{2003, 7, 4}, {2006, 7, 4}, {2009, 7, 4}}},
        WalkCase{"YearlyLastBeforeFirst", "001,Y,###,07,04,2005,2003", {}},
        WalkCase{"OlderFormFixed", "1,###,02,28,2003,2005", {{2003, 2, 28}, {2004, 2, 28}, {2005, 2, 28}}},
        WalkCase{"OlderFormNumbered", "1,D,5,09,05,2003,2004", {{2003, 5, 30}, {2004, 5, 31}}},
        WalkCase{"MonthlyFirstMondaySkipsBeforeFrom",
                 "001,M,D,1,01,01152003,04302003",
                 {{2003, 2, 3}, {2003, 3, 3}, {2003, 4, 7}}},
        WalkCase{"MonthlyLastDayLeapFebruary",
                 "001,M,D,5,08,01012004,03312004",
                 {{2004, 1, 31}, {2004, 2, 29}, {2004, 3, 31}}},
        WalkCase{"MonthlySecondWeekendDay", "002,M,D,2,10,02012003,06302003",
                 {{2003, 2, 2}, {2003, 4, 6}, {2003, 6, 7}}},
        WalkCase{"MonthlyFixedDayStartsNextMonth",
                 "001,M,###,10,01152003,12312003",
                 {{2003, 2, 10}, {2003, 3, 10}, {2003, 4, 10}, {2003, 5, 10}, {2003, 6, 10}, {2003, 7, 10},
                  {2003, 8, 10}, {2003, 9, 10}, {2003, 10, 10}, {2003, 11, 10}, {2003, 12, 10}}},
        WalkCase{"WeeklyMondayFridayEverySecondWeek",
                 "002,W,#1###5#,01012003,01312003",
                 {{2003, 1, 3}, {2003, 1, 13}, {2003, 1, 17}, {2003, 1, 27}, {2003, 1, 31}}},
        WalkCase{"WeeklyNoWeekday", "001,W,#######,01012003,12312003", {}},
        WalkCase{"DailyEveryThirdDay",
                 "003,D,###,01302003,02102003",
                 {{2003, 1, 30}, {2003, 2, 2}, {2003, 2, 5}, {2003, 2, 8}}},
        WalkCase{"DailyFromAfterTo", "001,D,###,02102003,01302003", {}},
        WalkCase{"ListInStoredOrderSkipsNotLater",
                 "005,R,0301200301012003050120030501200306012003",
                 {{2003, 3, 1}, {2003, 5, 1}, {2003, 6, 1}}}),
    CaseName<WalkCase>);

// Every step that would pass 31 December 9999 must end the walk: every fifth day from 28 December
// 9999 gives only that date, since the next would be 2 January 10000, and every twelfth month
// stops at 15 January 9999.
INSTANTIATE_TEST_SUITE_P(
    EndOf9999, WalkTest,
    testing::Values(
        WalkCase{"YearlyInterval999", "999,Y,###,01,01,9000,9999", {{9000, 1, 1}, {9999, 1, 1}}},
        WalkCase{"YearlyLastYear", "001,Y,###,12,31,9998,9999", {{9998, 12, 31}, {9999, 12, 31}}},
        WalkCase{"MonthlyLastDay", "001,M,D,5,08,11019999,12319999", {{9999, 11, 30}, {9999, 12, 31}}},
        WalkCase{"MonthlyPastLastMonth", "012,M,###,15,01019998,12319999", {{9998, 1, 15}, {9999, 1, 15}}},
        WalkCase{"WeeklyEveryDay", "001,W,0123456,12299999,12319999", {{9999, 12, 29}, {9999, 12, 30}, {9999, 12, 31}}},
        WalkCase{"WeeklySkipPastLastDay", "009,W,0######,12129999,12319999", {{9999, 12, 12}}},
        WalkCase{"DailyLastDay", "001,D,###,12309999,12319999", {{9999, 12, 30}, {9999, 12, 31}}},
        WalkCase{"DailyStepPastLastDay", "005,D,###,12289999,12319999", {{9999, 12, 28}}}),
    CaseName<WalkCase>);

// Texts that only damaged data can hold: each must end at the first
// NextDate, with no date and without reading outside the text.
INSTANTIATE_TEST_SUITE_P(
    Damaged, WalkTest,
    testing::Values(WalkCase{"UnknownKind", "001,X,###,01302003,02102003", {}},
                    WalkCase{"LowerCaseKind", "001,d,###,01302003,02102003", {}},
                    WalkCase{"OneCharacter", "x", {}},
                    WalkCase{"OneBlank", " ", {}},
                    WalkCase{"TruncatedMonthly", "001,M,###,10,01152003,1231200", {}},
                    WalkCase{"TruncatedWeekly", "002,W,#1###5#,01012003,0131200", {}},
                    WalkCase{"ListShorterThanCount", "005,R,0101200302012003", {}},
                    WalkCase{"ListDateNotDigits", "002,R,01012003020I2003", {}},
                    WalkCase{"IntervalNotDigits", "0a1,D,###,01302003,02102003", {}},
                    WalkCase{"IntervalBlanks", "  1,D,###,01302003,02102003", {}},
                    WalkCase{"IntervalSign", "-01,D,###,01302003,02102003", {}},
                    WalkCase{"YearlyIntervalZero", "000,Y,###,02,28,2003,2005", {}},
                    WalkCase{"MonthlyIntervalZero", "000,M,###,10,01152003,12312003", {}},
                    WalkCase{"WeeklyIntervalZero", "000,W,#1###5#,01012003,01312003", {}},
                    WalkCase{"DailyIntervalZero", "000,D,###,01302003,02102003", {}},
                    WalkCase{"YearlyMonth13", "001,Y,###,13,01,2003,2005", {}},
                    WalkCase{"Yearly29February", "001,Y,###,02,29,2003,2005", {}},
                    WalkCase{"Yearly31April", "001,Y,###,04,31,2003,2005", {}},
                    WalkCase{"YearlyFirstYear99", "001,Y,###,01,01,0099,2005", {}},
                    WalkCase{"YearlyOrdinalZero", "001,Y,D,0,08,05,2003,2004", {}},
                    WalkCase{"YearlyOrdinalSix", "001,Y,D,6,08,05,2003,2004", {}},
                    WalkCase{"YearlyDayKindSeven", "001,Y,D,1,07,05,2003,2004", {}},
                    WalkCase{"MonthlyDayKindEleven", "001,M,D,1,11,01012004,03312004", {}},
                    WalkCase{"MonthlyDay29", "001,M,###,29,01012004,03312004", {}},
                    WalkCase{"MonthlyDayZero", "001,M,###,00,01012004,03312004", {}},
                    WalkCase{"DailyNoSuchFrom", "001,D,###,02302003,03102003", {}},
                    WalkCase{"DailyToMonthZero", "001,D,###,01302003,00102003", {}}),
    CaseName<WalkCase>);

// The word none, an empty text and blanks all count as no rule, so the walk is over before the
// first NextDate.
TEST(RecurrenceModuleTest, NoRuleEndsBeforeFirstDate) {
  for (const std::string rule : {"none", "", "  "}) {
    CRecurrenceModule module;
    module.SetRule(rule);
    EXPECT_TRUE(module.IsEnd()) << '"' << rule << '"';
  }
}

// After two dates, 30 January and 2 February, setting the same text again must restart at 30
// January rather than go on to 5 February.
TEST(RecurrenceModuleTest, NewRuleRestartsTheWalk) {
  const std::string rule = "003,D,###,01302003,02102003";
  CRecurrenceModule module;
  module.SetRule(rule);
  module.NextDate();
  module.NextDate();
  module.SetRule(rule);
  EXPECT_FALSE(module.IsEnd());
  EXPECT_EQ(module.NextDate(), CQmDate(2003, 1, 30));
}

// A module given no rule behaves as one already at its end.
TEST(RecurrenceModuleTest, UnconstructedRuleIsAtEnd) {
  CRecurrenceModule module;
  EXPECT_TRUE(module.IsEnd());
  EXPECT_FALSE(module.NextDate().has_value());
}

// One NthDayOfMonth query. dayKind 0 to 6 picks a day of the week from Sunday, 8 any day, 9 a
// weekday and 10 a weekend day; ordinal 5 means the last; day 0 is the answer when there is no
// such day.
struct NthDayCase {
  const char* name;
  int year;
  int month;
  int ordinal;
  int dayKind;
  int day;
};

void PrintTo(const NthDayCase& c, std::ostream* out) {
  *out << c.year << '-' << c.month << " ordinal " << c.ordinal << " kind " << c.dayKind;
}

class NthDayOfMonthTest : public testing::TestWithParam<NthDayCase> {};

TEST_P(NthDayOfMonthTest, FindsDay) {
  const NthDayCase& c = GetParam();
  // NthDayOfMonth is static, so the table needs no rule or module.
  EXPECT_EQ(CRecurrenceModule::NthDayOfMonth(c.year, c.month, c.ordinal, c.dayKind), c.day);
}

// In February 2003 the weekend days are the 1st, 2nd, 8th and 9th, so the fourth is the 9th; its
// Saturdays are 1, 8, 15 and 22, so last and fourth both give 22. March 2003 begins on a Saturday,
// so its first weekday is the 3rd.
INSTANTIATE_TEST_SUITE_P(
    Table, NthDayOfMonthTest,
    testing::Values(NthDayCase{"FirstDay", 2003, 3, 1, 8, 1},
                    NthDayCase{"LastDayLeapFebruary", 2004, 2, 5, 8, 29},
                    NthDayCase{"FirstWeekdayAfterWeekend", 2003, 3, 1, 9, 3},
                    NthDayCase{"LastWeekdayNotFifth", 2003, 5, 5, 9, 30},
                    NthDayCase{"FourthWeekendDay", 2003, 2, 4, 10, 9},
                    NthDayCase{"LastSundayOfFive", 2003, 3, 5, 0, 30},
                    NthDayCase{"LastSaturdayOfFour", 2003, 2, 5, 6, 22},
                    NthDayCase{"FourthSaturday", 2003, 2, 4, 6, 22},
                    NthDayCase{"NoDayKindSeven", 2003, 2, 1, 7, 0},
                    NthDayCase{"NoOrdinalSix", 2003, 3, 6, 8, 0}),
    CaseName<NthDayCase>);

}  // namespace
