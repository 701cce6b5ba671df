// Export, import and holiday removal on a private calendar through the real
// ODBC driver of either engine, with scripted message boxes and progress.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/backup/event_transfer.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "platform/ui/message_box.h"

class TransferTest : public ::testing::Test {
 protected:
  explicit TransferTest(Engine engine = Engine::SQLite) : engine_(engine) {}
  void SetUp() override;

  std::string PathOf(const std::string& name) const;
  // Adds the rows and raises the stored count by their number.
  void Seed(const std::vector<BackupRow>& rows);
  // The count as stored, read on a connection of its own.
  int StoredCount() const;
  std::vector<std::string> Messages() const;
  std::vector<BackupRow> Rows() { return StoredRows(*set_); }

  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  ScriptedProgress progress_;
  int scans_ = 0;
  const Engine engine_;
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<CEventTransfer> transfer_;
};

// The same bodies on each engine: TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, X, Engines(), EngineTestName).
class EngineTransferTest : public TransferTest, public ::testing::WithParamInterface<Engine> {
 protected:
  EngineTransferTest() : TransferTest(GetParam()) {}
};
