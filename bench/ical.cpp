// iCalendar import and export of 10,000 events, as people keep them: most
// one-time, every sixth a weekly series of six, some with notes and alarms.
// Each import is one committed transaction into an empty calendar.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/engines.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/ical/ical_transfer.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kEvents = 10000;

// Builds a path inside the current calendar's directory, so the .ics files sit beside the calendar
// the benchmark works on.
std::string FileOf(const char* name) { return (CurrentCalendar().Directory() / name).string(); }

// Every field of event n derives from n: the day stays within 1 to 28 so any month is valid, the
// hour within 7 to 18 and the minutes in quarter hours. For n = 9999: year 2024, month 10, day 4,
// at 10:45, with notes but no series, alarm or whole-day start.
std::string EventText(int n) {
  using platform::text::Format;
  std::string event = Format("BEGIN:VEVENT\r\nUID:bench-%d\r\nDTSTAMP:20260101T000000Z\r\n", n);
  const int year = 2000 + n / 400;
  const int month = 1 + n / 30 % 12;
  const int day = 1 + n % 28;
  // Every fifth event has a DATE value and no time.
  if (n % 5 == 0) {
    event += Format("DTSTART;VALUE=DATE:%.4d%.2d%.2d\r\n", year, month, day);
  } else {
    event += Format("DTSTART:%.4d%.2d%.2dT%.2d%.2d00\r\n", year, month, day, 7 + n % 12, n % 4 * 15);
  }
  if (n % 6 == 0) event += "RRULE:FREQ=WEEKLY;COUNT=6\r\n";
  event += Format("SUMMARY:Event %d\r\n", n);
  // The doubled backslashes put iCalendar's text escapes for a comma and a line break into the
  // file.
  if (n % 3 == 0) event += Format("DESCRIPTION:Notes of event %d\\, with a line\\nand another\r\n", n);
  if (n % 4 == 0) event += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:x\r\nEND:VALARM\r\n";
  return event + "END:VEVENT\r\n";
}

std::string CalendarFile() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Bench//EN\r\n";
  // The whole file is built in one string before anything is written.
  for (int n = 0; n < kEvents; ++n) text += EventText(n);
  return text + "END:VCALENDAR\r\n";
}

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

// Clears the calendar between imports: the rows, then the stored count, then the settings' count,
// by handing FollowEventCount the negative of its current value.
void Empty(platform::odbc::Connection& connection, CLogonSet& settings) {
  connection.Execute("DELETE FROM Appointment");
  connection.Execute("UPDATE Format SET EventCount = 0");
  settings.FollowEventCount(-settings.m_EventCount);
}

// Members are built in declaration order, so boxes precedes scopedBoxes, and set, settings and
// progress all precede transfer, which takes the three of them.
struct Jobs {
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scopedBoxes{boxes};
  Unwatched progress;
  CCalendarSet set;
  CLogonSet settings;
  CIcalTransfer transfer{set, settings, progress, {}};
  // A connection of its own, used only by Empty.
  platform::odbc::Connection cleaner{CBlackBox().BuiltInConnectString()};

  // settings is opened only after every member, transfer included, has been constructed.
  Jobs() { settings.Open(); }
};

void BM_IcalImportOf10000Events(benchmark::State& state) {
  // The file is written once; each timed iteration imports it and then empties the calendar with
  // the timing paused, so every import starts from the same state.
  const std::string path = FileOf("import.ics");
  WriteFileBytes(path, CalendarFile());
  Jobs jobs;
  for (auto _ : state) {
    const std::optional<CIcalReport> report = jobs.transfer.ImportCalendar(path);
    // A short count is a failure too: each of the 10,000 VEVENT blocks, a weekly series included,
    // must be reported imported.
    if (!report || report->imported != kEvents) {
      state.SkipWithError("import failed");
      break;
    }
    state.PauseTiming();
    Empty(jobs.cleaner, jobs.settings);
    state.ResumeTiming();
  }
  // The invariant rate multiplies 10,000 by the iterations and divides by the time taken, giving
  // events per second.
  state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_IcalExportOf10000Events(benchmark::State& state) {
  const std::string source = FileOf("source.ics");
  WriteFileBytes(source, CalendarFile());
  Jobs jobs;
  // Seeding is untimed; when it fails there is nothing to export, so the benchmark stops at once.
  if (!jobs.transfer.ImportCalendar(source)) {
    state.SkipWithError("seeding failed");
    return;
  }
  const std::string path = FileOf("export.ics");
  for (auto _ : state) {
    // Each iteration overwrites the same export file, whose size after the last run is reported
    // below.
    if (!jobs.transfer.ExportCalendar(path)) {
      state.SkipWithError("export failed");
      break;
    }
  }
  state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  // Leaves the calendar empty for the benchmarks that run after this one.
  Empty(jobs.cleaner, jobs.settings);
}

// An import of the calendar's own export: every UID carries a creation
// timestamp, which the import keeps after looking it up in the calendar.
void BM_IcalImportOfOwnExportOf10000Events(benchmark::State& state) {
  const std::string source = FileOf("own-source.ics");
  WriteFileBytes(source, CalendarFile());
  Jobs jobs;
  const std::string path = FileOf("own-export.ics");
  if (!jobs.transfer.ImportCalendar(source) || !jobs.transfer.ExportCalendar(path)) {
    state.SkipWithError("seeding failed");
    return;
  }
  // Emptying after the export makes the first timed import, like the later ones, land in an empty
  // calendar.
  Empty(jobs.cleaner, jobs.settings);
  for (auto _ : state) {
    const std::optional<CIcalReport> report = jobs.transfer.ImportCalendar(path);
    if (!report || report->imported != kEvents) {
      state.SkipWithError("import failed");
      break;
    }
    state.PauseTiming();
    Empty(jobs.cleaner, jobs.settings);
    state.ResumeTiming();
  }
  state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv) {
  // Events per second of real time: on a server most of the wait is not
  // this process's CPU.
  const auto options = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
  OnEngines("BM_IcalImportOf10000Events", BM_IcalImportOf10000Events, options);
  OnEngines("BM_IcalExportOf10000Events", BM_IcalExportOf10000Events, options);
  OnEngines("BM_IcalImportOfOwnExportOf10000Events", BM_IcalImportOfOwnExportOf10000Events, options);
  RunOnEngines(&argc, argv);
  return 0;
}
