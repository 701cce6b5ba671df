// Each test runs the event writer on a private calendar of either engine,
// with a fixed clock and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "platform/clock/clock.h"
#include "platform/ui/message_box.h"

// The columns a test looks at, of one stored row.
struct StoredRow {
  std::string date;
  std::string subject;
  std::string usaTime;
  std::string euroTime;
  std::string occurrence;
  std::string stamp;
  std::string text;
  int find = 0;
  int reminder = 0;
  std::string reminderString;
  std::string categories;
  std::string holidaysFile;

  bool operator==(const StoredRow&) const = default;
};

class WriterFixture : public ::testing::Test {
 protected:
  explicit WriterFixture(Engine engine = Engine::SQLite) : engine_(engine) {}

  // Local time 2003-01-08 10:00, two hours ahead of UTC.
  static platform::DateTime NowUtc();
  static constexpr int kLocalOffsetMinutes = 120;

  void SetUp() override;

  // A new one-time event on 9 January 2003 at 9:00 am.
  static EventFields NewEvent(const std::string& subject);
  // Saves and expects success; returns the row filter of the row stored on
  // the given date under the subject.
  std::string Save(const EventFields& event);
  std::string IdentityOf(int year, int month, int day, const std::string& subject);

  // Every row of the table, in stamp and date order.
  std::vector<StoredRow> Rows();
  int StoredCount();
  // Runs a statement on a connection of its own.
  void Execute(const std::string& sql);

  const Engine engine_;
  std::unique_ptr<PrivateCalendar> calendar_;
  platform::FixedClock clock_{NowUtc(), kLocalOffsetMinutes};
  platform::ScopedClock scopedClock_{clock_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  CCalendarSet set_;
  CLogonSet settings_;
  std::unique_ptr<CSettingsEventCount> count_;
  std::unique_ptr<CEventWriter> writer_;
};

// The same bodies on each engine: TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, X, Engines(), EngineTestName).
class EngineWriterFixture : public WriterFixture, public ::testing::WithParamInterface<Engine> {
 protected:
  EngineWriterFixture() : WriterFixture(GetParam()) {}
};
