// How fast Find answers on a calendar of 100,000 events: the search as the
// find dialog runs it (the query on the shared set, counting, the first
// page's rows) against the same LIKE query run by the sqlite3 command-line
// tool on the same file in the same run, and the time to draw the first
// page of the results list.
//
// Each search runs twice: a narrow one that finds 100 events and a broad
// one that finds every event, whose rows must all be read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/appointment_insert.h"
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

// The statement the set runs, with the pattern written in as a literal:
// the command-line tool takes no parameters.
std::string CliStatement(const std::string& pattern) {
  CCalendarSet set;
  set.TextSearch(pattern);
  std::string filter = set.m_strFilter;
  const std::string literal = CCalendarSet::Quote("%" + pattern + "%");
  for (std::size_t at = filter.find('?'); at != std::string::npos; at = filter.find('?', at + literal.size())) {
    filter.replace(at, 1, literal);
  }
  return "SELECT * FROM Appointment WHERE " + filter + " ORDER BY " + set.m_strSort + ";";
}

struct CliTime {
  double real = -1;
  double cpu = 0;  // user and system
};

// Runs the script with the tool; the tool's own timing of the statement.
CliTime RunCli(const std::filesystem::path& script) {
  const std::string command =
      "sqlite3 -batch '" + gCalendar->DatabaseFile().string() + "' < '" + script.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start sqlite3");
  CliTime time;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    double user = 0;
    double system = 0;
    if (std::sscanf(line, "Run Time: real %lf user %lf sys %lf", &time.real, &user, &system) == 3) {
      time.cpu = user + system;
    }
  }
  if (pclose(pipe) != 0 || time.real < 0) throw std::runtime_error("sqlite3 failed: " + command);
  return time;
}

// Manual time is the tool's own "Run Time" of the statement, so its start
// and the opening of the file are not counted against it; "cpu_ms" is the
// tool's user and system time, to set against the CPU column of the others.
void BM_Sqlite3Cli(benchmark::State& state) {
  const std::filesystem::path script = gCalendar->Directory() / "find.sql";
  platform_testing::Spit(script, ".timer on\n.output /dev/null\n" + CliStatement(PatternOf(state)) + "\n");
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
BENCHMARK(BM_Sqlite3Cli)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindToFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PrivateCalendar calendar;
  gCalendar = &calendar;
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  FillCalendar();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
