// The registry list of holiday sets and removing a set's rows.
#include <gtest/gtest.h>

#include "calendar/backup/holiday_sets.h"
#include "calendar/backup/tests/transfer_fixture.h"
#include "calendar/store/tests/engine_sql.h"
#include "platform/registry/registry.h"

namespace {

namespace reg = platform::registry;
using HolidayListTest = TransferTest;

// Stores each name and file as a string value under kHolidaysKey in the LocalMachine root; later
// calls add to the values earlier calls stored.
void Register(const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, file] : values) reg::SetString(reg::Root::LocalMachine, kHolidaysKey, name, file);
}

TEST_F(HolidayListTest, MissingKeyListsNothing) {
  const HolidaySetList list = ReadHolidaySetList();
  EXPECT_TRUE(list.names.empty());
  EXPECT_FALSE(list.truncated);
}

// Reading starts at the value "1" and stops at the first missing number, so "3" is left out until
// "2" exists; each name is its file without ".bak".
TEST_F(HolidayListTest, ValuesFromOneOnUntilTheFirstGap) {
  Register({{"1", "USA Holidays.bak"}, {"3", "Third.bak"}});
  EXPECT_EQ(ReadHolidaySetList().names, (std::vector<std::string>{"USA Holidays"}));
  Register({{"2", "A much longer name than the first one.bak"}});
  EXPECT_EQ(ReadHolidaySetList().names,
            (std::vector<std::string>{"USA Holidays", "A much longer name than the first one", "Third"}));
}

// The menu's numbers hold 499 sets; the same stop, shown on a short list.
TEST_F(HolidayListTest, AtTheLimitTheListStops) {
  EXPECT_EQ(kMaxHolidaySets, 499);
  for (int k = 1; k <= 4; ++k) Register({{std::to_string(k), "Set " + std::to_string(k) + ".bak"}});
  // With a limit of 3 and four sets registered, three names come back and truncated is set; with a
  // limit of 4 all fit and it stays false.
  HolidaySetList list = ReadHolidaySetList(3);
  EXPECT_EQ(list.names, (std::vector<std::string>{"Set 1", "Set 2", "Set 3"}));
  EXPECT_TRUE(list.truncated);
  list = ReadHolidaySetList(4);
  EXPECT_EQ(list.names.size(), 4u);
  EXPECT_FALSE(list.truncated);
}

TEST(HolidaySetNames, EveryDotBakGoesCaseSensitively) {
  EXPECT_EQ(HolidaySetName("USA Holidays.bak"), "USA Holidays");
  // Each ".bak" is removed in one pass, case-sensitively: ".ba.bakk" loses its inner ".bak" and
  // leaves ".bak", which is not removed again.
  EXPECT_EQ(HolidaySetName("My.bak days.BAK.bak"), "My days.BAK");
  EXPECT_EQ(HolidaySetName(".ba.bakk"), ".bak");
  EXPECT_EQ(HolidaySetName("No extension"), "No extension");
  EXPECT_EQ(HolidaySetFile("/opt/TavloCalendar", "USA Holidays"), "/opt/TavloCalendar/Holidays/USA Holidays.bak");
}

using RemoveSetTest = EngineTransferTest;

// Three holiday rows for the year, each tagged in holidaysFile, the column RemoveHolidaySet goes
// by.
std::vector<BackupRow> SetRows(const std::string& set, int year) {
  std::vector<BackupRow> rows = {RowOn(year, 1, 1, "New Year's Day"), RowOn(year, 7, 4, "Independence Day"),
                                 RowOn(year, 12, 25, "Christmas Day")};
  for (BackupRow& row : rows) row.holidaysFile = set;
  return rows;
}

TEST_P(RemoveSetTest, TakesEveryRowOfTheSetAlsoEditedOnesAndLowersTheCountWithThem) {
  std::vector<BackupRow> rows = SetRows("O'Brien's days", 2003);
  // Edited subject and text still leave the row in the set, because removal goes by holidaysFile.
  rows[1].subject = "Independence Day, edited";
  rows[1].text = "picnic";
  const std::vector<BackupRow> others = SetRows("Other days", 2004);
  const BackupRow own = RowOn(2003, 3, 3, "My own");
  Seed(rows);
  Seed(others);
  Seed({own});

  EXPECT_TRUE(transfer_->RemoveHolidaySet("O'Brien's days"));
  std::vector<BackupRow> left = others;
  left.push_back(own);
  std::vector<BackupRow> stored = Rows();
  EXPECT_EQ(stored.size(), left.size());
  for (const BackupRow& row : stored) EXPECT_NE(row.holidaysFile, "O'Brien's days");
  // Four rows remain: the other set's three and the own row.
  EXPECT_EQ(StoredCount(), 4);
  EXPECT_EQ(settings_->m_EventCount, 4);
  // Range 200, one position per removed row (1, 2, 3), then 100 at the end.
  EXPECT_EQ(progress_.ranges, (std::vector<int>{200}));
  EXPECT_EQ(progress_.positions, (std::vector<int>{1, 2, 3, 100}));
  EXPECT_EQ(progress_.closed, 1);
}

// A reminder scan and a marks refresh that timers run inside the pump do
// not end the removal early: every row of the set goes, in one commit.
TEST_P(RemoveSetTest, TimerWorkInThePumpLeavesNoRowOfTheSet) {
  std::vector<BackupRow> rows;
  // Ten years of three rows gives the 30 removed rows that LastCounts reports.
  for (int year = 2003; year < 2013; ++year) {
    for (const BackupRow& row : SetRows("USA Holidays", year)) rows.push_back(row);
  }
  rows[4].reminder = 1;
  rows[4].reminderString = "01d";
  Seed(rows);
  Seed({RowOn(2003, 3, 3, "My own")});
  // Timer work on the shared set, run from each progress pump as if timers fired during the
  // removal.
  TimerWork work(*set_, 2003);
  progress_.onPump = [&work] { work.Run(); };

  EXPECT_TRUE(transfer_->RemoveHolidaySet("USA Holidays"));
  EXPECT_GE(work.runs, 30);
  EXPECT_EQ(work.errors, std::vector<std::string>{});
  EXPECT_EQ(Rows(), (std::vector<BackupRow>{RowOn(2003, 3, 3, "My own")}));
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(transfer_->LastCounts().rows, 30);
}

TEST_P(RemoveSetTest, CancelLeavesEveryRowOfTheSet) {
  Seed(SetRows("USA Holidays", 2003));
  const std::vector<BackupRow> before = Rows();
  // Cancelling at the second pump returns false and restores the rows already removed.
  progress_.CancelAtPump(2);
  EXPECT_FALSE(transfer_->RemoveHolidaySet("USA Holidays"));
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), 3);
}

TEST_P(RemoveSetTest, EmptyNameOrAbsentSetRemovesNothing) {
  Seed(SetRows("USA Holidays", 2003));
  // An empty name fails before any progress dialog opens; an absent set succeeds with nothing
  // removed.
  EXPECT_FALSE(transfer_->RemoveHolidaySet(""));
  EXPECT_EQ(progress_.opened, 0);
  EXPECT_TRUE(transfer_->RemoveHolidaySet("Nobody's"));
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(StoredCount(), 3);
}

TEST_P(RemoveSetTest, DatabaseErrorRollsTheRemovalBack) {
  Seed(SetRows("USA Holidays", 2003));
  // The database refuses deleting the Christmas Day row, the third of the set, so the two rows
  // deleted before it must come back.
  RefuseChanges(engine_, "Boom", "BEFORE DELETE", "Appointment", "OLD.Subject = 'Christmas Day'");
  EXPECT_FALSE(transfer_->RemoveHolidaySet("USA Holidays"));
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text.rfind("SQL error: ", 0), 0u);
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(StoredCount(), 3);
}

// Each RemoveSetTest runs once per engine from Engines(), named by EngineTestName.
INSTANTIATE_TEST_SUITE_P(Engines, RemoveSetTest, Engines(), EngineTestName);

}  // namespace
