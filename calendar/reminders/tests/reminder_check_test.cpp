// The check of one row and the dropping of passed day codes, without a
// database.
#include "calendar/reminders/reminder_check.h"

#include <gtest/gtest.h>

// Lets gtest print a decision in failure messages; the store and the timer appear only when the
// decision has them.
void PrintTo(const ReminderDecision& d, std::ostream* os) {
  *os << "shows " << d.shows;
  if (d.store) *os << ", store (" << d.store->flag << ", \"" << d.store->list << "\")";
  if (d.timerDelayMs) *os << ", timer " << *d.timerDelayMs << " ms";
}

namespace {

// Milliseconds, the unit of the time left passed to CheckReminder and SplitTimeLeft.
constexpr long long kMinuteMs = 60 * 1000;
constexpr long long kHourMs = 60 * kMinuteMs;
constexpr long long kDayMs = 24 * kHourMs;

// One row of the day-code table: the code list, the whole days left and the list expected back.
struct DropCase {
  const char* name;
  std::string list;
  long long days;
  std::string left;
};

// Only the row's name, which also names the generated test.
void PrintTo(const DropCase& row, std::ostream* os) { *os << row.name; }

class DropPassed : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropPassed, KeepsOnlyCodesStillAhead) {
  EXPECT_EQ(DropPassedDayCodes(GetParam().list, GetParam().days), GetParam().left);
}

// The rows show that only a leading run of passed codes goes: at 50 days, "60d90d" loses 60d but
// keeps the 90d behind it.
INSTANTIATE_TEST_SUITE_P(
    Reminders, DropPassed,
    ::testing::Values(DropCase{"NoWholeDayLeftDropsEverything", "01d08h05m", 0, ""},
                      DropCase{"EmptyListStaysEmpty", "", 10, ""},
                      DropCase{"BeyondNinetyDaysNothingGoes", "90d60d", 91, "90d60d"},
                      DropCase{"FortyFiveDaysKeepsThirty", "90d60d30d", 45, "30d"},
                      DropCase{"NinetyIsAlwaysDropped", "90d07d", 89, "07d"},
                      DropCase{"TwoDaysDropsSevenAndTwo", "07d02d01d15m", 2, "01d15m"},
                      DropCase{"OneDayDropsEveryDayCode", "30d07d02d01d08h", 1, "08h"},
                      DropCase{"OnlyCodesAtTheFrontGo", "60d90d", 50, "90d"}),
    [](const ::testing::TestParamInfo<DropCase>& row) { return row.param.name; });

TEST(SplitTimeLeft, DaysAreTruncatedHoursAndMinutesRoundedToTheSecond) {
  // Days are truncated before the rest rounds, so 23:59:59.6 keeps 0 days and its hours wrap to 0.
  const TimeLeft almostADay = SplitTimeLeft(kDayMs - 400);
  EXPECT_EQ(almostADay.days, 0);
  EXPECT_EQ(almostADay.hours, 0);  // 24:00:00 after rounding
  EXPECT_EQ(almostADay.minutes, 0);
  // 3 days 4:59:59.5 rounds the half second up, carrying into 5 hours and 0 minutes.
  const TimeLeft t = SplitTimeLeft(3 * kDayMs + 4 * kHourMs + 59 * kMinuteMs + 59500);
  EXPECT_EQ(t.days, 3);
  EXPECT_EQ(t.hours, 5);
  EXPECT_EQ(t.minutes, 0);
}

// Where each hour and minute code turns from waiting to a timer to firing.
struct StepCase {
  const char* name;
  std::string list;
  // Time left before the event, in milliseconds.
  long long leftMs;
  ReminderDecision decision;
};

void PrintTo(const StepCase& row, std::ostream* os) { *os << row.name; }

class HourAndMinuteCodes : public ::testing::TestWithParam<StepCase> {};

// Needs ReminderDecision to compare whole, so shows, store and timer must all match.
TEST_P(HourAndMinuteCodes, WaitGetATimerOrFire) { EXPECT_EQ(CheckReminder(GetParam().list, GetParam().leftMs), GetParam().decision); }

// A decision that shows `shows` reminders and stores flag and list, with no timer.
ReminderDecision Stored(int shows, int flag, std::string list) { return {shows, ReminderDecision::Store{flag, std::move(list)}, {}}; }
// A decision that only starts a timer: nothing is shown and nothing is stored.
ReminderDecision Timer(long long ms) { return {0, {}, ms}; }

// A timer's delay is the time left minus the code's lead: 08h at 9 h 59 min waits 119 min, and
// 01h30m at 40 min fires 01h, then times 30m for 10 min.
INSTANTIATE_TEST_SUITE_P(
    Reminders, HourAndMinuteCodes,
    ::testing::Values(
        StepCase{"EightHoursWaitsAtTenHours", "08h", 10 * kHourMs, Stored(0, 1, "08h")},
        StepCase{"EightHoursTimerAtNineHoursFiftyNine", "08h", 9 * kHourMs + 59 * kMinuteMs, Timer(119 * kMinuteMs)},
        StepCase{"EightHoursTimerAtEightHoursTwo", "08h", 8 * kHourMs + 2 * kMinuteMs, Timer(2 * kMinuteMs)},
        StepCase{"EightHoursFiresAMinuteLate", "08h", 8 * kHourMs + kMinuteMs, Stored(1, 0, "")},
        StepCase{"OneHourFiresInsideTheHour", "01h", 40 * kMinuteMs, Stored(1, 0, "")},
        StepCase{"OneHourFiresThenTheHalfHourGetsATimer", "01h30m", 40 * kMinuteMs,
                 {1, ReminderDecision::Store{1, "30m"}, 10 * kMinuteMs}},
        StepCase{"ThirtyMinutesTimerAtThirtyOne", "30m", 31 * kMinuteMs, Timer(kMinuteMs)},
        StepCase{"ThirtyMinutesWaitsAtThreeHours", "30m", 3 * kHourMs, Stored(0, 1, "30m")},
        StepCase{"FiveMinutesWaitsAtTwoHours", "05m", 2 * kHourMs, Stored(0, 1, "05m")},
        StepCase{"ThreeCodesFireInOnePass", "01h30m15m05m", 10 * kMinuteMs, {3, ReminderDecision::Store{1, "05m"}, 5 * kMinuteMs}},
        StepCase{"HourCodesWaitWhileADayIsLeft", "08h", kDayMs + kHourMs, Stored(0, 1, "08h")},
        StepCase{"AListThatIsNoCodeIsKept", "xyz", 3 * kHourMs, Stored(0, 1, "xyz")},
        StepCase{"TheTimerDropsTheFractionOfASecond", "05m", 5 * kMinuteMs + 61500, Timer(61000)}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return row.param.name; });

}  // namespace
