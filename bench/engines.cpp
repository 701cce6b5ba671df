/*
 * Keeps a list of benchmark bodies and registers each once per engine with Google Benchmark. Each
 * run first makes sure the shared private calendar belongs to its engine. The list, the current
 * calendar and the release callbacks live in function-local statics. All OnEngines calls must come
 * before RunOnEngines. Because every SQLite registration precedes every PostgreSQL one, Use builds
 * each engine's calendar once.
 */
#include "bench/engines.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Entry {
  std::string name;
  EngineBenchmark body;
  BenchmarkOptions options;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::unique_ptr<PrivateCalendar>& Calendar() {
  static std::unique_ptr<PrivateCalendar> calendar;
  return calendar;
}

std::vector<std::function<void()>>& Releases() {
  static std::vector<std::function<void()>> releases;
  return releases;
}

void CloseCalendar() {
  // Releases run before the calendar is reset, because they hold record sets on its database. They
  // are then cleared so that each runs once.
  for (auto& release : Releases()) release();
  Releases().clear();
  Calendar().reset();
}

// Makes the engine's calendar the current one; false when it cannot be had.
bool Use(Engine engine, benchmark::State& state) {
  std::unique_ptr<PrivateCalendar>& calendar = Calendar();
  // Same engine as the last run: the calendar is kept.
  if (calendar && calendar->GetEngine() == engine) return true;
  CloseCalendar();
  if (!EngineAvailable(engine)) {
    state.SkipWithError("no PostgreSQL test server: start one with eval \"$(scripts/pg-test-server start)\"");
    return false;
  }
  try {
    calendar = std::make_unique<PrivateCalendar>(engine);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return false;
  }
  return true;
}

}  // namespace

void OnEngines(const std::string& name, EngineBenchmark body, BenchmarkOptions options) {
  Entries().push_back({name, std::move(body), std::move(options)});
}

void RunOnEngines(int* argc, char** argv, benchmark::BenchmarkReporter* reporter) {
  for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
    for (const Entry& entry : Entries()) {
      benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(
          (entry.name + "/" + EngineName(engine)).c_str(), [engine, body = entry.body](benchmark::State& state) {
            if (Use(engine, state)) body(state);
          });
      if (entry.options) entry.options(registered);
    }
  }
  benchmark::Initialize(argc, argv);
  if (reporter) {
    benchmark::RunSpecifiedBenchmarks(reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  // Drops the last calendar and its record sets once all runs are over.
  CloseCalendar();
}

// Valid only inside a body run after Use has made a calendar.
PrivateCalendar& CurrentCalendar() { return *Calendar(); }

void AtCalendarClose(std::function<void()> release) { Releases().push_back(std::move(release)); }
