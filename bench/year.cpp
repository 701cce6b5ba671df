// The year's marks on calendars of 1,000, 100,000 and 1,000,000 rows, on
// both engines. The year shown holds the same 500 events at every size; the
// other rows lie in other years, so a query that reads only the shown year
// costs the same however large the table grows. The goal: the largest
// calendar within 1.5 times the smallest.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/appointment_insert.h"
#include "bench/engines.h"
#include "bench/run_times.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"

namespace {

constexpr int kShownYear = 2050;
constexpr int kShownEvents = 500;
constexpr int kSizes[] = {1000, 100000, 1000000};

AppointmentRow RowFor(int i) {
  AppointmentRow row;
  // The shown year's events first, then 1,100 other years in turn.
  row.year = i < kShownEvents ? kShownYear : 1900 + i % 1100;
  if (i >= kShownEvents && row.year >= kShownYear) ++row.year;
  row.month = 1 + i / 7 % 12;
  row.day = 1 + i / 84 % 28;
  row.subject = platform::text::Format("Event %d", i);
  row.usaTime = platform::text::Format("%d:%.2d am", 1 + i % 11, i * 5 % 60);
  row.euroTime = CCalendarSet::EuroTime(row.usaTime);
  row.date = CCalendarSet::StoredDate(row.year, row.month, row.day);
  row.stamp = platform::text::Format("2026-12-15-10-00-00-%.7d", i);
  return row;
}

// The calendar grows from one size to the next, in one transaction a step.
void GrowTo(int rows) {
  // Each engine's calendar is made once, SQLite's first.
  static int held[2] = {0, 0};
  int& have = held[CurrentCalendar().GetEngine() == Engine::SQLite ? 0 : 1];
  if (have >= rows) return;
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  connection.BeginTrans();
  AppointmentInsert insert(connection);
  for (int i = have; i < rows; ++i) insert.Add(RowFor(i));
  connection.CommitTrans();
  have = rows;
}

void BM_DaysOfYear(benchmark::State& state) {
  GrowTo(static_cast<int>(state.range(0)));
  CCalendarSet set;
  std::size_t days = 0;
  for (auto _ : state) {
    days = set.DaysOfYear(kShownYear).size();
    benchmark::DoNotOptimize(days);
  }
  state.counters["days"] = static_cast<double>(days);
}

}  // namespace

int main(int argc, char** argv) {
  OnEngines("BM_DaysOfYear", BM_DaysOfYear, [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    for (const int size : kSizes) b->Arg(size);
  });
  RunTimesReporter reporter;
  RunOnEngines(&argc, argv, &reporter);
  for (const char* engine : {"SQLite", "PostgreSQL"}) {
    const std::string name = std::string("BM_DaysOfYear/") + engine + "/";
    const double smallest = reporter.Seconds(name + std::to_string(kSizes[0]));
    const double largest = reporter.Seconds(name + std::to_string(kSizes[2]));
    if (smallest > 0 && largest > 0) {
      std::printf("%s year query, %d rows against %d: %.2fx (goal: within 1.5x)\n", engine, kSizes[2], kSizes[0],
                  largest / smallest);
    }
  }
  return 0;
}
