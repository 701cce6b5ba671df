// Benchmarks that report both engines in one run. Each body is registered
// once per engine, as "<name>/SQLite" and "<name>/PostgreSQL", and runs
// with that engine's private calendar open; the PostgreSQL runs need the
// test server (eval "$(scripts/pg-test-server start)") and are skipped with
// a message without one.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "calendar/store/tests/private_calendar.h"

using EngineBenchmark = std::function<void(benchmark::State&)>;
using BenchmarkOptions = std::function<void(benchmark::internal::Benchmark*)>;

// Adds `body` for both engines; `options` sets unit, iterations and such.
void OnEngines(const std::string& name, EngineBenchmark body, BenchmarkOptions options = {});

// Runs what OnEngines added, every SQLite run first so that each engine's
// calendar is made once, reporting to `reporter` (the console when null).
void RunOnEngines(int* argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);

// The calendar the running benchmark works on.
PrivateCalendar& CurrentCalendar();

// Runs before the current calendar is closed: a benchmark's long-lived
// record sets are dropped there.
void AtCalendarClose(std::function<void()> release);
