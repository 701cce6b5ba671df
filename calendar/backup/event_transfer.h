// Export, import and holiday-set removal over the shared record sets: the
// jobs of the Backup and Holidays menus, without their windows. Every
// change is one transaction on the appointment set's connection, with the
// stored event count written in it.
#pragma once

#include <functional>
#include <string>

class CArchiveReader;
class CCalendarSet;
class CLogonSet;
class WorkProgress;

// Caption of the messages the jobs show.
inline constexpr const char* kBackupMessageCaption = "TavloCalendar";

class CEventTransfer final {
 public:
  // The record sets are borrowed; the settings set is open and on its row.
  // scanReminders runs at the end of every import that did not fail.
  CEventTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                 std::function<void()> scanReminders);
  CEventTransfer(const CEventTransfer&) = delete;
  CEventTransfer& operator=(const CEventTransfer&) = delete;

  // Every row into the backup file at path. False when the file could not be
  // made or written (the user was told; a previous file there is kept).
  bool ExportEvents(const std::string& path);
  // The rows of a backup file that the calendar lacks, a recurring series
  // whole or not at all. 1 when the import ran to its end or was cancelled,
  // 0 when it stopped on an error; only a completed import changes the
  // calendar.
  int ImportEvents(const std::string& path);
  // Deletes every row of the holiday set. True when the rows are gone (the
  // view should be redrawn), false when cancelled or refused.
  bool RemoveHolidaySet(const std::string& name);

 private:
  // Throws CArchiveError.
  void WriteRows(int fd);
  int ImportRecords(CArchiveReader& reader, const std::string& path);

  CCalendarSet& set_;
  CLogonSet& settings_;
  WorkProgress& progress_;
  std::function<void()> scanReminders_;
};
