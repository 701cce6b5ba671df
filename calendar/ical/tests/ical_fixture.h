// iCalendar import and export on a private calendar of either engine through
// its real ODBC driver, with scripted message boxes and progress, a fixed
// clock and the machine's zone set to Europe/Berlin.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/backup/tests/backup_testing.h"
#include "calendar/ical/ical_transfer.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/clock/clock.h"
#include "platform/testing/scoped_env.h"
#include "platform/ui/message_box.h"

class IcalFixture : public ::testing::Test {
 protected:
  IcalFixture();
  ~IcalFixture() override;
  // Call first in SetUp; then return when IsSkipped() or HasFatalFailure().
  void OpenCalendar(Engine engine);

  std::string PathOf(const std::string& name) const;
  // A file of these VEVENT (and VTIMEZONE) blocks in one VCALENDAR.
  std::string WriteCalendar(const std::string& name, const std::string& components) const;
  std::vector<BackupRow> Rows() { return StoredRows(*set_); }
  // The count as stored, read on a connection of its own.
  int StoredCount() const;
  std::vector<std::string> Messages() const;
  // Empties the calendar and its count.
  void Clear();

  platform_testing::ScopedEnv zone_{"TZ", "Europe/Berlin"};
  // 2026-01-01 00:00 UTC: every event of the tests lies ahead.
  platform::FixedClock clock_{platform::DateTime{2026, 1, 1, 0, 0, 0, 0, 4}, platform::FixedClock::LocalZone{}};
  platform::ScopedClock scopedClock_{clock_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  ScriptedProgress progress_;
  int scans_ = 0;
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<CIcalTransfer> transfer_;
};

// Cases whose outcome does not depend on the engine: on SQLite alone.
class SqliteIcalTest : public IcalFixture {
 protected:
  void SetUp() override { OpenCalendar(Engine::SQLite); }
};

// A case on each engine.
class IcalTest : public IcalFixture, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override { OpenCalendar(GetParam()); }
};

// A VCALENDAR around the components.
std::string CalendarText(const std::string& components);
