// The reminder scan on a private calendar with a fixed clock and a host
// that records what the scan asks of its window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/reminders/reminder_scan.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/engines.h"
#include "platform/clock/clock.h"

class RecordingHost final : public CReminderHost {
 public:
  void ShowReminder(const DueReminder& reminder) override;
  void StartReminderTimer(int id, int delayMs) override { timers.emplace_back(id, delayMs); }
  void ReportDatabaseError(const platform::odbc::DatabaseError& error) override {
    errors.push_back("SQL error: " + error.Message());
  }

  std::vector<DueReminder> shown;
  std::vector<std::pair<int, int>> timers;  // id, delay
  std::vector<std::string> errors;
  // Runs at each ShowReminder, while the scan is under way.
  std::function<void()> onShow;
};

// A row as the test reads it back.
struct Watched {
  int reminder = 0;
  std::string list;
  int writes = 0;  // updates of the row since it was added
  bool operator==(const Watched&) const = default;
};

class ScanFixture : public ::testing::Test {
 protected:
  explicit ScanFixture(Engine engine = Engine::SQLite) : engine_(engine) {}

  // Wednesday 18 June 2025, 10:00:00 local (and UTC).
  static platform::DateTime Now();
  static constexpr long long kMinute = 60;
  static constexpr long long kHour = 60 * kMinute;
  static constexpr long long kDay = 24 * kHour;

  void SetUp() override;
  void TearDown() override;

  // Adds a watched row whose event moment is `seconds` after the local
  // wall-clock time `from` (Now() by default); returns its subject.
  void AddWatched(const std::string& subject, const std::string& list, long long seconds,
                  std::optional<platform::DateTime> from = std::nullopt);
  // Adds a row at a local date and 24-hour time.
  void AddAt(const std::string& subject, const std::string& list, const platform::DateTime& local);
  Watched Read(const std::string& subject);
  // Runs a statement on a connection of its own.
  void Execute(const std::string& sql);

  const Engine engine_;
  std::unique_ptr<PrivateCalendar> calendar_;
  platform::FixedClock clock_{Now()};
  platform::ScopedClock scopedClock_{clock_};
  std::unique_ptr<CCalendarSet> set_;
  RecordingHost host_;
  std::unique_ptr<CReminderScan> scan_;
};

// The same bodies on each engine: TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, X, Engines(), EngineTestName).
class EngineScanFixture : public ScanFixture, public ::testing::WithParamInterface<Engine> {
 protected:
  EngineScanFixture() : ScanFixture(GetParam()) {}
};
