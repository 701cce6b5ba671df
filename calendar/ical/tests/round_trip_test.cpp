// Export and import back: a calendar of every kind of event comes back with
// identical rows, and the exported file holds what other calendars expect.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <variant>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/ical/tests/ical_fixture.h"
#include "calendar/recurrence/rule_builder.h"

namespace {

using RoundTripTest = IcalTest;

// Unwraps a rule build that should hold rule text; on any other alternative the EXPECT_NE records
// a failure, and "none" is returned so the event is still saved as a one-off and the other checks
// go on.
std::string Rule(const RuleBuild& build) {
  const auto* rule = std::get_if<std::string>(&build);
  EXPECT_NE(rule, nullptr);
  return rule ? *rule : "none";
}

// The rule defaults to "none" and the reminders and note to empty text, so one-off events need
// only date, subject and time.
EventFields Event(int year, int month, int day, std::string subject, std::string time, std::string rule = "none",
                  std::string reminders = "", std::string text = "") {
  EventFields event;
  event.year = year;
  event.month = month;
  event.day = day;
  event.subject = std::move(subject);
  event.time = std::move(time);
  event.rule = std::move(rule);
  event.reminderList = std::move(reminders);
  event.text = std::move(text);
  return event;
}

// Seventeen events: one-offs (all-day, reminders, an empty subject, commas, semicolons, quotes,
// backslashes, line breaks and non-Latin letters), five yearly, three monthly, one weekly and one
// daily series, and one date list.
std::vector<EventFields> EveryKindOfEvent() {
  const CQmDate from(2026, 2, 3);
  const CQmDate to(2027, 6, 30);
  // Value-initialized to all false, so only the two entries set on the next line are on.
  std::array<bool, 7> tuesdayAndSaturday{};
  tuesdayAndSaturday[2] = tuesdayAndSaturday[6] = true;
  // Event() has no parameter for the holidays file, so it is set on a copy before that copy goes
  // into the list.
  EventFields holiday = Event(2026, 12, 25, "Christmas Day", kAllDayTime);
  holiday.holidaysFile = "USA Holidays";
  return {
      holiday,
      Event(2026, 3, 9, "Dentist", "9:30 am", "none", "01d01h", "Bring the card"),
      Event(2026, 3, 10, "Holiday", kAllDayTime),
      Event(2026, 3, 11, "Late call", "12:30 am", "none", "15m"),
      Event(2026, 3, 11, "", "7:00 am"),
      Event(2026, 3, 12, "Text, with; all \"kinds\"", "11:00 pm", "none", "",
            "Line one\nLine two, \\ and; Ωμέγα 日本語"),
      Event(2026, 7, 4, "Fixed yearly", kAllDayTime, Rule(BuildYearlyRule({1, 7, {true, 4, 1, 8}, 2026, 2035})),
            "07d"),
      Event(2026, 11, 26, "Thanksgiving", kAllDayTime,
            Rule(BuildYearlyRule({1, 11, {false, 0, 4, 4}, 2026, 2030}))),
      Event(2026, 5, 31, "Last day of May", "8:00 am", Rule(BuildYearlyRule({2, 5, {false, 0, 5, 8}, 2026, 2032}))),
      Event(2026, 1, 2, "Second weekday", "10:00 am", Rule(BuildYearlyRule({1, 1, {false, 0, 2, 9}, 2026, 2029}))),
      Event(2026, 6, 6, "First weekend day", "10:00 am", Rule(BuildYearlyRule({1, 6, {false, 0, 1, 10}, 2026, 2028}))),
      Event(2026, 2, 15, "Rent", "9:00 am", Rule(BuildMonthlyRule({1, {true, 15, 1, 8}, from, to})), "02d"),
      Event(2026, 2, 27, "Last Friday", "4:00 pm", Rule(BuildMonthlyRule({2, {false, 0, 5, 5}, from, to}))),
      Event(2026, 2, 3, "Third weekday", "4:00 pm", Rule(BuildMonthlyRule({3, {false, 0, 3, 9}, from, to}))),
      Event(2026, 2, 3, "Course", "6:15 pm", Rule(BuildWeeklyRule({2, tuesdayAndSaturday, from, to})), "30m05m",
            "Room 4"),
      Event(2026, 2, 3, "Pills", "8:00 am", Rule(BuildDailyRule({3, from, CQmDate(2026, 5, 1)}))),
      Event(2026, 4, 1, "Visits", "2:00 pm",
            Rule(BuildListRule({{CQmDate(2026, 4, 1), CQmDate(2026, 6, 17), CQmDate(2027, 1, 5)}})), "04h"),
  };
}

// Saving expands each series into its occurrence rows, so the store ends up with far more rows
// than the seventeen events.
TEST_P(RoundTripTest, EveryKindOfEventComesBackWithIdenticalRows) {
  CSettingsEventCount count(*settings_);
  CEventWriter writer(*set_, count);
  // Streaming the subject names the event whose save failed.
  for (const EventFields& event : EveryKindOfEvent()) ASSERT_TRUE(writer.SaveEvent(event)) << event.subject;
  const std::vector<BackupRow> before = Rows();
  const int rows = static_cast<int>(before.size());
  // Ensures the series really expanded, so the row comparison below covers occurrences and not
  // only the source events.
  ASSERT_GT(rows, 100);

  const std::string path = PathOf("calendar.ics");
  ASSERT_TRUE(transfer_->ExportCalendar(path));
  // The store is emptied and checked empty, so every row compared after the import must have come
  // from the file.
  Clear();
  ASSERT_TRUE(Rows().empty());

  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  // Counts events, not rows: each series comes back from one VEVENT and is expanded again into its
  // rows.
  EXPECT_EQ(report->imported, static_cast<int>(EveryKindOfEvent().size()));
  // Any change, duplicate or left-out event breaks the round trip; on failure the report text is
  // printed.
  EXPECT_EQ(report->changed + report->duplicates + report->leftOut, 0) << report->Text();
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), rows);
  // The stored count and the settings' event count must both follow the import, not just the rows.
  EXPECT_EQ(settings_->m_EventCount, rows);
  // No message box may be shown during export or import.
  EXPECT_TRUE(boxes_.Calls().empty());

  // Importing the same file again finds every event there already.
  const std::optional<CIcalReport> again = transfer_->ImportCalendar(path);
  ASSERT_TRUE(again);
  // A second import must match every event against the rows already stored: seventeen duplicates,
  // nothing added and no row count change.
  EXPECT_EQ(again->imported, 0);
  EXPECT_EQ(again->duplicates, static_cast<int>(EveryKindOfEvent().size()));
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), rows);
}

// A note as long as the column holds comes back whole, however many bytes
// its letters take; each of its line breaks comes back as one, whether a
// line feed, a carriage return or both ended the line.
TEST_P(RoundTripTest, NotesComeBackWholeWithEveryLineBreak) {
  std::string longest;
  // 65500 copies of a two-byte UTF-8 letter, 131000 bytes, so a note is not cut by a byte limit.
  for (int i = 0; i < 65500; ++i) longest += "\u00FC";
  CSettingsEventCount count(*settings_);
  CEventWriter writer(*set_, count);
  ASSERT_TRUE(writer.SaveEvent(Event(2026, 3, 9, "Long", "9:00 am", "none", "", longest)));
  // CR LF, a lone CR and a lone LF, one of each.
  ASSERT_TRUE(writer.SaveEvent(Event(2026, 3, 10, "Lines", "9:00 am", "none", "", "one\r\ntwo\rthree\nfour")));
  const std::string path = PathOf("notes.ics");
  ASSERT_TRUE(transfer_->ExportCalendar(path));
  Clear();

  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  // Empty lines mean the import reported nothing.
  EXPECT_TRUE(report->lines.empty()) << report->Text();
  const std::vector<BackupRow> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, longest);
  // Each of the three break forms becomes a single line feed.
  EXPECT_EQ(rows[1].text, "one\ntwo\nthree\nfour");
}

TEST_P(RoundTripTest, ExportedFileIsValidAndHoldsEachSeriesOnce) {
  CSettingsEventCount count(*settings_);
  CEventWriter writer(*set_, count);
  for (const EventFields& event : EveryKindOfEvent()) ASSERT_TRUE(writer.SaveEvent(event));
  const std::string path = PathOf("calendar.ics");
  ASSERT_TRUE(transfer_->ExportCalendar(path));

  const std::string text = ReadFileBytes(path);
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  // On a failed restriction check, the first 2000 characters of the file are printed to show what
  // was written.
  EXPECT_TRUE(icalrestriction_check(calendar)) << text.substr(0, 2000);
  // The parser records problems as error properties inside the tree, so a parse that returns a
  // calendar can still hold errors.
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  // One VEVENT per saved event, seventeen, proves a series is written once and not once per
  // occurrence row.
  EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT),
            static_cast<int>(EveryKindOfEvent().size()));
  int rules = 0;
  int alarms = 0;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    rules += icalcomponent_count_properties(e, ICAL_RRULE_PROPERTY);
    alarms += icalcomponent_count_components(e, ICAL_VALARM_COMPONENT);
  }
  // Every series but the date list has an RRULE; one VALARM per reminder code.
  EXPECT_EQ(rules, 10);
  // Reminder codes: 01d01h gives 2, 15m 1, 07d 1, 02d 1, 30m05m 2, 04h 1, total 8.
  EXPECT_EQ(alarms, 8);
  // The parsed tree is owned by the test and must be freed.
  icalcomponent_free(calendar);
}

// A reminder scan and a marks refresh that timers run inside the pump do
// not end the export early: every event is in the file.
TEST_P(RoundTripTest, TimerWorkInThePumpLeavesEveryEventInTheFile) {
  CSettingsEventCount count(*settings_);
  CEventWriter writer(*set_, count);
  for (const EventFields& event : EveryKindOfEvent()) ASSERT_TRUE(writer.SaveEvent(event));
  TimerWork work(*set_, 2026);
  // Each pump of the progress runs the timer work against the same set the export is reading.
  progress_.onPump = [&work] { work.Run(); };
  const std::string path = PathOf("calendar.ics");
  ASSERT_TRUE(transfer_->ExportCalendar(path));
  // More than one run shows the pump fired repeatedly while the export was under way.
  EXPECT_GT(work.runs, 1);
  EXPECT_EQ(work.errors, std::vector<std::string>{});

  icalcomponent* calendar = icalparser_parse_string(ReadFileBytes(path).c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT),
            static_cast<int>(EveryKindOfEvent().size()));
  // The transfer's own count must agree with the file.
  EXPECT_EQ(transfer_->Exported(), static_cast<int>(EveryKindOfEvent().size()));
  icalcomponent_free(calendar);
}

TEST_P(RoundTripTest, EmptyCalendarExportsAValidFileWithoutEvents) {
  const std::string path = PathOf("empty.ics");
  // With no rows the export must still succeed and write a file the import accepts.
  ASSERT_TRUE(transfer_->ExportCalendar(path));
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->imported, 0);
  EXPECT_TRUE(report->lines.empty());
}

// Rows whose rule text is damaged still carry their dates: the series is
// written with RDATE and comes back as a date list on the same days.
TEST_P(RoundTripTest, SeriesWithADamagedRuleTravelsAsItsDates) {
  const std::vector<BackupRow> series = Series(2026, 3, 2, 4, "Course", "2026-01-01-00-00-00-000077");
  // The rows go in directly, not through CEventWriter, so the damaged rule text reaches the store
  // unchanged; the set is committed and closed before the export runs.
  set_->BeginTrans();
  AddRows(*set_, series);
  set_->CommitTrans();
  set_->Close();
  const std::string path = PathOf("damaged.ics");
  ASSERT_TRUE(transfer_->ExportCalendar(path));
  // The occurrence dates are written as RDATE values with the row time.
  EXPECT_NE(ReadFileBytes(path).find("RDATE:20260303T093000"), std::string::npos);
  Clear();

  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->lines.empty()) << report->Text();
  const std::vector<BackupRow> rows = Rows();
  ASSERT_EQ(rows.size(), series.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].date, series[i].date);
    EXPECT_EQ(rows[i].usaTime, "9:30 am");
    // The import rebuilds the series as a date list, and every row carries the same occurrence
    // text.
    EXPECT_EQ(rows[i].occurrence, "004,R,03022026030320260304202603052026");
    // Stamp and note survive, so the rows are the same series.
    EXPECT_EQ(rows[i].stamp, series[i].stamp);
    EXPECT_EQ(rows[i].text, series[i].text);
  }
}

TEST_P(RoundTripTest, ExportIntoAMissingFolderIsReported) {
  const std::string path = PathOf("missing/calendar.ics");
  // Export fails and exactly one message, naming the path, is shown.
  EXPECT_FALSE(transfer_->ExportCalendar(path));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Export data error: " + path + " path not found.");
}

TEST_P(RoundTripTest, CancelledExportKeepsThePreviousFile) {
  CSettingsEventCount count(*settings_);
  CEventWriter writer(*set_, count);
  for (const EventFields& event : EveryKindOfEvent()) ASSERT_TRUE(writer.SaveEvent(event));
  const std::string path = PathOf("calendar.ics");
  // Known content is written first, so the check can tell whether the cancelled export touched the
  // file.
  WriteFileBytes(path, "previous");
  // The cancel comes at the third pump, while the export is under way.
  progress_.CancelAtPump(3);
  EXPECT_FALSE(transfer_->ExportCalendar(path));
  EXPECT_EQ(ReadFileBytes(path), "previous");
  // A cancel is not an error: no message is shown, but the progress is closed exactly once.
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(progress_.closed, 1);
}

// Every test runs once for each engine Engines() yields, named by EngineTestName.
INSTANTIATE_TEST_SUITE_P(Engines, RoundTripTest, Engines(), EngineTestName);

}  // namespace
