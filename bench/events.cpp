// How much saving an event costs over plain ODBC: an event of 1000
// occurrences through SaveEvent against the same 1000 rows through a raw
// prepared INSERT, each in one committed transaction.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/appointment_insert.h"
#include "bench/run_times.h"
#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/recurrence/recurrence_module.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"
#include "platform/ui/message_box.h"

namespace {

// Must equal the number of dates kRule yields; BM_RawInsertOf1000 checks this.
constexpr int kOccurrences = 1000;
// Daily from 1 January 2003 to 26 September 2005: 1000 dates.
constexpr const char* kRule = "001,D,###,01012003,09262005";
constexpr const char* kSaveName = "BM_SaveEventOf1000";
constexpr const char* kRawName = "BM_RawInsertOf1000";

EventFields Event() {
  EventFields event;
  // The event's date equals the rule's first date.
  event.year = 2003;
  event.month = 1;
  event.day = 1;
  event.subject = "Morning run";
  event.time = "7:30 am";
  event.text = "Along the river, then home by the bridge";
  event.rule = kRule;
  event.reminderList = "01h15m";
  return event;
}

// The rows SaveEvent writes for Event(), ready to be bound.
std::vector<AppointmentRow> RawRows() {
  const EventFields event = Event();
  std::vector<AppointmentRow> rows;
  CRecurrenceModule walk;
  walk.SetRule(kRule);
  // Stops either at the rule's end or when NextDate yields no date.
  while (!walk.IsEnd()) {
    const auto date = walk.NextDate();
    if (!date) break;
    AppointmentRow row;
    row.year = date->GetYear();
    row.month = date->GetMonth();
    row.day = date->GetDay();
    // The first date gives "2003-01-01".
    row.date = platform::text::Format("%.4d-%.2d-%.2d", row.year, row.month, row.day);
    row.subject = event.subject;
    row.usaTime = event.time;
    row.euroTime = CCalendarSet::EuroTime(event.time);
    row.occurrence = kRule;
    // A fixed stamp shared by every row.
    row.stamp = "2026-01-01-00-00-00-000001";
    // Only the first occurrence carries the text and find = 1; the rest have empty text and 0.
    row.text = rows.empty() ? event.text : "";
    row.find = rows.empty() ? 1 : 0;
    row.reminder = 1;
    row.reminderString = event.reminderList;
    rows.push_back(std::move(row));
  }
  return rows;
}

void BM_SaveEventOf1000(benchmark::State& state) {
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scopedBoxes(boxes);
  CCalendarSet set;
  CLogonSet settings;
  settings.Open();
  CSettingsEventCount count(settings);
  CEventWriter writer(set, count);
  const EventFields event = Event();
  for (auto _ : state) {
    if (!writer.SaveEvent(event)) {
      // Reports the last scripted message if SaveEvent showed one.
      state.SkipWithError(boxes.Calls().empty() ? "save failed" : boxes.Calls().back().text.c_str());
      break;
    }
    state.PauseTiming();
    // Untimed cleanup: reads the event's first day to get its creation timestamp, builds that
    // occurrence's filter and deletes the event. Exactly one record is expected on that day.
    set.EventsOfDay(event.year, event.month, event.day, "");
    const std::string identity =
        CCalendarSet::OneOccurrenceFilter(event.year, event.month, event.day, set.m_Creation_Timestamp);
    if (set.GetRecordCount() != 1 || !writer.DeleteEvent(identity)) state.SkipWithError("cleaning up failed");
    state.ResumeTiming();
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kOccurrences), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RawInsertOf1000(benchmark::State& state) {
  const std::vector<AppointmentRow> rows = RawRows();
  // Called before the loop, the skip keeps the loop from running.
  if (rows.size() != kOccurrences) state.SkipWithError("the rule does not yield 1000 dates");
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  AppointmentInsert insert(connection);
  for (auto _ : state) {
    connection.BeginTrans();
    for (const AppointmentRow& row : rows) insert.Add(row);
    connection.CommitTrans();
    state.PauseTiming();
    // Untimed, so that each iteration inserts into an empty table.
    connection.Execute("DELETE FROM Appointment");
    state.ResumeTiming();
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kOccurrences), benchmark::Counter::kIsIterationInvariantRate);
}

// Both times in milliseconds; the raw insert is registered first.
BENCHMARK(BM_RawInsertOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEventOf1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The calendar is made before any benchmark runs and lives until main returns.
  PrivateCalendar calendar;
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double save = reporter.Seconds(kSaveName);
  const double raw = reporter.Seconds(kRawName);
  // Printed only when both benchmarks reported a positive time.
  if (save > 0 && raw > 0) std::printf("SaveEvent / raw INSERT: %.2fx (goal: within 2x)\n", save / raw);
  return 0;
}
