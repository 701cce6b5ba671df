// Export, import and holiday-set removal over the shared record sets: the
// jobs of the Backup and Holidays menus, without their windows. Every
// change is one transaction on the appointment set's connection, with the
// stored event count written in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CArchiveReader;
class CCalendarSet;
class CLogonSet;
class WorkProgress;

// Caption of the messages the jobs show.
inline constexpr const char* kBackupMessageCaption = "TavloCalendar";

// What the last job did, for the message that ends it.
struct TransferCounts {
  int rows = 0;             // written, imported or removed
  int present = 0;          // import: complete rows of the file the calendar had already
  bool incomplete = false;  // import: the file ends before all its records; the event it cut was left out
  bool finished = false;    // ran to its end: neither cancelled nor failed
  // import: the subjects of the file's events whose subject or note was cut
  // to the characters the calendar's columns hold
  std::vector<std::string> shortened;
};

// The messages that end the jobs, saying what they did.
std::string ExportSummary(const TransferCounts& counts, const std::string& path);
std::string ImportSummary(const TransferCounts& counts, const std::string& path);
std::string RemovalSummary(const TransferCounts& counts, const std::string& setName);

class CEventTransfer final {
 public:
  // The record sets are borrowed; the settings set is open and on its row.
  // scanReminders runs at the end of every import that did not fail.
  CEventTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                 std::function<void()> scanReminders);
  CEventTransfer(const CEventTransfer&) = delete;
  CEventTransfer& operator=(const CEventTransfer&) = delete;

  // Every row into the backup file at path, with the number of rows the
  // file holds as the header's count, also when cancelled, so that an
  // import can tell a file cut short. False when the file could not be
  // made or written or the rows not read (the user was told; a previous
  // file there is kept).
  bool ExportEvents(const std::string& path);
  // The rows of a backup file that the calendar lacks, a recurring series
  // whole or not at all. 1 when the import ran to its end or was cancelled,
  // 0 when it stopped on an error; only a completed import changes the
  // calendar. A file that ends before all its records leaves out the event
  // whose rows end it, which may be cut. A file with a record the calendar
  // cannot hold, or with bytes after the events its header counts, is
  // refused whole.
  int ImportEvents(const std::string& path);
  // Deletes every row of the holiday set. True when the rows are gone (the
  // view should be redrawn), false when cancelled or refused.
  bool RemoveHolidaySet(const std::string& name);

  const TransferCounts& LastCounts() const { return counts_; }

 private:
  // Each job reads and writes through a cursor of its own (CCalendarSet's
  // job constructor), so that a reminder scan or a marks refresh that a
  // timer runs inside the job's pump cannot move it. Throws CArchiveError
  // and DatabaseError.
  void WriteRows(CCalendarSet& rows, int fd);
  // promised: the header's count; none in the old version's files.
  int ImportRecords(CCalendarSet& target, CArchiveReader& reader, const std::string& path,
                    std::optional<std::int32_t> promised);

  CCalendarSet& set_;
  CLogonSet& settings_;
  WorkProgress& progress_;
  std::function<void()> scanReminders_;
  TransferCounts counts_;
};
