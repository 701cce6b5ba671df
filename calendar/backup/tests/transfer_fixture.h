// Export, import and holiday removal on a private calendar through the real
// SQLite ODBC driver, with scripted message boxes and progress.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/backup/event_transfer.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/ui/message_box.h"

class TransferTest : public ::testing::Test {
 protected:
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
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<CEventTransfer> transfer_;
};
