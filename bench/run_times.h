// The console report of a benchmark run that also keeps each benchmark's
// time, so that the program can set one against another after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RunTimesReporter final : public benchmark::ConsoleReporter {
 public:
  RunTimesReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // Real seconds per iteration of the benchmark of that name, its arguments
  // after a "/" ("BM_Find/1"); the median under repetitions; 0 when it did
  // not run.
  double Seconds(const std::string& name) const;

 private:
  std::map<std::string, double> seconds_;
};
