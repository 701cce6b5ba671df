// Export and import of 100,000 rows against a raw prepared INSERT of the
// same rows, one row and many rows to a statement, each import and insert
// in one committed transaction, on both engines. The export's peak memory
// is that of a process of its own (this program again, reporting
// getrusage's maxrss), set against a process that only connects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/appointment_insert.h"
#include "bench/engines.h"
#include "bench/peak_memory.h"
#include "calendar/backup/backup_header.h"
#include "calendar/backup/event_transfer.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/odbc/record_set.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kRows = 100000;
constexpr const char* kImportName = "BM_ImportOf100000";
constexpr const char* kExportName = "BM_ExportOf100000";
constexpr const char* kRawName = "BM_RawInsertOf100000";
constexpr const char* kBatchedName = "BM_RawBatchedInsertOf100000";
// As many as the record set puts in one INSERT.
constexpr std::size_t kRowsPerStatement = 190;

const std::vector<BackupRow>& Rows() {
  static const std::vector<BackupRow> rows = GeneratedRows(kRows);
  return rows;
}

std::string FileOf(const char* name) { return (CurrentCalendar().Directory() / name).string(); }

// A job that nobody watches: no window, never cancelled.
class Unwatched final : public WorkProgress {
 public:
  void Open(int) override {}
  void SetRange(int) override {}
  void SetPos(int) override {}
  void Pump() override {}
  bool Continue() const override { return true; }
  void Close() override {}
};

// A transfer as the program runs one, its messages scripted.
struct UnwatchedTransfer {
  UnwatchedTransfer() { settings.Open(); }

  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scopedBoxes{boxes};
  Unwatched progress;
  CCalendarSet set;
  CLogonSet settings;
  CEventTransfer transfer{set, settings, progress, {}};
};

void Empty(platform::odbc::Connection& connection) {
  connection.Execute("DELETE FROM Appointment");
  connection.Execute("UPDATE Format SET EventCount = 0");
  // A server keeps deleted rows until a vacuum: without one each benchmark
  // would write into the leftovers of the ones before it.
  if (CurrentCalendar().GetEngine() == Engine::PostgreSQL) connection.Execute("VACUUM Appointment");
}

std::vector<AppointmentRow> RawRows() {
  std::vector<AppointmentRow> rows;
  for (const BackupRow& row : Rows()) {
    AppointmentRow raw;
    raw.year = row.year;
    raw.month = row.month;
    raw.day = row.day;
    raw.subject = row.subject;
    raw.usaTime = row.usaTime;
    raw.categories = row.categories;
    raw.occurrence = row.occurrence;
    raw.stamp = row.stamp;
    raw.text = row.text;
    raw.euroTime = row.euroTime;
    raw.reminder = row.reminder;
    raw.date = row.date;
    raw.find = row.find;
    raw.reminderString = row.reminderString;
    raw.holidaysFile = row.holidaysFile;
    rows.push_back(std::move(raw));
  }
  return rows;
}

void BM_RawInsertOf100000(benchmark::State& state) {
  const std::vector<AppointmentRow> rows = RawRows();
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  AppointmentInsert insert(connection);
  for (auto _ : state) {
    connection.BeginTrans();
    for (const AppointmentRow& row : rows) insert.Add(row);
    connection.CommitTrans();
    state.PauseTiming();
    Empty(connection);
    state.ResumeTiming();
  }
  state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RawBatchedInsertOf100000(benchmark::State& state) {
  const std::vector<AppointmentRow> rows = RawRows();
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  AppointmentBatchInsert insert(connection, kRowsPerStatement);
  for (auto _ : state) {
    connection.BeginTrans();
    insert.Add(rows);
    connection.CommitTrans();
    state.PauseTiming();
    Empty(connection);
    state.ResumeTiming();
  }
  state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportOf100000(benchmark::State& state) {
  const std::string path = FileOf("import.bak");
  WriteFileBytes(path, BackupBytes(kBackupHeader, kRows, Rows()));
  UnwatchedTransfer job;
  platform::odbc::Connection cleaner(CBlackBox().BuiltInConnectString());
  for (auto _ : state) {
    if (job.transfer.ImportEvents(path) != 1 || !job.boxes.Calls().empty()) {
      state.SkipWithError("import failed");
      break;
    }
    state.PauseTiming();
    Empty(cleaner);
    job.settings.FollowEventCount(-job.settings.m_EventCount);
    state.ResumeTiming();
  }
  state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void Seed(CCalendarSet& set, CLogonSet& settings) {
  set.BeginTrans();
  AddRows(set, Rows());
  set.AddToEventCount(kRows);
  set.CommitTrans();
  settings.FollowEventCount(kRows);
  set.Close();
}

constexpr const char* kPeakOption = "--peak-of-export=";
// In place of a path: connect, export nothing.
constexpr const char* kNoExport = "-";

// In a process of its own: one export of the current calendar to path,
// then the peak.
int ReportPeakOf(const char* path) {
  UnwatchedTransfer job;
  job.set.GetConnection();
  if (std::strcmp(path, kNoExport) != 0 && !job.transfer.ExportEvents(path)) return 1;
  ReportPeak();
  return 0;
}

double PeakOf(const std::string& path) { return PeakOfRun(kPeakOption + path); }

void BM_ExportOf100000(benchmark::State& state) {
  UnwatchedTransfer job;
  Seed(job.set, job.settings);
  const std::string path = FileOf("export.bak");
  for (auto _ : state) {
    if (!job.transfer.ExportEvents(path)) {
      state.SkipWithError("export failed");
      break;
    }
  }
  state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["peak MB"] = PeakOf(path);
  state.counters["connected MB"] = PeakOf(kNoExport);
  platform::odbc::Connection cleaner(CBlackBox().BuiltInConnectString());
  Empty(cleaner);
}

// The part of the export that reads the table: the record set's query.
void BM_ExportQueryOf100000(benchmark::State& state) {
  CCalendarSet set;
  CLogonSet settings;
  settings.Open();
  Seed(set, settings);
  for (auto _ : state) set.ExportAll();
  set.Close();
  platform::odbc::Connection cleaner(CBlackBox().BuiltInConnectString());
  Empty(cleaner);
}

// The console report and, at the end, the import's time over the raw
// statement's and the rows per second against their goals.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool time = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
      if (time && !run.error_occurred) seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
      const std::string on = std::string("/") + EngineName(engine);
      const double import = Seconds(kImportName + on), raw = Seconds(kRawName + on), exported = Seconds(kExportName + on);
      const double batched = Seconds(kBatchedName + on);
      if (import > 0 && raw > 0) {
        std::printf("%s import / raw INSERT: %.2fx\n", EngineName(engine), import / raw);
      }
      if (import > 0 && batched > 0) {
        std::printf("%s import / raw batched INSERT: %.2fx (goal: within 1.5x)\n", EngineName(engine),
                    import / batched);
      }
      if (import > 0) {
        std::printf("%s import: %.0f rows/s (goal: at least 100,000)\n", EngineName(engine), kRows / import);
      }
      if (exported > 0) {
        std::printf("%s export: %.0f rows/s (goal: at least 200,000)\n", EngineName(engine), kRows / exported);
      }
    }
  }

 private:
  double Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kPeakOption, std::strlen(kPeakOption)) == 0) {
    return ReportPeakOf(argv[1] + std::strlen(kPeakOption));
  }
  const auto inMilliseconds = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
  // Writes are timed by the clock on the wall, so that each runs as often
  // as the others: a server's part of the work is no CPU time of ours.
  const auto writes = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
  OnEngines(kRawName, BM_RawInsertOf100000, writes);
  OnEngines(kBatchedName, BM_RawBatchedInsertOf100000, writes);
  OnEngines(kImportName, BM_ImportOf100000, writes);
  OnEngines(kExportName, BM_ExportOf100000, inMilliseconds);
  OnEngines("BM_ExportQueryOf100000", BM_ExportQueryOf100000, inMilliseconds);
  RatioReporter reporter;
  RunOnEngines(&argc, argv, &reporter);
  return 0;
}
