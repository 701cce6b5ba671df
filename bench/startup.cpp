// Start-up of the real program to its first painted main window, over
// several cold starts (a new process each time, no calendar running), under
// the offscreen platform on a private calendar.
//
// The program prints nothing about itself. Its main window starts answering
// the single-instance handshake from its first paint on, so the harness
// starts the program and asks, every millisecond, who listens for the
// window title: the first answer with the calendar's identification marks
// the first painted window. Asking costs well under a millisecond.
//
//   bench_startup [RUNS] [EVENTS]   (7 runs and 500 events by default)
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

// Events spread over the current year and the next, some days with several.
void AddEvents(int count, int year) {
  CCalendarSet set;
  set.EventsOfDay(year, 1, 1, "");
  for (int i = 0; i < count; ++i) {
    const int y = year + i % 2;
    const int month = 1 + i % 12;
    const int day = 1 + (i * 7) % 28;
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
}

bool Register(const char* library) {
  const std::string path = std::string(TAVLO_MEDIUM_DIR) + "/" + library;
  return platform::com::CallRegistrationExport(path, "DllRegisterServer") ==
         std::optional<platform::com::HRESULT>(platform::com::S_OK);
}

// Milliseconds from starting the program to its answer; negative when it
// never answered.
double OneStart(const std::string& title) {
  QProcess program;
  const Clock::time_point start = Clock::now();
  program.start(TAVLO_PROGRAM, {});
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

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int events = argc > 2 ? std::max(0, std::atoi(argv[2])) : 500;

  const platform_testing::PrivateEnvironment environment("tavlo-bench-startup-");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QCoreApplication app(argc, argv);

  int result = 0;
  {
    PrivateCalendar calendar;
    const int year = 2026;
    AddEvents(events, year);
    if (!Register("Quandel.ocx")) {
      std::fprintf(stderr, "cannot register Quandel.ocx from %s\n", TAVLO_MEDIUM_DIR);
      return 1;
    }
    const std::string title = WindowTitle(OperatingSystemName(SystemOsVersion()));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      const double ms = OneStart(title);
      if (ms < 0) {
        std::fprintf(stderr, "run %d: the program never answered\n", run + 1);
        result = 1;
        break;
      }
      std::printf("run %d: %.1f ms\n", run + 1, ms);
      times.push_back(ms);
    }
    if (!times.empty()) {
      std::vector<double> sorted = times;
      std::sort(sorted.begin(), sorted.end());
      const std::size_t n = sorted.size();
      const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
      std::printf("start-up to the first painted main window, %zu starts, %d events: median %.1f ms "
                  "(min %.1f, max %.1f)\n",
                  n, events, median, sorted.front(), sorted.back());
    }
  }
  return result;
}
