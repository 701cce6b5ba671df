/*
 * Checks how typed time text is read into the twelve-hour form the calendar shows, given the hour
 * on the clock, or refused. Each TypedCase runs once through ReadTypedTime, and a null shown means
 * no value may be read.
 */
#include <gtest/gtest.h>

#include "calendar/events/typed_time.h"

namespace {

// shown is null where the text cannot be read.
struct TypedCase {
  const char* typed;
  int clockHour;
  const char* shown;
};

// Prints the case as typed text, clock hour and expected result, so a failing parameter is
// readable in the test output.
void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << '"' << c.typed << "\" at " << c.clockHour << ":00 -> " << (c.shown ? c.shown : "(not read)");
}

class TypedTimeTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTimeTest, ReadsAsTheUserMeantOrNotAtAll) {
  const std::optional<std::string> read = ReadTypedTime(GetParam().typed, GetParam().clockHour);
  if (GetParam().shown == nullptr) {
    // The streamed message is built only when the expectation fails, that is when a value was
    // read, so *read is then valid.
    EXPECT_FALSE(read.has_value()) << *read;
  } else {
    EXPECT_EQ(read.value_or("(not read)"), GetParam().shown);
  }
}

// Without am or pm the clock picks the half of day: "7" at 10 gives 7:00 am, at 12 or 15 gives
// 7:00 pm. Two digits read as hour and tens of minutes, so "45" gives 4:50. Of two letters the
// first wins: "7pa" gives pm even at 10.
INSTANTIATE_TEST_SUITE_P(TwelveHourClock, TypedTimeTest,
                         ::testing::Values(TypedCase{"930p", 10, "9:30 pm"}, TypedCase{"1245am", 15, "12:45 am"},
                                           TypedCase{"45", 10, "4:50 am"}, TypedCase{"45", 15, "4:50 pm"},
                                           TypedCase{"7", 15, "7:00 pm"}, TypedCase{"7", 10, "7:00 am"},
                                           TypedCase{"7", 12, "7:00 pm"}, TypedCase{"12", 10, "12:00 am"},
                                           TypedCase{"  0930  ", 15, "9:30 pm"}, TypedCase{"9:30 PM", 10, "9:30 pm"},
                                           TypedCase{"9:30", 15, "9:30 pm"}, TypedCase{"12:00", 10, "12:00 am"},
                                           TypedCase{"7pa", 10, "7:00 pm"}, TypedCase{"7ap", 15, "7:00 am"},
                                           TypedCase{"12:30 am", 15, "12:30 am"}));

// An hour of 13 to 23, or of 0, fixes the half of day whatever the clock says: "1330" gives 1:30
// pm, "0030" gives 12:30 am.
INSTANTIATE_TEST_SUITE_P(TwentyFourHourClockAndWords, TypedTimeTest,
                         ::testing::Values(TypedCase{"14:00", 10, "2:00 pm"}, TypedCase{"1400", 10, "2:00 pm"},
                                           TypedCase{"1330", 10, "1:30 pm"}, TypedCase{"13:00", 10, "1:00 pm"},
                                           TypedCase{"23:59", 10, "11:59 pm"}, TypedCase{"2359", 15, "11:59 pm"},
                                           TypedCase{"0:30", 15, "12:30 am"}, TypedCase{"00:30", 15, "12:30 am"},
                                           TypedCase{"0030", 15, "12:30 am"}, TypedCase{"0:00", 15, "12:00 am"},
                                           TypedCase{"noon", 10, "12:00 pm"}, TypedCase{" Noon ", 15, "12:00 pm"},
                                           TypedCase{"midnight", 15, "12:00 am"}));

INSTANTIATE_TEST_SUITE_P(AllDay, TypedTimeTest,
                         ::testing::Values(TypedCase{"", 10, " all day"}, TypedCase{"   ", 10, " all day"},
                                           TypedCase{" all day", 10, " all day"},
                                           TypedCase{"All Day", 15, " all day"}));

// An hour above 23, minutes above 59, five digits, a bare zero or a word other than noon and
// midnight is not read at all.
INSTANTIATE_TEST_SUITE_P(NotATime, TypedTimeTest,
                         ::testing::Values(TypedCase{"96", 10, nullptr}, TypedCase{"0", 10, nullptr},
                                           TypedCase{"1260", 10, nullptr}, TypedCase{"12345", 10, nullptr},
                                           TypedCase{"975", 10, nullptr}, TypedCase{"24:00", 10, nullptr},
                                           TypedCase{"13:60", 10, nullptr}, TypedCase{"lunch", 10, nullptr},
                                           TypedCase{"00", 10, nullptr}));

}  // namespace
