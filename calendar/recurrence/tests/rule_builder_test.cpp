// The rule texts the recurrence dialog writes from its panels: forms,
// refusals with their messages and fields, counting and the rewritten range.
#include "calendar/recurrence/rule_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a refusal into text instead of throwing, so an unexpected refusal shows its message in the
// EXPECT_EQ failure.
std::string RuleOf(const RuleBuild& build) {
  const std::string* rule = std::get_if<std::string>(&build);
  return rule ? *rule : "refused: " + std::get<RuleRefusal>(build).message;
}

struct Refused {
  std::string message;
  RuleField field;
};

// ASSERT_NE returns only from this helper, so a case that builds a rule instead is reported with
// that rule and the caller's loop goes on to the next case.
void ExpectRefused(const RuleBuild& build, const Refused& expected, const std::string& name) {
  const RuleRefusal* refusal = std::get_if<RuleRefusal>(&build);
  ASSERT_NE(refusal, nullptr) << name << " gave " << std::get<std::string>(build);
  EXPECT_EQ(refusal->message, expected.message) << name;
  EXPECT_EQ(refusal->field, expected.field) << name;
}

// Fixed sets the fixed-day flag and leaves ordinal 1 and day kind 8 in place; Numbered clears the
// flag and sets day 0.
constexpr PanelMonthDay Fixed(int day) { return {true, day, 1, 8}; }
constexpr PanelMonthDay Numbered(int ordinal, int dayKind) { return {false, 0, ordinal, dayKind}; }

// The limit message runs over two lines, and the tests match it exactly.
const std::string kTooMany =
    "Event recurs more than 1000 times. Maximum recurrence value is 1000.\nPlease decrease recurrence range.";
const std::string kNone = "Event recurs 0 times. Please increase recurrence range.";

// Year rules end on the last year the interval reaches: every third year from 2003 to 2010 yields
// 2003, 2006 and 2009, so 2009 is written. Exactly 1000 years, 9000 to 9999, is still accepted.
TEST(RuleBuilderTest, YearlyRulesOverTheYearsTheyYield) {
  struct Case {
    const char* name;
    YearPanelValues values;
    std::string rule;
  };
  const Case cases[] = {
      {"seven years from the event", {1, 7, Fixed(4), 2003, 2009}, "001,Y,###,07,04,2003,2009"},
      {"every third year ends in 2009", {3, 7, Fixed(4), 2003, 2010}, "003,Y,###,07,04,2003,2009"},
      {"28 February", {1, 2, Fixed(28), 2003, 2005}, "001,Y,###,02,28,2003,2005"},
      {"last weekday of May", {1, 5, Numbered(5, 9), 2003, 2004}, "001,Y,D,5,09,05,2003,2004"},
      {"one year", {999, 12, Fixed(31), 9999, 9999}, "999,Y,###,12,31,9999,9999"},
      {"1000 years at the limit", {1, 1, Fixed(1), 9000, 9999}, "001,Y,###,01,01,9000,9999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleOf(BuildYearlyRule(c.values)), c.rule) << c.name;
  }
}

// The first failing check is reported: day 0 with year 99 names the day. The day limit follows the
// month, 28 for February even in 2004, and the to-year message names the from year as its lower
// bound.
TEST(RuleBuilderTest, YearlyRefusalsInTheirOrder) {
  struct Case {
    const char* name;
    YearPanelValues values;
    Refused refused;
  };
  const Case cases[] = {
      {"31 April", {1, 4, Fixed(31), 2003, 2009},
       {"Day number, for selected month, must be between 1 and 30. Please reenter.", RuleField::Day}},
      {"29 February", {1, 2, Fixed(29), 2004, 2008},
       {"Day number, for selected month, must be between 1 and 28. Please reenter.", RuleField::Day}},
      {"day 0 before a bad year", {1, 1, Fixed(0), 99, 0},
       {"Day number, for selected month, must be between 1 and 31. Please reenter.", RuleField::Day}},
      {"from year 99", {1, 1, Fixed(1), 99, 2003},
       {"'From year' must be between 100 and 9999. Please reenter.", RuleField::FromYear}},
      {"to year below from year", {1, 1, Fixed(1), 2005, 2004},
       {"'To year' must be between 2005 and 9999. Please reenter.", RuleField::ToYear}},
      {"no interval", {0, 1, Fixed(1), 2003, 2004},
       {"Minimum year recurrence value is 1. Please reenter.", RuleField::Interval}},
      {"1001 years", {1, 1, Fixed(1), 8999, 9999}, {kTooMany, RuleField::ToYear}},
  };
  for (const Case& c : cases) {
    ExpectRefused(BuildYearlyRule(c.values), c.refused, c.name);
  }
}

// With the fixed flag off, the day 31 is neither checked nor written; ordinal 1 and day kind 1
// appear as D,1,01.
TEST(RuleBuilderTest, NumberedYearlyRuleIgnoresTheDayField) {
  EXPECT_EQ(RuleOf(BuildYearlyRule({1, 2, {false, 31, 1, 1}, 2003, 2003})), "001,Y,D,1,01,02,2003,2003");
}

// From and to are rewritten to the first and last dates yielded: day 10 from 15 January to 31
// December becomes 10 February to 10 December, and every second day over 1096 days, offsets 0 to
// 1094, ends on 30 December 2005.
TEST(RuleBuilderTest, RangedRulesStartAndEndOnDatesTheyYield) {
  struct Case {
    const char* name;
    RuleBuild build;
    std::string rule;
  };
  const Case cases[] = {
      {"monthly day 10 from 15 January",
       BuildMonthlyRule({1, Fixed(10), {2003, 1, 15}, {2003, 12, 31}}), "001,M,###,10,02102003,12102003"},
      {"first Monday, 6 January before from",
       BuildMonthlyRule({1, Numbered(1, 1), {2003, 1, 15}, {2003, 4, 30}}), "001,M,D,1,01,02032003,04072003"},
      {"weekly Monday and Friday every 2 weeks",
       BuildWeeklyRule({2, {false, true, false, false, false, true, false}, {2003, 1, 1}, {2003, 1, 31}}),
       "002,W,#1###5#,01032003,01312003"},
      {"daily every 2 days over three years",
       BuildDailyRule({2, {2003, 1, 1}, {2005, 12, 31}}), "002,D,###,01012003,12302005"},
      {"daily every 3 days", BuildDailyRule({3, {2003, 1, 30}, {2003, 2, 10}}), "003,D,###,01302003,02082003"},
      {"daily on 31 December 9999", BuildDailyRule({1, {9999, 12, 31}, {9999, 12, 31}}),
       "001,D,###,12319999,12319999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleOf(c.build), c.rule) << c.name;
  }
}

// Monthly fixed days stop at 28 whatever the month, and the interval is checked before the day. A
// range that yields no date is refused on the to date, and so are 1096 daily dates, for passing
// 1000.
TEST(RuleBuilderTest, RangedRuleRefusals) {
  struct Case {
    const char* name;
    RuleBuild build;
    Refused refused;
  };
  const Case cases[] = {
      {"monthly day 31", BuildMonthlyRule({1, Fixed(31), {2003, 1, 1}, {2003, 12, 31}}),
       {"Day number must be between 1 and 28. Please reenter.", RuleField::Day}},
      {"monthly interval before day", BuildMonthlyRule({0, Fixed(31), {2003, 1, 1}, {2003, 12, 31}}),
       {"Minimum month recurrence value is 1. Please reenter.", RuleField::Interval}},
      {"monthly day before from", BuildMonthlyRule({1, Fixed(10), {2003, 1, 15}, {2003, 2, 9}}),
       {kNone, RuleField::ToDate}},
      {"weekly interval", BuildWeeklyRule({0, {true}, {2003, 1, 1}, {2003, 1, 31}}),
       {"Minimum week recurrence value is 1. Please reenter.", RuleField::Interval}},
      {"weekly without weekday", BuildWeeklyRule({1, {}, {2003, 1, 1}, {2003, 12, 31}}), {kNone, RuleField::ToDate}},
      {"daily interval", BuildDailyRule({0, {2003, 1, 1}, {2003, 1, 31}}),
       {"Minimum day recurrence value is 1. Please reenter.", RuleField::Interval}},
      {"daily 1096 dates", BuildDailyRule({1, {2003, 1, 1}, {2005, 12, 31}}), {kTooMany, RuleField::ToDate}},
  };
  for (const Case& c : cases) {
    ExpectRefused(c.build, c.refused, c.name);
  }
}

// Dates are written sorted, each as MMDDYYYY after a count of three. A duplicate is refused at the
// later position, slot 4, which the refusal also carries as a number.
TEST(RuleBuilderTest, ListRulesAreSortedAndUnique) {
  EXPECT_EQ(RuleOf(BuildListRule({{{2005, 3, 1}, {2003, 12, 24}, {2004, 2, 29}}})),
            "003,R,122420030229200403012005");

  const RuleBuild duplicate = BuildListRule({{{2003, 1, 1}, {2004, 1, 1}, {2005, 1, 1}, {2004, 1, 1}}});
  ExpectRefused(duplicate, {"Date #4 is not unique. Please reenter.", RuleField::DateSlot}, "duplicate");
  EXPECT_EQ(std::get<RuleRefusal>(duplicate).slot, 4);
}

}  // namespace
