// The scan for due reminders over the shared appointment set: reads the
// watched rows up to 90 days ahead, shows what is due through the host,
// sets one-shot timers for codes due within the next hours and writes the
// rest of each list back, all rows in one transaction.
#pragma once

#include <string>

#include "platform/odbc/database_error.h"

class CCalendarSet;

// What a reminder shows of its row.
struct DueReminder {
  int year = 0;
  int month = 0;
  int day = 0;
  std::string usaTime;
  std::string subject;
  bool operator==(const DueReminder&) const = default;
};

// What the scan needs of the window that runs it.
class CReminderHost {
 public:
  virtual void ShowReminder(const DueReminder& reminder) = 0;
  // A one-shot timer with this id; its firing runs the scan again.
  virtual void StartReminderTimer(int id, int delayMs) = 0;
  virtual void ReportDatabaseError(const platform::odbc::DatabaseError& error) = 0;

 protected:
  ~CReminderHost() = default;
};

class CReminderScan final {
 public:
  // Reminder timers take the ids after this one and never reuse an id.
  static constexpr int kTimerCounterStart = 20;
  // A scan that finds the set in use tries again this much later.
  static constexpr int kBusyRetryMs = 1000;

  CReminderScan(CCalendarSet& set, CReminderHost& host);
  CReminderScan(const CReminderScan&) = delete;
  CReminderScan& operator=(const CReminderScan&) = delete;

  void ScanReminders();
  // The id of the last reminder timer.
  int& TimerCounter() { return timerCounter_; }

 private:
  void CheckReminder();
  void StoreReminder(int flag, const std::string& list);
  void StartTimer(long long delayMs);
  bool SetInUse();

  CCalendarSet& set_;
  CReminderHost& host_;
  int timerCounter_ = kTimerCounterStart;
  bool scanning_ = false;
};
