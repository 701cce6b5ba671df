// Counting a rule's dates as the dialogs do before they accept a rule.
#include "calendar/recurrence/rule_span.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The count limit the dialogs pass when they check a rule.
constexpr int kDialogLimit = 1000;

TEST(RuleSpanTest, CountsFirstAndLast) {
  const RuleSpan span = SpanOfRule("003,Y,###,07,04,2003,2010", kDialogLimit);
  EXPECT_EQ(span.count, 3);
  EXPECT_EQ(span.first, CQmDate(2003, 7, 4));
  EXPECT_EQ(span.last, CQmDate(2009, 7, 4));
}

// With a limit, counting stops at limit plus one, which is enough to refuse; without one, all 1096
// are counted, and every other day, 548, stays under the limit.
TEST(RuleSpanTest, StopsJustPastTheLimit) {
  // Three years of days: 1096 dates.
  EXPECT_EQ(SpanOfRule("001,D,###,01012003,12312005", kDialogLimit).count, kDialogLimit + 1);
  EXPECT_EQ(SpanOfRule("001,D,###,01012003,12312005").count, 1096);
  EXPECT_EQ(SpanOfRule("002,D,###,01012003,12312005", kDialogLimit).count, 548);
}

// No rule, a weekly rule with no weekday and an unknown kind all count zero, with neither first
// nor last set.
TEST(RuleSpanTest, NoDateAtAll) {
  for (const std::string rule : {"none", "001,W,#######,01012003,02142003", "001,X,###,01302003,02102003"}) {
    const RuleSpan span = SpanOfRule(rule, kDialogLimit);
    EXPECT_EQ(span.count, 0) << rule;
    EXPECT_FALSE(span.first.has_value()) << rule;
    EXPECT_FALSE(span.last.has_value()) << rule;
  }
}

}  // namespace
