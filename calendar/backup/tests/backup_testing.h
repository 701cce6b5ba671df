// Helpers of the backup tests, the crash child and the benchmark: rows with
// all 21 columns, a calendar filled with them, backup files written byte by
// byte, and a progress that cancels on cue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <functional>

#include "calendar/backup/work_progress.h"
#include "calendar/reminders/reminder_scan.h"

class CCalendarSet;

struct BackupRow {
  std::int32_t year = 2003, month = 1, day = 9;
  std::string subject = "Subject";
  std::string usaTime = "----";
  std::string categories = "other";
  std::string occurrence = "none";
  std::string stamp = "2003-01-01-10-00-00-000001";
  std::string text;
  std::string euroTime = "0000";
  std::int32_t reminder = 0;
  std::string date = "2003-01-09";
  std::int32_t find = 1;
  std::string reminderString;
  std::string holidaysFile;
  std::string column3, column4;
  std::int32_t column5 = 0, column6 = 0, column7 = 0, column8 = 0;

  bool operator==(const BackupRow&) const = default;
};

// A one-time all-day row on a date, [Date] made from it.
BackupRow RowOn(int year, int month, int day, std::string subject);
// The rows of a recurring event: one per day from the first date on, all
// with one stamp, only the first with [Find] 1.
std::vector<BackupRow> Series(int year, int month, int firstDay, int days, std::string subject, std::string stamp);
// count rows across the years from 2000, every sixth event a series of
// six, some with notes and reminders: a calendar as people keep one.
std::vector<BackupRow> GeneratedRows(int count);

// Throws DatabaseError.
void AddRows(CCalendarSet& set, const std::vector<BackupRow>& rows);
// Every row of the table in export order.
std::vector<BackupRow> StoredRows(CCalendarSet& set);

// The bytes of a backup file: a header (none when empty), the count when
// the header is not the old one, then the records.
std::string BackupBytes(const std::string& header, std::int32_t count, const std::vector<BackupRow>& rows);
std::string RecordBytes(const BackupRow& row);
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);

class ScriptedProgress final : public WorkProgress {
 public:
  // Cancels as the user would during the pump with that number (1 = first).
  void CancelAtPump(int pump) { cancelAtPump_ = pump; }

  void Open(int maximum) override;
  void SetRange(int maximum) override { ranges.push_back(maximum); }
  void SetPos(int position) override { positions.push_back(position); }
  void Pump() override;
  bool Continue() const override { return flag_ == 1; }
  void Close() override;

  // Runs in every pump, as a timer that fires there would.
  std::function<void()> onPump;
  // Runs when the progress shows, as a change of another program between
  // the job's first statements would.
  std::function<void()> onOpen;
  std::vector<int> ranges;  // Open's maximum first
  std::vector<int> positions;
  int opened = 0;
  int closed = 0;
  int pumps = 0;

 private:
  int cancelAtPump_ = 0;
  int flag_ = 1;
};

// What the main window's timers do to the shared set when they fire inside
// a job's pump: a reminder scan, then the marks refresh's read of a year.
class TimerWork final : public CReminderHost {
 public:
  TimerWork(CCalendarSet& set, int year);
  void Run();

  void ShowReminder(const DueReminder&) override {}
  void StartReminderTimer(int, int) override {}
  void ReportDatabaseError(const platform::odbc::DatabaseError& error) override;

  int runs = 0;
  std::vector<std::string> errors;

 private:
  CCalendarSet& set_;
  int year_;
  CReminderScan scan_;
};
