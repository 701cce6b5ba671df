// How fast Find answers on a calendar of 100,000 events, and how much memory
// it takes: the search as the find dialog runs it (the count, then the rows
// of the first page) against what the sqlite3 command-line tool takes for
// the same count and the same page on the same file in the same run, and
// the time to draw the first page of the results list.
//
// Each search runs twice: a narrow one that finds 100 events and a broad
// one that finds every event. At the end the report sets the broad search's
// time against the tool's, and its peak memory against the narrow one's:
// each search runs once in a process of its own (this program again), which
// reports its peak resident size (getrusage's maxrss) once the first page is
// filled.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/appointment_insert.h"
#include "bench/peak_memory.h"
#include "bench/run_times.h"
#include "calendar/find/dialog/find_list.h"
#include "calendar/find/find_results.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "common/resize_standards.h"
#include "platform/odbc/record_set.h"
#include "platform/testing/files.h"
#include "platform/text/text.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

constexpr int kEvents = 100000;
// Argument 0: a word in one event of a thousand; 1: a word in every event.
constexpr const char* kSearches[] = {"dentist", "notes"};

PrivateCalendar* gCalendar = nullptr;

void FillCalendar() {
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  connection.BeginTrans();
  AppointmentInsert insert(connection);
  for (int i = 0; i < kEvents; ++i) {
    AppointmentRow row;
    row.year = 2000 + i % 50;
    row.month = 1 + i / 50 % 12;
    row.day = 1 + i / 600 % 28;
    row.subject = platform::text::Format("Event %d", i);
    row.usaTime = platform::text::Format("%d:%.2d %s", i % 12 + 1, i % 2 * 30, i % 24 < 12 ? "am" : "pm");
    row.euroTime = CCalendarSet::EuroTime(row.usaTime);
    row.date = platform::text::Format("%.4d-%.2d-%.2d", row.year, row.month, row.day);
    row.stamp = platform::text::Format("2026-12-15-10-00-00-%.6d", i);
    row.text = i % 1000 == 0 ? "Dentist appointment, bring the card and the notes"
                             : "Notes about the day, a line or two of them";
    insert.Add(row);
  }
  connection.CommitTrans();
}

std::string PatternOf(const benchmark::State& state) {
  return CCalendarSet::SearchPattern(kSearches[state.range(0)]);
}

void BM_FindSearch(benchmark::State& state) {
  CCalendarSet set;
  CFindResults results(set);
  const std::string pattern = PatternOf(state);
  long count = 0;
  for (auto _ : state) {
    count = results.Search(pattern);
    results.FillPage(1);
  }
  state.counters["found"] = static_cast<double>(count);
}

// The statements the search runs, with the pattern written in as a literal:
// the command-line tool takes no parameters.
std::string CliStatements(const std::string& pattern) {
  CCalendarSet set;
  set.TextSearch(pattern);
  std::string filter = set.m_strFilter;
  const std::string literal = CCalendarSet::Quote("%" + pattern + "%");
  for (std::size_t at = filter.find('?'); at != std::string::npos; at = filter.find('?', at + literal.size())) {
    filter.replace(at, 1, literal);
  }
  return "SELECT count(*) FROM Appointment WHERE " + filter + ";\nSELECT * FROM Appointment WHERE " + filter +
         " ORDER BY " + set.m_strSort + " LIMIT " + std::to_string(kFoundRowsPerPage) + ";";
}

struct CliTime {
  double real = 0;
  double cpu = 0;  // user and system
};

// Runs the script with the tool; the tool's own timing of its statements,
// added up.
CliTime RunCli(const std::filesystem::path& script) {
  const std::string command =
      "sqlite3 -batch '" + gCalendar->DatabaseFile().string() + "' < '" + script.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start sqlite3");
  CliTime time;
  int statements = 0;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    double real = 0;
    double user = 0;
    double system = 0;
    if (std::sscanf(line, "Run Time: real %lf user %lf sys %lf", &real, &user, &system) == 3) {
      time.real += real;
      time.cpu += user + system;
      ++statements;
    }
  }
  if (pclose(pipe) != 0 || statements != 2) throw std::runtime_error("sqlite3 failed: " + command);
  return time;
}

// Manual time is the tool's own "Run Time" of the count and the page, so
// its start and the opening of the file are not counted against it;
// "cpu_ms" is the tool's user and system time, to set against the CPU
// column of the others.
void BM_Sqlite3CountAndPage(benchmark::State& state) {
  const std::filesystem::path script = gCalendar->Directory() / "find.sql";
  platform_testing::Spit(script, ".timer on\n.output /dev/null\n" + CliStatements(PatternOf(state)) + "\n");
  double cpu = 0;
  for (auto _ : state) {
    const CliTime time = RunCli(script);
    state.SetIterationTime(time.real);
    cpu += time.cpu;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

// From the search to the first page in the list's picture, as after "Find".
void BM_FindToFirstPage(benchmark::State& state) {
  CCalendarSet set;
  QWidget window;
  const CResizeStandards standards;
  CFindList list(set, window, standards);
  list.SetRects({20, 85, 433, 370}, {0, 0, 470, 380});
  QImage picture(470, 380, QImage::Format_RGB32);
  const std::string pattern = PatternOf(state);
  for (auto _ : state) {
    list.RunSearch(pattern);
    platform::ui::DeviceContext dc(picture);
    list.Draw(dc);
  }
}

// The first page again once the search has run: the rows and the drawing.
void BM_DrawFirstPage(benchmark::State& state) {
  CCalendarSet set;
  QWidget window;
  const CResizeStandards standards;
  CFindList list(set, window, standards);
  list.SetRects({20, 85, 433, 370}, {0, 0, 470, 380});
  QImage picture(470, 380, QImage::Format_RGB32);
  list.RunSearch(PatternOf(state));
  for (auto _ : state) {
    list.ShowPage(1);
    platform::ui::DeviceContext dc(picture);
    list.Draw(dc);
  }
}

BENCHMARK(BM_FindSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3CountAndPage)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindToFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr const char* kPeakOption = "--peak-of=";

// In a process of its own: one search and its first page, then the peak.
int ReportPeakOf(const char* search) {
  CCalendarSet set;
  CFindResults results(set);
  results.Search(CCalendarSet::SearchPattern(search));
  results.FillPage(1);
  ReportPeak();
  return 0;
}

// The peak of a search run by this program again, in megabytes.
double PeakOf(const char* search) { return PeakOfRun(std::string(kPeakOption) + search); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kPeakOption, std::strlen(kPeakOption)) == 0) {
    return ReportPeakOf(argv[1] + std::strlen(kPeakOption));
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PrivateCalendar calendar;
  gCalendar = &calendar;
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  FillCalendar();
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (int search = 0; search < 2; ++search) {
    const std::string arg = "/" + std::to_string(search);
    const double find = reporter.Seconds("BM_FindSearch" + arg);
    const double tool = reporter.Seconds("BM_Sqlite3CountAndPage" + arg);
    if (find > 0 && tool > 0) {
      std::printf("Find \"%s\" / sqlite3 count and page: %.2fx (goal: within 2x)\n", kSearches[search], find / tool);
    }
  }
  const double narrow = PeakOf(kSearches[0]);
  const double broad = PeakOf(kSearches[1]);
  std::printf("Peak memory of Find in a process of its own: \"%s\" %.1f MB, \"%s\" %.1f MB; "
              "difference %.1f MB (goal: within 10 MB)\n",
              kSearches[0], narrow, kSearches[1], broad, broad - narrow);
  return 0;
}
