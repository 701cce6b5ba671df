// Start-up of the real program to its first painted main window, over
// several cold starts (a new process each time, no calendar running), under
// the offscreen platform on a private calendar of a few events and then of
// 100,000, against a minimal Qt Widgets window started and timed the same
// way in the same run. The goal: within 1.5 times the minimal window's time
// with 100,000 events, within 2 times with 1,000,000.
//
// The program prints nothing about itself. Its main window starts answering
// the single-instance handshake from its first paint on, so the harness
// starts the program and asks, every millisecond, who listens for the
// window title: the first answer with the calendar's identification marks
// the first painted window. Asking costs well under a millisecond.
//
//   bench_startup [RUNS] [EVENTS] [LARGE]   (7 runs, 500 and 100,000 events
//                                           by default)
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "calendar/app/identification.h"
#include "calendar/app/os_version.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/com/host.h"
#include "platform/shell/single_instance.h"
#include "platform/testing/private_environment.h"
#include "platform/text/text.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGiveUpMs = 30000;

// Events spread over the given years, some days with several; numbered
// from `first` so that a calendar can grow in steps.
void AddEvents(int first, int count, int year, int years) {
  CCalendarSet set;
  set.EventsOfDay(year, 1, 1, "");
  set.BeginTrans();
  for (int i = first; i < first + count; ++i) {
    const int y = year + i % years;
    const int month = 1 + (i / years) % 12;
    const int day = 1 + (i / years / 12) % 28;
    set.AddNew();
    set.m_Year = y;
    set.m_Month = month;
    set.m_Day = day;
    set.m_Date = platform::text::Format("%.4d-%.2d-%.2d", y, month, day);
    set.m_Subject = platform::text::Format("Event %d", i);
    set.m_USA_Time = platform::text::Format("%d:%.2d am", 1 + i % 11, (i * 5) % 60);
    set.m_Euro_Time = CCalendarSet::EuroTime(set.m_USA_Time);
    set.m_Categories = "other";
    set.m_Occurrence = "none";
    set.m_Creation_Timestamp = platform::text::Format("%.4d-01-01 00:00:00.%.6d", year, i);
    set.m_Find = 1;
    set.Update();
  }
  set.CommitTrans();
}

bool Register(const char* library) {
  const std::string path = std::string(TAVLO_MEDIUM_DIR) + "/" + library;
  return platform::com::CallRegistrationExport(path, "DllRegisterServer") ==
         std::optional<platform::com::HRESULT>(platform::com::S_OK);
}

// Milliseconds from starting the program to its answer; negative when it
// never answered.
double OneStart(const QString& programPath, const QStringList& arguments, const std::string& title) {
  QProcess program;
  const Clock::time_point start = Clock::now();
  program.start(programPath, arguments);
  double elapsed = -1;
  while (std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kGiveUpMs) {
    if (platform::shell::AskRunningInstance(title, 200) == kIdentificationValue) {
      elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    if (program.state() == QProcess::NotRunning) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  program.terminate();
  if (!program.waitForFinished(5000)) {
    program.kill();
    program.waitForFinished(5000);
  }
  return elapsed;
}

// The median of `runs` starts, printing each; negative when one failed.
double MedianStart(const char* what, int runs, const QString& program, const QStringList& arguments,
                   const std::string& title) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double ms = OneStart(program, arguments, title);
    if (ms < 0) {
      std::fprintf(stderr, "%s, run %d: the program never answered\n", what, run + 1);
      return -1;
    }
    std::printf("%s, run %d: %.1f ms\n", what, run + 1, ms);
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  std::printf("%s: median %.1f ms (min %.1f, max %.1f) over %zu starts\n", what, median, times.front(), times.back(),
              n);
  return median;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int events = argc > 2 ? std::max(0, std::atoi(argv[2])) : 500;
  const int large = argc > 3 ? std::max(events, std::atoi(argv[3])) : 100000;

  const platform_testing::PrivateEnvironment environment("tavlo-bench-startup-");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QCoreApplication app(argc, argv);

  int result = 0;
  {
    PrivateCalendar calendar;
    if (!Register("Quandel.ocx")) {
      std::fprintf(stderr, "cannot register Quandel.ocx from %s\n", TAVLO_MEDIUM_DIR);
      return 1;
    }
    const std::string title = WindowTitle(OperatingSystemName(SystemOsVersion()));
    const std::string minimalTitle = " Minimal window";
    const double minimal = MedianStart("minimal Qt Widgets window", runs, TAVLO_MINIMAL_WINDOW,
                                       {QString::fromStdString(minimalTitle), QString::number(kIdentificationValue)},
                                       minimalTitle);
    // The few events of a new user, over this year and the next.
    const int year = 2026;
    AddEvents(0, events, year, 2);
    const std::string small = "calendar of " + std::to_string(events) + " events";
    const double few = MedianStart(small.c_str(), runs, TAVLO_PROGRAM, {}, title);
    // Years of use: the rest spread over 36 years around this one.
    AddEvents(events, large - events, year - 18, 36);
    const std::string big = "calendar of " + std::to_string(large) + " events";
    const double many = MedianStart(big.c_str(), runs, TAVLO_PROGRAM, {}, title);
    if (minimal < 0 || few < 0 || many < 0) {
      result = 1;
    } else {
      std::printf("ratio to the minimal window: %.2f with %d events, %.2f with %d events "
                  "(goal: within 1.5 with 100,000, within 2 with 1,000,000)\n",
                  few / minimal, events, many / minimal, large);
    }
  }
  return result;
}
