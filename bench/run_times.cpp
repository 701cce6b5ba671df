#include "bench/run_times.h"

void RunTimesReporter::ReportRuns(const std::vector<Run>& runs) {
  // With repetitions the median stands for the benchmark; it comes after
  // the single runs, and the other aggregates are not times.
  for (const Run& run : runs) {
    const bool time = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
    if (!time || run.error_occurred) continue;
    const std::string& args = run.run_name.args;
    seconds_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  ConsoleReporter::ReportRuns(runs);
}

double RunTimesReporter::Seconds(const std::string& name) const {
  const auto found = seconds_.find(name);
  return found == seconds_.end() ? 0 : found->second;
}
