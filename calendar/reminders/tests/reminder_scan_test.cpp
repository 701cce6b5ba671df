// The scan on the real driver: what is shown, stored, timed and written.
#include <ctime>

#include "calendar/reminders/tests/scan_fixture.h"
#include "calendar/store/tests/engine_sql.h"
#include "platform/odbc/record_set.h"
#include "platform/testing/scoped_env.h"

namespace {

constexpr long long kMinute = 60;
constexpr long long kHour = 60 * kMinute;
constexpr long long kDay = 24 * kHour;

struct ScanCase {
  const char* name;
  std::string list;
  long long secondsAhead;  // event moment minus now
  int shows;
  Watched after;  // reminder, list, writes
  std::optional<int> timerMs;
};

void PrintTo(const ScanCase& row, std::ostream* os) { *os << row.name; }

class ScanOneRow : public ScanFixture, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanOneRow, ShowsStoresAndTimesAsTheListSays) {
  const ScanCase& c = GetParam();
  AddWatched("Event", c.list, c.secondsAhead);
  scan_->ScanReminders();
  EXPECT_EQ(host_.shown.size(), static_cast<std::size_t>(c.shows));
  EXPECT_EQ(Read("Event"), c.after);
  if (c.timerMs) {
    ASSERT_EQ(host_.timers.size(), 1u);
    EXPECT_EQ(host_.timers[0], std::make_pair(21, *c.timerMs));
  } else {
    EXPECT_TRUE(host_.timers.empty());
  }
  EXPECT_TRUE(host_.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reminders, ScanOneRow,
    ::testing::Values(
        ScanCase{"EmptyListIsClearedWithoutAMessage", "", 2 * kDay, 0, {0, "", 1}, {}},
        ScanCase{"PassedEventIsShownOnceAndItsListDropped", "01d15m", -kHour, 1, {0, "", 1}, {}},
        ScanCase{"DayCodesThatPassedGoWithOneMessage", "90d60d30d", 45 * kDay, 1, {1, "30d", 1}, {}},
        ScanCase{"SevenDaysAndHalfAnHourIsDue", "07d", 7 * kDay + 30 * kMinute, 1, {1, "", 1}, {}},
        ScanCase{"SevenDaysAndAnHourIsNotDueAndNotWritten", "07d", 7 * kDay + kHour, 0, {1, "07d", 0}, {}},
        ScanCase{"OneDayAtTenHoursDropsTheHourCode", "01d08h", 10 * kHour, 1, {1, "", 1}, {}},
        ScanCase{"OneDayAtADayAndTwentyMinutesKeepsTheHourCode", "01d08h", kDay + 20 * kMinute, 1, {1, "08h", 1}, {}},
        ScanCase{"EightHoursAtEightAndAHalfSetsATimerAndWritesNothing", "08h04h", 8 * kHour + 30 * kMinute, 0,
                 {1, "08h04h", 0}, 30 * 60 * 1000},
        ScanCase{"EightAndFourHoursAtThreeHoursFireTogether", "08h04h", 3 * kHour, 2, {0, "", 1}, {}},
        ScanCase{"FiveMinutesAtAnHourAndTwentySetsATimer", "05m", kHour + 20 * kMinute, 0, {1, "05m", 0},
                 75 * 60 * 1000},
        // Written back as it stands: the record set writes no unchanged column.
        ScanCase{"FiveMinutesAtTwoHoursAndTwentyStaysUnchanged", "05m", 2 * kHour + 20 * kMinute, 0,
                 {1, "05m", 0}, {}},
        ScanCase{"NinetyDaysAheadFortyMinutesLaterIsDue", "90d", 90 * kDay + 40 * kMinute, 1, {1, "", 1}, {}},
        ScanCase{"NinetyOneDaysAheadIsNotSelected", "90d", 91 * kDay, 0, {1, "90d", 0}, {}},
        // A code that fired before a timer was set is consumed at once, so
        // that the timer's scan does not show it again.
        ScanCase{"EightHoursFiredBeforeTheFourHourTimerIsStored", "08h04h", 5 * kHour + 30 * kMinute, 1,
                 {1, "04h", 1}, 90 * 60 * 1000}),
    [](const ::testing::TestParamInfo<ScanCase>& row) { return row.param.name; });

class ReminderScan : public EngineScanFixture {};

TEST_P(ReminderScan, TheTimersScanShowsTheCodeAndKeepsTheNext) {
  AddWatched("Meeting", "08h04h", 8 * kHour + 30 * kMinute);
  scan_->ScanReminders();
  ASSERT_EQ(host_.timers.size(), 1u);
  clock_.AdvanceMilliseconds(host_.timers[0].second + 250);  // a little late
  scan_->ScanReminders();
  ASSERT_EQ(host_.shown.size(), 1u);
  EXPECT_EQ(host_.shown[0], (DueReminder{2025, 6, 18, "6:30 pm", "Meeting"}));
  EXPECT_EQ(Read("Meeting"), (Watched{1, "04h", 1}));
  EXPECT_EQ(host_.timers.size(), 1u);
}

TEST_P(ReminderScan, TimerIdsCountUpAndAreNeverReused) {
  AddWatched("First", "05m", kHour);
  AddWatched("Second", "15m", 2 * kHour);
  scan_->ScanReminders();
  scan_->ScanReminders();
  ASSERT_EQ(host_.timers.size(), 4u);
  EXPECT_EQ(host_.timers[0], std::make_pair(21, 55 * 60 * 1000));
  EXPECT_EQ(host_.timers[1], std::make_pair(22, 105 * 60 * 1000));
  EXPECT_EQ(host_.timers[2].first, 23);
  EXPECT_EQ(host_.timers[3].first, 24);
  EXPECT_EQ(scan_->TimerCounter(), 24);
}

TEST_P(ReminderScan, RowsAreVisitedInDateAndTimeOrder) {
  AddWatched("Later", "01d", 2 * kHour);
  AddWatched("Passed", "05m", -2 * kDay);
  AddWatched("Sooner", "01d", kHour);
  scan_->ScanReminders();
  ASSERT_EQ(host_.shown.size(), 3u);
  EXPECT_EQ(host_.shown[0].subject, "Passed");
  EXPECT_EQ(host_.shown[1].subject, "Sooner");
  EXPECT_EQ(host_.shown[2].subject, "Later");
}

TEST_P(ReminderScan, AllDayEventsCountFromTheStartOfTheirDay) {
  AddAt("Holiday", "", {2025, 6, 19, 0, 0});
  // Set the list on a row stored as all day: [Euro Time] "0000", "----".
  Execute("UPDATE Appointment SET \"USA Time\" = '----', ReminderString = '01d' WHERE Subject = 'Holiday'");
  scan_->ScanReminders();
  ASSERT_EQ(host_.shown.size(), 1u);  // 14 hours before midnight: one day is due
  EXPECT_EQ(host_.shown[0].usaTime, "----");
}

TEST_P(ReminderScan, AFailedRowShowsTheSqlErrorAndTheOthersAreStillHandled) {
  AddWatched("Before", "01d", kHour);
  AddWatched("Broken", "01d", 2 * kHour);
  AddWatched("After", "01d", 3 * kHour);
  RefuseChanges(engine_, "RefuseBroken", "BEFORE UPDATE", "Appointment", "NEW.Subject = 'Broken'");
  scan_->ScanReminders();
  EXPECT_EQ(host_.shown.size(), 3u);
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(host_.errors[0].rfind("SQL error: ", 0), 0u);
  EXPECT_NE(host_.errors[0].find(kRefusedText), std::string::npos) << host_.errors[0];
  EXPECT_EQ(Read("Before"), (Watched{1, "", 1}));
  EXPECT_EQ(Read("Broken"), (Watched{1, "01d", 0}));
  EXPECT_EQ(Read("After"), (Watched{1, "", 1}));
}

// Another connection sees none of the scan's writes until the scan ends.
TEST_P(ReminderScan, WritesEveryRowInOneTransaction) {
  AddWatched("First", "01d", kHour);
  AddWatched("Second", "01d", 2 * kHour);
  std::vector<std::string> seenMidScan;
  host_.onShow = [&] {
    if (host_.shown.size() == 2) seenMidScan.push_back(Read("First").list);
  };
  scan_->ScanReminders();
  EXPECT_EQ(seenMidScan, (std::vector<std::string>{"01d"}));
  EXPECT_EQ(Read("First"), (Watched{1, "", 1}));
  EXPECT_EQ(Read("Second"), (Watched{1, "", 1}));
}

TEST_P(ReminderScan, ASetInAnotherWritersTransactionIsLeftAloneAndTriedAgain) {
  AddWatched("Event", "01d", kHour);
  set_->EventsOfDay(2025, 6, 18, "");
  set_->BeginTrans();
  scan_->ScanReminders();
  EXPECT_TRUE(host_.shown.empty());
  EXPECT_EQ(set_->m_strFilter, CCalendarSet::EventsOfDayFilter(2025, 6, 18));
  ASSERT_EQ(host_.timers.size(), 1u);
  EXPECT_EQ(host_.timers[0], std::make_pair(21, CReminderScan::kBusyRetryMs));
  set_->CommitTrans();
  scan_->ScanReminders();
  EXPECT_EQ(host_.shown.size(), 1u);
}

TEST_P(ReminderScan, AScanAskedForWhileOneRunsWaitsForItsTimer) {
  AddWatched("First", "01d", kHour);
  AddWatched("Second", "01d", 2 * kHour);
  host_.onShow = [&] {
    if (host_.shown.size() == 1) scan_->ScanReminders();
  };
  scan_->ScanReminders();
  EXPECT_EQ(host_.shown.size(), 2u);
  ASSERT_EQ(host_.timers.size(), 1u);
  EXPECT_EQ(host_.timers[0].second, CReminderScan::kBusyRetryMs);
  EXPECT_TRUE(host_.errors.empty());
}

TEST_P(ReminderScan, ARestartDoesNotShowConsumedRemindersAgain) {
  AddWatched("Missed", "02d01d", -3 * kHour);
  AddWatched("Soon", "07d", 3 * kDay);
  scan_->ScanReminders();
  EXPECT_EQ(host_.shown.size(), 2u);
  CCalendarSet again;
  RecordingHost secondHost;
  CReminderScan second(again, secondHost);
  second.ScanReminders();
  EXPECT_TRUE(secondHost.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReminderScan, Engines(), EngineTestName);

// Event moments are local wall-clock times; the time left is real elapsed
// time through the local zone, so a change of the clocks between now and
// the event moves no reminder by an hour.
struct DaylightCase {
  const char* name;
  platform::DateTime nowUtc;
  platform::DateTime eventLocal;
  std::string list;
  int timerMs;
};

void PrintTo(const DaylightCase& row, std::ostream* os) { *os << row.name; }

class DaylightSaving : public ScanFixture, public ::testing::WithParamInterface<DaylightCase> {};

TEST_P(DaylightSaving, TimersAimAtTheRealMoment) {
  const DaylightCase& c = GetParam();
  platform_testing::ScopedEnv tz("TZ", "Europe/Berlin");
  tzset();
  platform::FixedClock zoned(c.nowUtc, platform::FixedClock::LocalZone{});
  platform::ScopedClock scope(zoned);
  AddAt("Event", c.list, c.eventLocal);
  scan_->ScanReminders();
  ASSERT_EQ(host_.timers.size(), 1u);
  EXPECT_EQ(host_.timers[0].second, c.timerMs);
}

INSTANTIATE_TEST_SUITE_P(
    Reminders, DaylightSaving,
    ::testing::Values(
        // 01:30 CET; 04:00 CEST is two and a half hours away on the wall,
        // an hour and a half in fact: the hour code is due in 30 minutes.
        DaylightCase{"SpringForward", {2025, 3, 30, 0, 30}, {2025, 3, 30, 4, 0}, "01h", 30 * 60 * 1000},
        // 01:30 CEST; 03:00 CET is an hour and a half on the wall, two and a
        // half hours in fact: the half-hour code is due in two hours.
        DaylightCase{"FallBack", {2025, 10, 25, 23, 30}, {2025, 10, 26, 3, 0}, "30m", 2 * 60 * 60 * 1000}),
    [](const ::testing::TestParamInfo<DaylightCase>& row) { return row.param.name; });

}  // namespace
