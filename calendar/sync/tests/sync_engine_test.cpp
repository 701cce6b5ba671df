// The sync against the private CalDAV server: each rule from both sides,
// what the calendar cannot hold, interruptions and two calendars on one
// collection. Both sides are checked after each sync, the server through the
// tests' own requests.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <random>

#include "calendar/caldav/caldav_error.h"
#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"
#include "calendar/sync/sync_state.h"
#include "platform/clock/clock.h"
#include "platform/odbc/database_error.h"
#include "platform/testing/killed_child.h"
#include "calendar/sync/tests/sync_fixture.h"

namespace {

using Set = std::multiset<std::string>;

enum class Change { None, Edit, Delete };

struct RuleCase {
  const char* name;
  Change here;
  Change there;
  Set expected;
};

const RuleCase kRules[] = {
    {"Unchanged", Change::None, Change::None, {"Dentist"}},
    {"ChangedHere", Change::Edit, Change::None, {"Dentist here"}},
    {"ChangedThere", Change::None, Change::Edit, {"Dentist there"}},
    {"DeletedHere", Change::Delete, Change::None, {}},
    {"DeletedThere", Change::None, Change::Delete, {}},
    {"ChangedOnBoth", Change::Edit, Change::Edit,
     {"Dentist there", "Dentist here (conflict, kept from this calendar)"}},
    {"ChangedHereDeletedThere", Change::Edit, Change::Delete, {"Dentist here"}},
    {"DeletedHereChangedThere", Change::Delete, Change::Edit, {"Dentist there"}},
    {"DeletedOnBoth", Change::Delete, Change::Delete, {}},
};

void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.name; }

class SyncRules : public SyncFixture, public ::testing::WithParamInterface<std::tuple<Engine, RuleCase>> {
 protected:
  void SetUp() override { Open(std::get<0>(GetParam())); }
};

// An event made here reaches the server; then each side changes it or not,
// and after one sync both hold the same, and a second sync finds nothing
// to do.
TEST_P(SyncRules, BothSidesEndEqual) {
  const RuleCase& rule = std::get<1>(GetParam());
  here_->Add("Dentist", 2026, 3, 10);
  EXPECT_EQ(here_->Sync().createdThere, 1);
  ASSERT_EQ(ServerSubjects(), Set{"Dentist"});
  const std::string href = here_->HrefOf("Dentist");

  if (rule.here == Change::Edit) here_->Rename("Dentist", "Dentist here");
  if (rule.here == Change::Delete) here_->Delete("Dentist");
  if (rule.there == Change::Edit) RenameThere(href, "Dentist", "Dentist there");
  if (rule.there == Change::Delete) DeleteThere(href);

  const CSyncReport report = here_->Sync();
  EXPECT_EQ(here_->Subjects(), rule.expected) << report.Text();
  EXPECT_EQ(ServerSubjects(), rule.expected);
  EXPECT_EQ(report.conflicts, rule.here == Change::Edit && rule.there == Change::Edit ? 1 : 0);
  EXPECT_EQ(here_->StoredCount(), here_->Rows());

  const CSyncReport again = here_->Sync();
  EXPECT_EQ(again.Text(), CSyncReport().Text());
  EXPECT_EQ(here_->Subjects(), rule.expected);
  EXPECT_EQ(ServerSubjects(), rule.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, SyncRules, ::testing::Combine(Engines(), ::testing::ValuesIn(kRules)),
                         [](const auto& param) {
                           return std::string(EngineName(std::get<0>(param.param))) + std::get<1>(param.param).name;
                         });

class SyncTest : public SyncFixture {
 protected:
  void SetUp() override { Open(Engine::SQLite); }
};

// Another client's event comes here; a change here goes back into the same
// resource, keeping what the calendar does not hold.
TEST_F(SyncTest, AnotherClientsEventComesAndGoesBackChanged) {
  const std::string href = collection_ + "other-1.ics";
  Put(href, Resource("BEGIN:VEVENT\r\nUID:other-1@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                     "DTSTART:20260310T140000\r\nDTEND:20260310T150000\r\nSUMMARY:Review\r\n"
                     "LOCATION:Room 4\r\nEND:VEVENT\r\n"));
  EXPECT_EQ(here_->Sync().createdHere, 1);
  EXPECT_EQ(here_->Subjects(), Set{"Review"});
  here_->Rename("Review", "Review moved");
  EXPECT_EQ(here_->Sync().updatedThere, 1);
  const std::string data = ServerData(href);
  EXPECT_NE(data.find("SUMMARY:Review moved"), std::string::npos) << data;
  EXPECT_NE(data.find("LOCATION:Room 4"), std::string::npos) << data;
  EXPECT_EQ(ServerSubjects(), Set{"Review moved"});
}

// The token a sync keeps is from after its own writes, whatever they were:
// nothing has changed since it. A server that answers by comparing the
// collection then and now would otherwise hide another client's deletion
// of an event made after the token.
TEST_F(SyncTest, TheTokenKeptComesAfterTheSyncsOwnWrites) {
  CSyncState state(here_->Set().GetConnection());
  const auto changedSince = [&] {
    const caldav::SyncChanges since = here_->Client().SyncCollection(collection_, state.SyncToken());
    return since.changed.size() + since.removed.size();
  };
  here_->Add("Dentist", 2026, 3, 10);
  EXPECT_EQ(here_->Sync().createdThere, 1);
  EXPECT_EQ(changedSince(), 0u) << "after a creation";
  here_->Rename("Dentist", "Dentist moved");
  EXPECT_EQ(here_->Sync().updatedThere, 1);
  EXPECT_EQ(changedSince(), 0u) << "after an update";
  here_->Delete("Dentist moved");
  EXPECT_EQ(here_->Sync().deletedThere, 1);
  EXPECT_EQ(changedSince(), 0u) << "after a deletion";
}

// A weekly series without an end from another client shows years ahead;
// a new subject here leaves the server's rule as it was.
TEST_F(SyncTest, ASeriesWithoutAnEndKeepsItsRuleWhenEditedHere) {
  const std::string href = collection_ + "weekly.ics";
  Put(href, Resource("BEGIN:VEVENT\r\nUID:weekly@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                     "DTSTART:20260105T090000\r\nDURATION:PT30M\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
                     "SUMMARY:Standup\r\nEND:VEVENT\r\n"));
  here_->Sync();
  const std::vector<GatheredEvent> events = here_->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_GE(events[0].event.dates.back().GetYear(), 2030);
  here_->Rename("Standup", "Standup (new room)");
  EXPECT_EQ(here_->Sync().updatedThere, 1);
  const std::string data = ServerData(href);
  EXPECT_NE(data.find("RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"), std::string::npos) << data;
  EXPECT_NE(data.find("SUMMARY:Standup (new room)"), std::string::npos) << data;
  EXPECT_EQ(ServerSubjects(), Set{"Standup (new room)"});
}

// A daily series without an end whose stored dates run out moves its
// window on at the next sync; the server's resource stays as it was, and an
// edit here still keeps its start and rule.
TEST_F(SyncTest, ASeriesWithoutAnEndMovesItsWindowOn) {
  const std::string href = collection_ + "daily.ics";
  const std::string etag = Put(href, Resource("BEGIN:VEVENT\r\nUID:daily@example.org\r\nDTSTAMP:20240101T000000Z\r\n"
                                              "DTSTART:20240101T080000\r\nRRULE:FREQ=DAILY\r\n"
                                              "SUMMARY:Pills\r\nEND:VEVENT\r\n"));
  here_->Sync();
  const CQmDate firstLast = here_->Events().at(0).event.dates.back();
  EXPECT_EQ(here_->Sync().Text(), CSyncReport().Text());
  const std::vector<GatheredEvent> events = here_->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_LT(firstLast, events[0].event.dates.back());
  EXPECT_GE(events[0].event.dates.back().GetYear(), platform::CurrentClock().LocalNow().year + 1);
  EXPECT_EQ(here_->StoredCount(), here_->Rows());

  here_->Rename("Pills", "Pills twice");
  EXPECT_EQ(here_->Sync().updatedThere, 1);
  const std::string data = ServerData(href);
  EXPECT_NE(data.find("DTSTART:20240101T080000\r\n"), std::string::npos) << data;
  EXPECT_NE(data.find("RRULE:FREQ=DAILY\r\n"), std::string::npos) << data;
  EXPECT_NE(data.find("SUMMARY:Pills twice"), std::string::npos) << data;
  EXPECT_EQ(here_->Sync().Text(), CSyncReport().Text());
  (void)etag;
}

// A resource the calendar stores as several events stays as the server has
// it: not written back, not copied; a local change to one of its events is
// kept beside the server's next version as a conflict copy.
TEST_F(SyncTest, AResourceOfSeveralEventsIsReadOnlyHere) {
  const std::string href = collection_ + "changed-occurrence.ics";
  const std::string master = "BEGIN:VEVENT\r\nUID:course@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                             "DTSTART:20260302T180000\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
                             "SUMMARY:Course\r\nEND:VEVENT\r\n";
  const std::string moved = "BEGIN:VEVENT\r\nUID:course@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                            "RECURRENCE-ID:20260309T180000\r\nDTSTART:20260310T180000\r\nDURATION:PT1H\r\n"
                            "SUMMARY:Course (moved)\r\nEND:VEVENT\r\n";
  const std::string etag = Put(href, Resource(master + moved));
  const CSyncReport first = here_->Sync();
  ASSERT_EQ(first.lines.size(), 1u) << first.Text();
  EXPECT_EQ(first.lines[0].outcome, SyncReportLine::Outcome::ReadOnly);
  const Set stored = here_->Subjects();
  EXPECT_GE(stored.size(), 2u);
  EXPECT_EQ(stored.count("Course (moved)"), 1u);

  here_->Rename("Course (moved)", "Course (moved again)");
  here_->Rename("Course", "Course early");
  const CSyncReport second = here_->Sync();
  EXPECT_EQ(second.updatedThere + second.createdThere + second.deletedThere, 0) << second.Text();
  EXPECT_EQ(ServerSubjects(), (Set{"Course", "Course (moved)"}));

  // The server's next version replaces the events; the local change stays beside it.
  const std::size_t at = master.find("SUMMARY:Course");
  Put(href, Resource(std::string(master).replace(at, 14, "SUMMARY:Evening course") + moved));
  const CSyncReport third = here_->Sync();
  EXPECT_EQ(third.conflicts, 2) << third.Text();
  const Set expectedHere = here_->Subjects();
  EXPECT_EQ(expectedHere.count("Course (moved again) (conflict, kept from this calendar)"), 1u);
  EXPECT_EQ(expectedHere.count("Course early (conflict, kept from this calendar)"), 1u);
  EXPECT_EQ(expectedHere.count("Course (moved)"), 1u);
  EXPECT_EQ(expectedHere.count("Course (moved again)"), 0u);
  EXPECT_EQ(ServerSubjects(),
            (Set{"Evening course", "Course (moved)", "Course (moved again) (conflict, kept from this calendar)",
                 "Course early (conflict, kept from this calendar)"}));
  EXPECT_EQ(here_->StoredCount(), here_->Rows());
  (void)etag;
}

// Reminders that come leave the event's list: no edit for the server.
TEST_F(SyncTest, AReminderThatComesIsNoChange) {
  here_->Add("Flight", 2026, 5, 1);
  here_->Set().GetConnection().Execute("UPDATE Appointment SET ReminderString = '01h15m'");
  here_->Sync();
  const std::string href = here_->HrefOf("Flight");
  const std::string before = ServerData(href);
  here_->Set().GetConnection().Execute("UPDATE Appointment SET ReminderString = '15m'");
  const CSyncReport report = here_->Sync();
  EXPECT_EQ(report.updatedThere, 0) << report.Text();
  EXPECT_EQ(ServerData(href), before);
}

// A creation that reached the server before the sync that made it could
// agree on it is met again by its href: the same event is agreed, a later
// change written into it; no copy either way.
TEST_F(SyncTest, ACreationRepeatedAfterAnInterruptionMeetsTheFirst) {
  for (const std::string subject : {"Same", "Changed since"}) {
    const std::string stamp = here_->Add(subject, 2026, 9, 1);
    ExportedEvent sent = here_->Events().back().event;
    for (const GatheredEvent& event : here_->Events()) {
      if (event.stamp == stamp) sent = event.event;
    }
    sent.subject = "Same";
    IcalComponent calendar(NewVcalendar());
    icalcomponent_add_component(calendar.get(), VeventOf(sent, IcalNow()));
    Put(caldav::ResourceHref(collection_, UidOfStamp(stamp)), IcalText(calendar.get()));
  }
  const CSyncReport report = here_->Sync();
  EXPECT_EQ(report.createdThere + report.createdHere, 0) << report.Text();
  EXPECT_EQ(report.updatedThere, 1) << report.Text();
  EXPECT_EQ(ServerSubjects(), (Set{"Same", "Changed since"}));
  EXPECT_EQ(here_->Subjects(), (Set{"Same", "Changed since"}));
}

// The same event on both sides before their first sync is agreed, not
// copied to the other side.
TEST_F(SyncTest, TheSameEventOnBothSidesIsNotCopied) {
  here_->Add("Dentist", 2026, 3, 10);
  Put(collection_ + "dentist.ics", Resource("BEGIN:VEVENT\r\nUID:dentist@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                                            "DTSTART:20260310T090000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"));
  const CSyncReport report = here_->Sync();
  EXPECT_EQ(report.createdHere + report.createdThere, 0) << report.Text();
  EXPECT_EQ(here_->Subjects(), Set{"Dentist"});
  EXPECT_EQ(ServerSubjects(), Set{"Dentist"});
  here_->Rename("Dentist", "Dentist, later");
  here_->Sync();
  EXPECT_EQ(ServerSubjects(), Set{"Dentist, later"});
}

// Events of a holiday set or a subscription are not the user's to share.
TEST_F(SyncTest, HolidaySetsStayHere) {
  here_->Add("New Year", 2027, 1, 1, "Holidays.hol");
  here_->Add("Party", 2027, 1, 1);
  here_->Sync();
  EXPECT_EQ(ServerSubjects(), Set{"Party"});
  EXPECT_EQ(here_->Subjects(), (Set{"New Year", "Party"}));
}

// The window stays live while the sync waits for the server: an event the
// user saves or deletes then is never overwritten by what the sync read
// before; the next sync compares the two.
TEST_F(SyncTest, AnEventSavedHereWhileTheSyncWaitsIsNotOverwritten) {
  struct Case {
    const char* name;
    Change here;
    Change there;
    Set afterSync;
    Set afterNext;
  };
  const Case cases[] = {
      {"EditedHereWhileTheServersChangeIsFetched", Change::Edit, Change::Edit, {"Dentist here"},
       {"Dentist there", "Dentist here (conflict, kept from this calendar)"}},
      {"DeletedHereWhileTheServersChangeIsFetched", Change::Delete, Change::Edit, {}, {"Dentist there"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& subject : here_->Subjects()) here_->Delete(subject);
    here_->Sync();
    here_->Add("Dentist", 2026, 3, 10);
    here_->Sync();
    const std::string href = here_->HrefOf("Dentist");
    RenameThere(href, "Dentist", "Dentist there");
    // The sync asks what changed, then fetches it: the user acts while the
    // fetch is on its way.
    const int fetching = here_->Client().RequestsSent() + 2;
    bool acted = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (acted || here_->Client().RequestsSent() != fetching) return;
      acted = true;
      if (c.here == Change::Edit) here_->Rename("Dentist", "Dentist here");
      if (c.here == Change::Delete) here_->Delete("Dentist");
    });
    user.start(0);
    here_->Sync();
    user.stop();
    ASSERT_TRUE(acted);
    EXPECT_EQ(here_->Subjects(), c.afterSync);
    here_->Sync();
    EXPECT_EQ(here_->Subjects(), c.afterNext);
    EXPECT_EQ(ServerSubjects(), c.afterNext);
    EXPECT_EQ(here_->StoredCount(), here_->Rows());
  }
}

// A row the store refuses ends the sync with the error for its caller to
// report: no message box pops up behind the user's back, and the next sync
// stores the event.
TEST_F(SyncTest, ARefusedRowEndsTheSyncWithoutAMessageBox) {
  Put(collection_ + "refused.ics", Resource("BEGIN:VEVENT\r\nUID:refused@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                                             "DTSTART:20260310T090000\r\nSUMMARY:Refused\r\nEND:VEVENT\r\n"));
  platform::odbc::Connection& connection = here_->Set().GetConnection();
  // An integer overflow: an error of the engine, not a constraint.
  connection.Execute(
      "CREATE TRIGGER \"Refuse\" BEFORE INSERT ON \"Appointment\" WHEN NEW.\"Subject\" = 'Refused' "
      "BEGIN SELECT abs(-9223372036854775807 - 1); END");
  EXPECT_THROW(here_->Sync(), platform::odbc::DatabaseError);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(here_->Subjects(), Set{});
  connection.Execute("DROP TRIGGER \"Refuse\"");
  EXPECT_EQ(here_->Sync().createdHere, 1);
  EXPECT_EQ(here_->Subjects(), Set{"Refused"});
}

// A sync cut off at any moment, then run to its end: both sides equal, no
// copy on either.
TEST_F(SyncTest, AnInterruptedSyncResumedLeavesNoCopies) {
  for (int k = 0; k < 6; ++k) here_->Add("Here " + std::to_string(k), 2026, 4, 1 + k);
  for (int k = 0; k < 6; ++k) {
    const std::string uid = "there-" + std::to_string(k);
    Put(collection_ + uid + ".ics",
        Resource("BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:2026050" +
                 std::to_string(1 + k) + "T100000\r\nSUMMARY:There " + std::to_string(k) + "\r\nEND:VEVENT\r\n"));
  }
  for (const int delay : {0, 5, 15, 40}) {
    QTimer::singleShot(delay, [this] { here_->Client().Cancel(); });
    try {
      here_->Sync();
    } catch (const caldav::CaldavError& error) {
      EXPECT_EQ(error.Kind(), caldav::ErrorKind::Cancelled) << error.what();
    }
    here_->Reconnect();
  }
  here_->Sync();
  EXPECT_EQ(here_->Subjects().size(), 12u);
  EXPECT_EQ(here_->Subjects(), ServerSubjects());
  EXPECT_EQ(here_->StoredCount(), here_->Rows());
}

// Syncs killed at random moments while both sides change, then one run to
// the end: both sides hold the same events, none twice, and the stored
// count is the rows. TAVLO_SYNC_KILLS sets how many kills (a few here;
// scripts/sync-kill-stress runs more).
TEST_F(SyncTest, SyncsKilledAtRandomMomentsLeaveNoCopies) {
  const char* kills = std::getenv("TAVLO_SYNC_KILLS");
  const int rounds = kills != nullptr ? std::atoi(kills) : 3;
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, 250);
  Set expected;
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const std::string name = std::to_string(round) + "-" + std::to_string(k);
      here_->Add("Here " + name, 2026, 7, 1 + (round * 2 + k) % 28);
      const std::string uid = "there-" + name;
      Put(collection_ + uid + ".ics",
          Resource("BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260801T100000\r\n"
                   "SUMMARY:There " + name + "\r\nEND:VEVENT\r\n"));
      expected.insert({"Here " + name, "There " + name});
    }
    const int afterMs = delay(random);
    SCOPED_TRACE("killed after " + std::to_string(afterMs) + " ms");
    ASSERT_TRUE(RunAndKill({TAVLO_SYNC_CHILD, collection_}, afterMs));
  }
  here_->Sync();
  EXPECT_EQ(here_->Subjects(), expected);
  EXPECT_EQ(ServerSubjects(), expected);
  EXPECT_EQ(here_->StoredCount(), here_->Rows());
  EXPECT_EQ(here_->Sync().Text(), CSyncReport().Text());
}

// Two calendars on one collection see each other's events and changes; the
// other one lists the collection, as for a server without sync-collection.
TEST_F(SyncTest, TwoCalendarsShareACollection) {
  SyncedCalendar other(Engine::SQLite, server_, collection_, true);
  here_->Add("Mine", 2026, 6, 1);
  other.Add("Yours", 2026, 6, 2);
  here_->Sync();
  other.Sync();
  here_->Sync();
  EXPECT_EQ(here_->Subjects(), (Set{"Mine", "Yours"}));
  EXPECT_EQ(other.Subjects(), (Set{"Mine", "Yours"}));
  other.Rename("Mine", "Mine, moved by you");
  here_->Delete("Yours");
  other.Sync();
  here_->Sync();
  other.Sync();
  EXPECT_EQ(here_->Subjects(), Set{"Mine, moved by you"});
  EXPECT_EQ(other.Subjects(), Set{"Mine, moved by you"});
  EXPECT_EQ(ServerSubjects(), Set{"Mine, moved by you"});
}

}  // namespace
