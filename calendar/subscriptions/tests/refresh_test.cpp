// The refresh and the removal of subscriptions on both engines, the file
// served over HTTP by a local server: a refresh puts the file's events in
// place of the last copy in one transaction, a failure keeps the last copy
// and records why, and a removal takes away that subscription's events only.
#include <gtest/gtest.h>

#include <ctime>

#include "calendar/backup/tests/backup_testing.h"
#include "calendar/store/subscription_mark.h"
#include "calendar/store/tests/engine_sql.h"
#include "calendar/subscriptions/tests/subscription_fixture.h"

namespace {

const std::string kFirstCopy = CalendarText(TimedEvent("a", "Kick-off", 3, 2) + TimedEvent("b", "Review", 3, 9));
const std::string kSecondCopy = CalendarText(TimedEvent("b", "Review moved", 3, 10) + TimedEvent("c", "Retro", 3, 20));

// The user's own event and a holiday set's beside the subscriptions.
class RefreshFixture : public SubscriptionFixture {
 protected:
  void OpenWithOtherEvents(Engine engine) {
    Open(engine);
    if (IsSkipped() || HasFatalFailure()) return;
    BackupRow holiday = RowOn(2026, 3, 17, "St. Patrick's Day");
    holiday.holidaysFile = "USA Holidays";
    holiday.stamp = "2003-01-01-10-00-00-000002";
    AddRows(*set_, {RowOn(2026, 3, 2, "Dentist"), holiday});
    set_->AddToEventCount(2);
    settings_->FollowEventCount(2);
  }

  int StoredCount() const {
    CLogonSet fresh;
    fresh.Open();
    return fresh.m_EventCount;
  }

  int RowCount() { return static_cast<int>(StoredRows(*set_).size()); }
};

class RefreshTest : public RefreshFixture, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override { OpenWithOtherEvents(GetParam()); }
};

TEST_P(RefreshTest, ReplacesTheLastCopyAndLeavesOtherEvents) {
  Subscription team = Subscribe("Team", "team.ics", kFirstCopy);
  EXPECT_EQ(refresh_->Refresh(team).outcome, CSubscriptionRefresh::Outcome::Stored);
  EXPECT_EQ(SubjectsOf(SubscriptionMark("Team")), (std::vector<std::string>{"Kick-off", "Review"}));

  server_->Put("team.ics", kSecondCopy);
  clock_.Set(platform::DateTime{2026, 1, 1, 17, 30, 0, 0, 4});
  const CSubscriptionRefresh::Result result = refresh_->Refresh(team);
  EXPECT_EQ(result.outcome, CSubscriptionRefresh::Outcome::Stored);
  EXPECT_EQ(result.events, 2);
  EXPECT_EQ(SubjectsOf(SubscriptionMark("Team")), (std::vector<std::string>{"Retro", "Review moved"}));
  EXPECT_EQ(SubjectsOf(""), std::vector<std::string>{"Dentist"});
  EXPECT_EQ(SubjectsOf("USA Holidays"), std::vector<std::string>{"St. Patrick's Day"});
  EXPECT_EQ(StoredCount(), RowCount());
  const Subscription stored = *FindSubscription("Team");
  EXPECT_EQ(stored.lastRefresh, "2026-01-01 17:30:00");
  EXPECT_EQ(stored.lastError, "");
  EXPECT_TRUE(boxes_.Calls().empty());
}

struct FailureCase {
  std::string name;
  std::string error;  // a part of the recorded error
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kFailures[] = {
    {"FileGone", "The server did not give the calendar (HTTP 404)."},
    {"NotICalendar", "The address does not give a valid iCalendar file"},
    {"ServerStopped", "The server could not be reached."},
    {"StoreFails", "The calendar could not store the events; the last copy is kept."},
};

class FailureTest : public RefreshFixture, public ::testing::WithParamInterface<std::tuple<Engine, FailureCase>> {
 protected:
  void SetUp() override { OpenWithOtherEvents(std::get<0>(GetParam())); }
};

TEST_P(FailureTest, KeepsTheLastCopyAndRecordsWhy) {
  const FailureCase& c = std::get<1>(GetParam());
  Subscription team = Subscribe("Team", "team.ics", kFirstCopy);
  ASSERT_EQ(refresh_->Refresh(team).outcome, CSubscriptionRefresh::Outcome::Stored);
  const std::vector<BackupRow> before = StoredRows(*set_);

  if (c.name == "FileGone") std::filesystem::remove(Published("team.ics"));
  if (c.name == "NotICalendar") server_->Put("team.ics", "<html><body>Moved</body></html>\n");
  if (c.name == "ServerStopped") server_->Stop();
  if (c.name == "StoreFails") {
    // The new copy's second event fails after its first was written and the
    // old copy deleted: the transaction takes all of it back.
    server_->Put("team.ics", kSecondCopy);
    RefuseChanges(engine_, "refuse_retro", "BEFORE INSERT", "Appointment", "NEW.Subject = 'Retro'");
  }
  clock_.Set(platform::DateTime{2026, 1, 1, 17, 30, 0, 0, 4});
  EXPECT_EQ(refresh_->Refresh(team).outcome, CSubscriptionRefresh::Outcome::Failed);

  EXPECT_EQ(StoredRows(*set_), before);
  EXPECT_EQ(StoredCount(), RowCount());
  const Subscription stored = *FindSubscription("Team");
  EXPECT_NE(stored.lastError.find(c.error), std::string::npos) << stored.lastError;
  EXPECT_EQ(stored.lastRefresh, "2026-01-01 12:00:00");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureTest, ::testing::Combine(Engines(), ::testing::ValuesIn(kFailures)),
                         [](const auto& param) {
                           return EngineName(std::get<0>(param.param)) + std::string("_") +
                                  std::get<1>(param.param).name;
                         });

TEST_P(RefreshTest, RemovalTakesOnlyItsEvents) {
  Subscription team = Subscribe("Team", "team.ics", kFirstCopy);
  Subscription club = Subscribe("Club", "club.ics", CalendarText(TimedEvent("k", "Training", 3, 4)));
  ASSERT_EQ(refresh_->Refresh(team).outcome, CSubscriptionRefresh::Outcome::Stored);
  ASSERT_EQ(refresh_->Refresh(club).outcome, CSubscriptionRefresh::Outcome::Stored);

  EXPECT_TRUE(refresh_->Remove("Team"));

  EXPECT_TRUE(SubjectsOf(SubscriptionMark("Team")).empty());
  EXPECT_EQ(SubjectsOf(SubscriptionMark("Club")), std::vector<std::string>{"Training"});
  EXPECT_EQ(SubjectsOf(""), std::vector<std::string>{"Dentist"});
  EXPECT_EQ(SubjectsOf("USA Holidays"), std::vector<std::string>{"St. Patrick's Day"});
  EXPECT_EQ(StoredCount(), RowCount());
  EXPECT_FALSE(FindSubscription("Team"));
  EXPECT_TRUE(FindSubscription("Club"));
}

TEST_P(RefreshTest, WaitsWhileATransactionIsOpen) {
  Subscription team = Subscribe("Team", "team.ics", kFirstCopy);
  set_->BeginTrans();
  EXPECT_EQ(refresh_->Refresh(team).outcome, CSubscriptionRefresh::Outcome::Busy);
  EXPECT_FALSE(refresh_->Remove("Team"));
  set_->Rollback();
  EXPECT_TRUE(SubjectsOf(SubscriptionMark("Team")).empty());
  EXPECT_EQ(FindSubscription("Team")->lastRefresh, "");
}

INSTANTIATE_TEST_SUITE_P(Engines, RefreshTest, Engines(), EngineTestName);

using SubscriptionNameTest = SubscriptionFixture;

TEST_F(SubscriptionNameTest, RefusesWhatTheRegistryOrTheListCannotHold) {
  Open(Engine::SQLite);
  ASSERT_FALSE(HasFatalFailure());
  Subscribe("Team [Berlin] = \"A\"", "team.ics", CalendarText(""));
  const std::optional<Subscription> stored = FindSubscription("Team [Berlin] = \"A\"");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->address, server_->Url("team.ics"));
  const std::vector<std::string> refused = {"", "   ", "a\\b", "a\tb", std::string(kMaxSubscriptionName + 1, 'x'),
                                            "team [berlin] = \"a\""};
  for (const std::string& name : refused) {
    EXPECT_NE(NameProblem(name), "") << name;
  }
  EXPECT_EQ(NameProblem("Club"), "");
}

TEST(SubscriptionAddressTest, WebcalMeansHttpsAndOtherSchemesAreRefused) {
  std::string problem;
  EXPECT_EQ(FetchAddress(" webcal://example.org/team.ics ", problem), "https://example.org/team.ics");
  EXPECT_EQ(FetchAddress("https://example.org/a.ics", problem), "https://example.org/a.ics");
  EXPECT_EQ(FetchAddress("ftp://example.org/a.ics", problem), "");
  EXPECT_NE(problem, "");
  EXPECT_EQ(FetchAddress("https://me:secret@example.org/a.ics", problem), "");
  EXPECT_EQ(FetchAddress("team.ics", problem), "");
}

// The last refresh is kept in UTC and shown in the machine's own zone.
TEST(SubscriptionRefreshTimeTest, IsShownInLocalTime) {
  const struct {
    const char* zone;
    const char* shown;
  } cases[] = {{"Europe/Berlin", "2026-07-01 00:30"}, {"America/New_York", "2026-06-30 18:30"}};
  for (const auto& c : cases) {
    platform_testing::ScopedEnv zone("TZ", c.zone);
    tzset();
    EXPECT_EQ(LocalRefreshTime("2026-06-30 22:30:00"), c.shown) << c.zone;
  }
  tzset();
  EXPECT_EQ(LocalRefreshTime("not a time"), "not a time");
}

TEST(SubscriptionDueTest, EveryFewHours) {
  Subscription s;
  EXPECT_TRUE(CSubscriptionRefresh::IsDue(s, {2026, 1, 1, 12, 0, 0, 0, 4}));
  s.lastRefresh = "2026-01-01 09:00:00";
  EXPECT_FALSE(CSubscriptionRefresh::IsDue(s, {2026, 1, 1, 12, 59, 59, 0, 4}));
  EXPECT_TRUE(CSubscriptionRefresh::IsDue(s, {2026, 1, 1, 13, 0, 0, 0, 4}));
  EXPECT_TRUE(CSubscriptionRefresh::IsDue(s, {2026, 1, 2, 1, 0, 0, 0, 4}));
}

}  // namespace
