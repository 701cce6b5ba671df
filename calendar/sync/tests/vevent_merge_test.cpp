// A local change written into the VEVENT the server has: only what changed,
// and nothing the calendar does not keep is lost.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <functional>
#include <variant>

#include "calendar/ical/ical_import.h"
#include "calendar/recurrence/rule_builder.h"
#include "calendar/sync/sync_resource.h"
#include "calendar/sync/vevent_merge.h"
#include "platform/testing/scoped_env.h"

namespace {

const char* const kAgreed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:abc@other\r\n"
    "DTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Berlin:20260105T090000\r\n"
    "DTEND;TZID=Europe/Berlin:20260105T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\nSUMMARY:Standup\r\n"
    "DESCRIPTION:The plan\r\nLOCATION:Room 1\r\nATTENDEE:mailto:a@example.com\r\nCATEGORIES:Work\r\n"
    "X-OTHER-PROP:kept\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Standup\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:EMAIL\r\nTRIGGER:-P1D\r\nSUMMARY:mail\r\nDESCRIPTION:mail\r\n"
    "ATTENDEE:mailto:a@example.com\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// The event as the import stores the agreed resource.
ExportedEvent LocalOf(icalcomponent* calendar) {
  const std::vector<icalcomponent*> events = ComponentsOf(calendar, ICAL_VEVENT_COMPONENT);
  const IcalEventPlan plan = CIcalPlanner(events).Plan(events.front());
  EXPECT_EQ(plan.events.size(), 1u);
  ExportedEvent local = StoredForm(plan);
  local.uid = "abc@other";
  return local;
}

// The text without its DTSTAMP, which every write renews.
std::string WithoutStamp(std::string text) {
  const std::size_t at = text.find("DTSTAMP:");
  return text.erase(at, text.find('\n', at) + 1 - at);
}

struct MergeCase {
  std::string name;
  std::function<void(ExportedEvent&)> change;
  std::vector<std::string> written;  // lines the result holds
  std::vector<std::string> gone;     // lines of the agreed one it no longer holds
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kKeptAlways = {
    "LOCATION:Room 1", "ATTENDEE:mailto:a@example.com", "CATEGORIES:Work", "X-OTHER-PROP:kept", "ACTION:EMAIL",
    "UID:abc@other"};

const MergeCase kCases[] = {
    {"Subject", [](ExportedEvent& e) { e.subject = "Stand-up, short"; },
     {"SUMMARY:Stand-up\\, short", "DTSTART;TZID=Europe/Berlin:20260105T090000", "RRULE:FREQ=WEEKLY;BYDAY=MO",
      "DESCRIPTION:The plan", "TRIGGER:-PT15M"},
     {"SUMMARY:Standup"}},
    {"Notes", [](ExportedEvent& e) { e.text = "Line one\nLine two"; },
     {"DESCRIPTION:Line one\\nLine two", "SUMMARY:Standup"}, {"DESCRIPTION:The plan"}},
    {"ReminderAdded", [](ExportedEvent& e) { e.reminderList = "01h15m"; },
     {"TRIGGER:-PT1H", "TRIGGER:-PT15M", "TRIGGER:-P1D"}, {}},
    // Reminders that have come are not taken off the server.
    {"ReminderCame", [](ExportedEvent& e) { e.reminderList = ""; }, {"TRIGGER:-PT15M", "TRIGGER:-P1D"}, {}},
    // The calendar holds the first 1000 dates of the series: a new time
    // keeps the rule without an end, and how long the event lasts.
    {"StartTime",
     [](ExportedEvent& e) {
       e.usaTime = "10:00 am";
       e.euroTime = "1000";
     },
     {"DTSTART:20260105T100000", "DTEND:20260105T110000", "RRULE:FREQ=WEEKLY;BYDAY=MO", "SUMMARY:Standup"},
     {"DTSTART;TZID=Europe/Berlin:20260105T090000"}},
    {"SeriesEnded",
     [](ExportedEvent& e) {
       std::array<bool, 7> monday{};
       monday[1] = true;
       e.rule = std::get<std::string>(BuildWeeklyRule({1, monday, CQmDate(2026, 1, 5), CQmDate(2026, 1, 19)}));
       e.dates = {CQmDate(2026, 1, 5), CQmDate(2026, 1, 12), CQmDate(2026, 1, 19)};
     },
     {"UNTIL=20260119T090000", "SUMMARY:Standup"}, {"RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"}},
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {
 protected:
  MergeTest() { tzset(); }
  ~MergeTest() override { tzset(); }
  platform_testing::ScopedEnv zone_{"TZ", "Europe/Berlin"};
};

TEST_P(MergeTest, OnlyWhatChangedIsWritten) {
  const MergeCase& c = GetParam();
  std::string refusal;
  const IcalComponent agreed = ParseIcalFile(kAgreed, refusal);
  ASSERT_TRUE(agreed) << refusal;
  ExportedEvent local = LocalOf(agreed.get());
  c.change(local);
  const IcalComponent merged = MergedResource(agreed.get(), local, icaltime_from_string("20261215T120000Z"));
  ASSERT_TRUE(merged);
  const std::string text = IcalText(merged.get());
  EXPECT_NE(text.find("DTSTAMP:20261215T120000Z"), std::string::npos);
  for (const std::string& line : kKeptAlways) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  for (const std::string& line : c.written) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  for (const std::string& line : c.gone) EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Changes, MergeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MergeCase>& param) { return param.param.name; });

// Nothing changed: the server gets its own resource back, renewed stamp
// aside.
TEST(MergeUnchangedTest, TheResourceComesBackAsItWas) {
  platform_testing::ScopedEnv zone("TZ", "Europe/Berlin");
  tzset();
  std::string refusal;
  const IcalComponent agreed = ParseIcalFile(kAgreed, refusal);
  ASSERT_TRUE(agreed);
  const IcalComponent merged =
      MergedResource(agreed.get(), LocalOf(agreed.get()), icaltime_from_string("20261215T120000Z"));
  ASSERT_TRUE(merged);
  EXPECT_EQ(WithoutStamp(IcalText(merged.get())), WithoutStamp(IcalText(agreed.get())));
}

}  // namespace
