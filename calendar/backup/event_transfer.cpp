// Export, import and holiday removal. The import adds rows in file order;
// rows of one recurring series lie together there (export writes them
// sorted by creation timestamp), which lets a series be taken out again as
// soon as one of its rows is refused.
#include "calendar/backup/event_transfer.h"

#include <algorithm>
#include <optional>

#include "calendar/backup/appointment_serialize.h"
#include "calendar/backup/archive.h"
#include "calendar/backup/backup_archive.h"
#include "calendar/backup/backup_file.h"
#include "calendar/backup/backup_header.h"
#include "calendar/backup/series_import.h"
#include "calendar/backup/work_progress.h"
#include "calendar/events/event_writer.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/text/text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

using platform::odbc::DatabaseError;
using platform::text::ShortenedTo;
using platform::ui::Icon;
using platform::ui::ShowMessageBox;

namespace {

constexpr int kOldHeaderRange = 100;
constexpr int kRemovalRange = 200;
constexpr int kDone = 100;
constexpr const char* kOneTime = "none";

int Low16Bits(std::int32_t count) { return static_cast<int>(static_cast<std::uint32_t>(count) & 0xFFFF); }

void Tell(const std::string& text, Icon icon = Icon::None) { ShowMessageBox(text, kBackupMessageCaption, icon); }

// A damaged file is taken whole or not at all: its other records may be
// damaged in ways no check sees.
void Refuse(CCalendarSet& target, const std::string& path, const std::string& why) {
  RollBackQuietly(target);
  Tell("The backup file " + path + " cannot be imported: " + why + ".\nNothing was imported.", Icon::Error);
}

}  // namespace

CEventTransfer::CEventTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                               std::function<void()> scanReminders)
    : set_(set), settings_(settings), progress_(progress), scanReminders_(std::move(scanReminders)) {}

// ------------------------------------------------------------------ export

bool CEventTransfer::ExportEvents(const std::string& path) {
  counts_ = {};
  FileFailure failure;
  CReplacingFile file(path, failure);
  if (!file.IsOpen()) {
    Tell("Export data error: " + FileFailureText(path, failure));
    return false;
  }
  CCalendarSet rows(set_);
  try {
    WriteRows(rows, file.Fd());
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    return false;
  } catch (const CArchiveError& error) {
    Tell("Export data error: " + FileFailureText(path, {FileFailure::Kind::Other, error.Code()}));
    return false;
  }
  // A cancelled export still replaces the file, with the rows written so far.
  if (const int error = file.Commit()) {
    Tell("Export data error: " + FileFailureText(path, {FileFailure::Kind::Other, error}));
    return false;
  }
  counts_.finished = progress_.Continue();
  return true;
}

// The rows go to the file as they arrive, so the header's count, written
// first, is the count of the table just before they are read, and is set
// to the rows written once they are all out when that differs: a row
// another connection added or deleted in between, or a cancel. A count
// and a read in one transaction would not do: PostgreSQL gives each
// statement of a transaction a view of its own unless it is REPEATABLE
// READ, a cancel would still need the count set right, and a transaction
// on the shared connection would hold back the timers' reminder scan and
// any other writer of that connection for the whole export.
void CEventTransfer::WriteRows(CCalendarSet& rows, int fd) {
  const auto count = static_cast<std::int32_t>(rows.RowCount());
  ProgressShown shown(progress_, kDone);
  const std::unique_ptr<platform::odbc::RowReader> reader = rows.ExportRows();
  if (!reader->Next()) {
    // An empty calendar makes a file of 0 bytes.
    progress_.SetPos(kDone);
    progress_.Pump();
    return;
  }
  CArchiveWriter writer(fd);
  WriteBackupHeader(writer, count);
  progress_.SetRange(Low16Bits(count));
  const CAppointmentSerialize serialize(rows);
  do {
    serialize.WriteRecord(writer);
    progress_.SetPos(++counts_.rows);
    progress_.Pump();
  } while (progress_.Continue() && reader->Next());
  writer.Flush();
  if (counts_.rows != count) RewriteBackupCount(writer, counts_.rows);
}

// ------------------------------------------------------------------ import

int CEventTransfer::ImportEvents(const std::string& path) {
  counts_ = {};
  FileFailure failure;
  CFileHandle file = OpenForReading(path, failure);
  if (!file.IsOpen()) {
    Tell("Import data error: " + FileFailureText(path, failure));
    return 0;
  }
  CArchiveReader reader(file.Fd());
  BackupHeader header;
  try {
    header = ReadBackupHeader(reader);
  } catch (const CArchiveError& error) {
    Tell(FileFailureText(path, {FileFailure::Kind::Other, error.Code()}), Icon::Error);
    return 0;
  }
  switch (header.kind) {
    case BackupHeader::Kind::Empty:
      Tell("Backup file is empty.", Icon::Information);
      return 0;
    case BackupHeader::Kind::Invalid:
      Tell("Import file has invalid file format.\nImport will be terminated.", Icon::Error);
      return 0;
    case BackupHeader::Kind::Old:
    case BackupHeader::Kind::Current:
      break;
  }
  const int maximum = header.kind == BackupHeader::Kind::Old ? kOldHeaderRange : Low16Bits(header.count);

  int result = 0;
  {
    ProgressShown shown(progress_, maximum);
    CCalendarSet target(set_);
    result = ImportRecords(target, reader, path,
                           header.kind == BackupHeader::Kind::Current ? std::optional(header.count) : std::nullopt);
  }
  file.Close();
  if (result == 1 && scanReminders_) scanReminders_();
  return result;
}

int CEventTransfer::ImportRecords(CCalendarSet& target, CArchiveReader& reader, const std::string& path,
                                  std::optional<std::int32_t> promised) {
  try {
    target.BeginTrans();
    target.ImportTarget();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(target);
    return 0;
  }
  int records = 0;
  int position = 0;
  std::string previous;
  // The stamp of the last series named as shortened: its other rows are not.
  std::string lastShortened;
  CSeriesImport series(target);
  CBackupArchive row(&target);
  for (;;) {
    if (!progress_.Continue()) {
      RollBackQuietly(target);
      return 1;
    }
    try {
      if (reader.AtEnd()) break;
      row.ReadRecord(reader);
    } catch (const CArchiveEnd&) {
      // The count says every event was whole: what follows was added to
      // the file, not cut from it.
      if (promised && records >= *promised) {
        Refuse(target, path, "after its last whole event it holds bytes that are not an event");
        return 0;
      }
      counts_.incomplete = true;
      break;
    } catch (const CArchiveError& error) {
      Tell(FileFailureText(path, {FileFailure::Kind::Other, error.Code()}), Icon::Error);
      RollBackQuietly(target);
      return 0;
    }
    ++records;
    if (const std::string fault = row.Fault(); !fault.empty()) {
      Refuse(target, path, "record " + std::to_string(records) + " " + fault);
      return 0;
    }
    // The rows of a series lie together: a new stamp begins a new event.
    const bool recurring = row.m_Occurrence != kOneTime;
    // Every engine holds the same: a server would refuse the whole file
    // for one long text, the SQLite file would keep what no other could.
    std::optional<std::string> subject = ShortenedTo(row.m_Subject, CCalendarSet::kSubjectCharacters);
    std::optional<std::string> text = ShortenedTo(row.m_Text, CCalendarSet::kTextCharacters);
    if (subject || text) {
      if (!recurring || row.m_Creation_Timestamp != lastShortened) {
        counts_.shortened.push_back(subject.value_or(row.m_Subject));
      }
      if (recurring) lastShortened = row.m_Creation_Timestamp;
      if (subject) row.m_Subject = std::move(*subject);
      if (text) row.m_Text = std::move(*text);
    }
    if ((!recurring || row.m_Creation_Timestamp != previous) && !series.StartEvent()) {
      RollBackQuietly(target);
      return 0;
    }
    if (recurring) previous = row.m_Creation_Timestamp;
    row.CopyToStore();
    series.AddRow(recurring ? row.m_Creation_Timestamp : std::string());
    if (!recurring && !series.StartEvent()) {
      RollBackQuietly(target);
      return 0;
    }
    progress_.SetPos(position++);
    progress_.Pump();
  }
  if (!progress_.Continue()) {
    RollBackQuietly(target);
    return 1;
  }
  if (promised && records < *promised) counts_.incomplete = true;
  // Which rows the file lost is unknown: the series its last rows belong
  // to may miss some, and a series is taken whole or not at all.
  if (!series.Finish(counts_.incomplete)) {
    RollBackQuietly(target);
    return 0;
  }
  const int imported = series.Written();
  const int cut = series.DroppedRows();
  try {
    // The count goes in with the rows: both or neither.
    target.AddToEventCount(imported);
    target.CommitTrans();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(target);
    return 0;
  }
  settings_.FollowEventCount(imported);
  target.Close();
  counts_.rows = imported;
  counts_.present = records - imported - cut;
  counts_.finished = true;
  return 1;
}

// ---------------------------------------------------------------- holidays

bool CEventTransfer::RemoveHolidaySet(const std::string& name) {
  counts_ = {};
  if (name.empty()) return false;
  const platform::ui::WaitCursor wait;
  CCalendarSet rows(set_);
  try {
    rows.BeginTrans();
    rows.HolidaySet(name);
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(rows);
    return false;
  }
  int removed = 0;
  {
    ProgressShown shown(progress_, kRemovalRange);
    while (!rows.IsEOF()) {
      if (!progress_.Continue()) {
        RollBackQuietly(rows);
        return false;
      }
      try {
        rows.Delete();
      } catch (const DatabaseError& error) {
        ShowSqlError(error);
        RollBackQuietly(rows);
        return false;
      }
      rows.MoveNext();
      progress_.SetPos(++removed);
      progress_.Pump();
    }
    try {
      rows.AddToEventCount(-removed);
      rows.CommitTrans();
    } catch (const DatabaseError& error) {
      ShowSqlError(error);
      RollBackQuietly(rows);
      return false;
    }
    settings_.FollowEventCount(-removed);
    rows.Close();
    progress_.SetPos(kDone);
    progress_.Pump();
  }
  counts_.rows = removed;
  counts_.finished = true;
  return true;
}

// ---------------------------------------------------------------- messages

namespace {

std::string Events(int n) { return std::to_string(n) + (n == 1 ? " event" : " events"); }

}  // namespace

std::string ExportSummary(const TransferCounts& counts, const std::string& path) {
  const std::string exported = "xported " + Events(counts.rows) + " to " + path + ".";
  return counts.finished ? "E" + exported : "Export cancelled: e" + exported;
}

std::string ImportSummary(const TransferCounts& counts, const std::string& path) {
  std::string text = "Imported " + Events(counts.rows);
  if (counts.incomplete) {
    text = "The backup file " + path + " is incomplete: it ends before all its events.\n" + text +
           "; an event it cut short was left out.";
  } else {
    text += " from " + path + ".";
  }
  if (counts.present > 0) {
    text += "\n" + Events(counts.present) + " of the file " + (counts.present == 1 ? "was" : "were") +
            " in the calendar already.";
  }
  if (const std::size_t cut = counts.shortened.size(); cut > 0) {
    constexpr std::size_t kNamed = 3;
    std::string names;
    for (std::size_t i = 0; i < std::min(cut, kNamed); ++i) {
      // A subject of 255 characters would fill the message.
      const std::optional<std::string> brief = ShortenedTo(counts.shortened[i], 40);
      names += (i > 0 ? ", \"" : "\"") + (brief ? *brief + "..." : counts.shortened[i]) + "\"";
    }
    if (cut > kNamed) names += " and " + std::to_string(cut - kNamed) + " more";
    text += "\n" + Events(static_cast<int>(cut)) + " had a subject or note longer than the calendar keeps, " +
            (cut == 1 ? "which was" : "which were") + " shortened: " + names + ".";
  }
  return text;
}

std::string RemovalSummary(const TransferCounts& counts, const std::string& setName) {
  return "Removed " + Events(counts.rows) + " of the holiday set " + setName + ".";
}
