// The agreed state in the calendar's own database, on either engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "calendar/sync/sync_state.h"
#include "platform/odbc/record_set.h"
#include "platform/ui/message_box.h"

namespace {

class SyncStateTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    OpenPrivateCalendar(GetParam(), calendar_);
    if (IsSkipped() || HasFatalFailure()) return;
    set_ = std::make_unique<CCalendarSet>();
    state_ = std::make_unique<CSyncState>(set_->GetConnection());
  }

  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CSyncState> state_;
};

// A calendar that never synced has no tables of it; preparing makes them,
// and again does nothing.
TEST_P(SyncStateTest, TablesAreMadeWhenFirstNeeded) {
  platform::odbc::Connection& connection = set_->GetConnection();
  EXPECT_FALSE(state_->Prepared());
  state_->Prepare();
  state_->Prepare();
  EXPECT_TRUE(state_->Prepared());
  EXPECT_TRUE(state_->Agreed().empty());
  EXPECT_EQ(state_->Collection(), "");
  EXPECT_FALSE(connection.HasTable("SyncEven"));
}

TEST_P(SyncStateTest, AgreedEventsAreKeptReplacedRestampedAndForgotten) {
  state_->Prepare();
  std::string vevent = "BEGIN:VEVENT\r\nSUMMARY:Caf\u00E9 \u65E5\u672C 'quoted' \"too\"\r\n";
  while (vevent.size() < 100000) vevent += "DESCRIPTION:long line of a long event\r\n";
  vevent += "END:VEVENT\r\n";
  state_->Agree({"s1", "/cal/a.ics", "\"e1\"", "d1"}, vevent);
  state_->Agree({"s2", "/cal/b.ics", "\"e1\"", "d1"}, "B");
  EXPECT_EQ(state_->AgreedVevent("s1"), vevent);
  EXPECT_EQ(state_->AgreedVevent("none"), std::nullopt);

  // The same stamp, and the same resource under another stamp, replace.
  state_->Agree({"s1", "/cal/a.ics", "\"e2\"", "d2"}, "A2");
  state_->Agree({"s3", "/cal/b.ics", "\"e3\"", "d3"}, "B3");
  state_->Restamp("s3", "s4");
  std::vector<AgreedItem> agreed = state_->Agreed();
  std::sort(agreed.begin(), agreed.end(), [](const auto& a, const auto& b) { return a.stamp < b.stamp; });
  ASSERT_EQ(agreed.size(), 2u);
  EXPECT_EQ(agreed[0].stamp, "s1");
  EXPECT_EQ(agreed[0].etag, "\"e2\"");
  EXPECT_EQ(agreed[0].digest, "d2");
  EXPECT_EQ(agreed[1].stamp, "s4");
  EXPECT_EQ(agreed[1].href, "/cal/b.ics");
  EXPECT_EQ(state_->AgreedVevent("s4"), "B3");

  state_->Forget("s1");
  ASSERT_EQ(state_->Agreed().size(), 1u);
}

// Another collection starts from nothing; the same one keeps its events
// under a new token.
TEST_P(SyncStateTest, ACollectionOfItsOwnStartsAfresh) {
  state_->Prepare();
  state_->SetCollection("https://example.org/cal/", "t1");
  state_->Agree({"s1", "/cal/a.ics", "e", "d"}, "A");
  state_->SetCollection("https://example.org/cal/", "t2");
  EXPECT_EQ(state_->SyncToken(), "t2");
  EXPECT_EQ(state_->Agreed().size(), 1u);
  state_->SetCollection("https://example.org/other/", "");
  EXPECT_EQ(state_->Collection(), "https://example.org/other/");
  EXPECT_TRUE(state_->Agreed().empty());
}

// What an action writes commits or rolls back with the events it concerns.
TEST_P(SyncStateTest, WritesBelongToTheCallersTransaction) {
  state_->Prepare();
  set_->BeginTrans();
  state_->Agree({"s1", "/cal/a.ics", "e", "d"}, "A");
  set_->Rollback();
  EXPECT_TRUE(state_->Agreed().empty());
}

// Saving an edited event gives it a new stamp; its agreement follows it, so
// that the sync sees a change, not a deletion and a new event. A calendar
// that never synced gets no tables from a save.
TEST_P(SyncStateTest, AnEditedEventKeepsItsAgreement) {
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scoped(boxes);
  CLogonSet settings;
  settings.Open();
  CSettingsEventCount keeper(settings);
  CEventWriter writer(*set_, keeper);
  EventFields event;
  event.year = 2026;
  event.month = 3;
  event.day = 10;
  event.subject = "Dentist";
  event.time = "9:00 am";
  ASSERT_TRUE(writer.SaveEvent(event));
  const auto stampOf = [&] {
    const auto rows = set_->GetConnection().Query("SELECT \"Creation Timestamp\" FROM Appointment");
    return rows.at(0).at(0).value_or("");
  };
  const std::string first = stampOf();
  EXPECT_FALSE(state_->Prepared());

  state_->Prepare();
  state_->Agree({first, "/cal/dentist.ics", "e", "d"}, "V");
  event.identity = CCalendarSet::OneOccurrenceFilter(2026, 3, 10, first);
  event.subject = "Dentist, moved";
  ASSERT_TRUE(writer.SaveEvent(event));
  const std::string second = stampOf();
  ASSERT_NE(second, first);
  const std::vector<AgreedItem> agreed = state_->Agreed();
  ASSERT_EQ(agreed.size(), 1u);
  EXPECT_EQ(agreed[0].stamp, second);
  EXPECT_EQ(agreed[0].href, "/cal/dentist.ics");
  EXPECT_EQ(state_->AgreedVevent(second), "V");
}

INSTANTIATE_TEST_SUITE_P(Engines, SyncStateTest, Engines(), EngineTestName);

}  // namespace
