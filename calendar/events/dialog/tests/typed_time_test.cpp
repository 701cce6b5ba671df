/*
 * Runs a table of typed start times through ReadTypedTime, each with the clock hour that picks am
 * or pm when the text names neither.
 */
#include <gtest/gtest.h>

#include "calendar/events/dialog/typed_time.h"

namespace {

struct TypedCase {
  const char* typed;
  int clockHour;
  const char* shown;
};

// Lets a failing case print as its typed text, clock hour and expected result.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << '"' << c.typed << "\" at " << c.clockHour << ":00 -> \"" << c.shown << '"'; }

class TypedTimeTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTimeTest, ReadsAsTheUserMeantOrFallsBackToAllDay) {
  EXPECT_EQ(ReadTypedTime(GetParam().typed, GetParam().clockHour), GetParam().shown) << GetParam().typed;
}

// Traces: "45" is over 12 and ends in 5, so it reads as 4:50. "96" ends above 5 and falls back.
// "1330" has hour 13 and "1260" has minute 60. "  0930  " loses its blanks and leading zero, reads
// as 930, and is pm at hour 15. In "7pa" the p comes first, so it is pm.
INSTANTIATE_TEST_SUITE_P(Table, TypedTimeTest,
                         ::testing::Values(TypedCase{"930p", 10, "9:30 pm"}, TypedCase{"1245am", 15, "12:45 am"},
                                           TypedCase{"45", 10, "4:50 am"}, TypedCase{"45", 15, "4:50 pm"},
                                           TypedCase{"7", 15, "7:00 pm"}, TypedCase{"7", 10, "7:00 am"},
                                           TypedCase{"7", 12, "7:00 pm"}, TypedCase{"12", 10, "12:00 am"},
                                           TypedCase{"1330", 10, " all day"}, TypedCase{"1260", 10, " all day"},
                                           TypedCase{"96", 10, " all day"}, TypedCase{"noon", 10, " all day"},
                                           TypedCase{"0", 10, " all day"}, TypedCase{"", 10, " all day"},
                                           TypedCase{"12345", 10, " all day"}, TypedCase{"975", 10, " all day"},
                                           TypedCase{"  0930  ", 15, "9:30 pm"}, TypedCase{"9:30 PM", 10, "9:30 pm"},
                                           TypedCase{"7pa", 10, "7:00 pm"}, TypedCase{"7ap", 15, "7:00 am"},
                                           TypedCase{"12:30 am", 15, "12:30 am"}));

}  // namespace
