// Expansion speed of each rule kind, in dates per second, for rules of the
// largest size the recurrence dialog accepts (1000 dates; 20 for a list).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "calendar/recurrence/recurrence_module.h"

namespace {

// Counts the dates of one pass: a NextDate call is counted only when IsEnd is still false after
// it.
int WalkAll(CRecurrenceModule& module, const std::string& rule) {
  module.SetRule(rule);
  int count = 0;
  while (!module.IsEnd()) {
    benchmark::DoNotOptimize(module.NextDate());
    if (!module.IsEnd()) {
      ++count;
    }
  }
  return count;
}

// One untimed walk checks the count first, so a rule yielding a different number is reported
// instead of timed; the counter turns iterations times dates into dates per second.
void Expand(benchmark::State& state, const std::string& rule, int dates) {
  CRecurrenceModule module;
  if (WalkAll(module, rule) != dates) {
    state.SkipWithError("rule does not yield the expected number of dates");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(WalkAll(module, rule));
  }
  state.counters["dates"] = benchmark::Counter(static_cast<double>(state.iterations()) * dates,
                                               benchmark::Counter::kIsRate);
}

// Twenty dates for the years 2003 to 2022, each written as 2, 28 and the year in eight digits
// ("02282003"), after the prefix.
std::string ListOfTwentyDates() {
  std::string rule = "020,R,";
  for (int year = 2003; year < 2023; ++year) {
    char date[16];
    std::snprintf(date, sizeof date, "%.2d%.2d%.4d", 2, 28, year);
    rule += date;
  }
  return rule;
}

}  // namespace

BENCHMARK_CAPTURE(Expand, YearlyFixed, std::string("001,Y,###,02,28,2000,2999"), 1000);
BENCHMARK_CAPTURE(Expand, YearlyLastWeekday, std::string("001,Y,D,5,09,05,2000,2999"), 1000);
BENCHMARK_CAPTURE(Expand, MonthlyFixed, std::string("001,M,###,10,01012000,04302083"), 1000);
BENCHMARK_CAPTURE(Expand, MonthlyLastWeekday, std::string("001,M,D,5,09,01012000,04302083"), 1000);
BENCHMARK_CAPTURE(Expand, WeeklyMonWedFriEveryOther, std::string("002,W,#1#3#5#,01022000,10082012"), 1000);
BENCHMARK_CAPTURE(Expand, Daily, std::string("001,D,###,01012000,09262002"), 1000);
BENCHMARK_CAPTURE(Expand, List, ListOfTwentyDates(), 20);

BENCHMARK_MAIN();
