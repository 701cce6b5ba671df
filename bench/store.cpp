// How fast the store takes and gives rows: 100,000 rows added in one
// transaction through CCalendarSet against the same rows through a raw
// prepared ODBC statement, and the text search over them, on both engines
// (the year's marks at several sizes are bench_year's).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/appointment_insert.h"
#include "bench/engines.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"

namespace {

// Rows inserted by each add iteration, the rate counter's numerator, and the size of the calendar
// the text search reads.
constexpr int kRows = 100000;

using Event = AppointmentRow;

// Builds the rows once, on the first call; every later call returns the same vector.
const std::vector<Event>& Events() {
  static const std::vector<Event> events = [] {
    std::vector<Event> all;
    all.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      Event e;
      // Example i = 1234: year 2000 + 34 = 2034, month 1 + 12 % 12 = 1, day 1 + 1 % 28 = 2; days
      // stop at 28, so every date exists in any month.
      e.year = 2000 + i % 100;
      e.month = 1 + i / 100 % 12;
      e.day = 1 + i / 1200 % 28;
      e.subject = platform::text::Format("Event %d", i);
      // Example i = 13: hour 2, minutes 30, and 13 % 24 is not below 12, so "2:30 pm".
      const int hour = i % 12 + 1;
      e.usaTime = platform::text::Format("%d:%.2d %s", hour, i % 2 * 30, i % 24 < 12 ? "am" : "pm");
      e.euroTime = CCalendarSet::EuroTime(e.usaTime);
      e.date = platform::text::Format("%.4d-%.2d-%.2d", e.year, e.month, e.day);
      // The six-digit index keeps each stamp distinct for indexes up to 99999.
      e.stamp = platform::text::Format("2026-12-15-10-00-00-%.6d", i);
      // One row in a thousand, 100 in all, carries the text the search benchmark looks for.
      e.text = i % 1000 == 0 ? "Dentist appointment, bring the card" : "Notes about the day";
      all.push_back(std::move(e));
    }
    return all;
  }();
  return events;
}

// Each row is set field by field on a new record and written by its own Update, with fixed
// category, occurrence and find values.
void AddThroughRecordSet(CCalendarSet& set) {
  for (const Event& e : Events()) {
    set.AddNew();
    set.m_Year = e.year;
    set.m_Month = e.month;
    set.m_Day = e.day;
    set.m_Subject = e.subject;
    set.m_USA_Time = e.usaTime;
    set.m_Categories = "other";
    set.m_Occurrence = "none";
    set.m_Creation_Timestamp = e.stamp;
    set.m_Text = e.text;
    set.m_Euro_Time = e.euroTime;
    set.m_Date = e.date;
    set.m_Find = 1;
    set.Update();
  }
}

// The same rows, added through AppointmentInsert on the bare connection, with no record set in
// between.
void AddThroughRawStatement(platform::odbc::Connection& connection) {
  AppointmentInsert insert(connection);
  for (const Event& e : Events()) insert.Add(e);
}

// The rollback runs with the clock paused, so only the adds are timed, and each iteration starts
// without the rows of the one before.
void BM_AddRowsRawStatement(benchmark::State& state) {
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  for (auto _ : state) {
    connection.BeginTrans();
    AddThroughRawStatement(connection);
    state.PauseTiming();
    connection.Rollback();
    state.ResumeTiming();
  }
  // An iteration-invariant rate multiplies the count by the iterations and divides by the time,
  // giving rows per second.
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AddRowsCalendarSet(benchmark::State& state) {
  CCalendarSet set;
  // Asks for a day in 1999, outside the generated years 2000 to 2099, before any rows are added.
  set.EventsOfDay(1999, 1, 1, "");
  for (auto _ : state) {
    set.BeginTrans();
    AddThroughRecordSet(set);
    state.PauseTiming();
    set.Rollback();
    state.ResumeTiming();
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

// The query benchmarks read a calendar that holds the 100,000 rows, filled
// once per engine.
CCalendarSet& FilledSet() {
  static std::unique_ptr<CCalendarSet> set;
  if (!set) {
    set = std::make_unique<CCalendarSet>();
    set->EventsOfDay(1999, 1, 1, "");
    set->BeginTrans();
    AddThroughRecordSet(*set);
    // Committed, unlike the add benchmarks, so the rows stay for the queries.
    set->CommitTrans();
    // Dropping the set when the calendar closes makes the next engine's first call build and fill
    // a new one.
    AtCalendarClose([] { set.reset(); });
  }
  return *set;
}

void BM_TextSearch(benchmark::State& state) {
  CCalendarSet& set = FilledSet();
  for (auto _ : state) {
    set.TextSearch(CCalendarSet::SearchPattern("dentist"));
    // The row count is passed to DoNotOptimize so the search result counts as used.
    benchmark::DoNotOptimize(set.GetRecordCount());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The add benchmarks run exactly three iterations of 100,000 rows each; the search leaves the
  // iteration count to the library.
  const auto threeTimes = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(3); };
  const auto inMilliseconds = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
  OnEngines("BM_AddRowsRawStatement", BM_AddRowsRawStatement, threeTimes);
  OnEngines("BM_AddRowsCalendarSet", BM_AddRowsCalendarSet, threeTimes);
  OnEngines("BM_TextSearch", BM_TextSearch, inMilliseconds);
  RunOnEngines(&argc, argv);
  return 0;
}
