// Export, import and holiday removal. The import adds rows in file order;
// rows of one recurring series lie together there (export writes them
// sorted by creation timestamp), which lets a series be taken out again as
// soon as one of its rows is refused.
#include "calendar/backup/event_transfer.h"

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
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

using platform::odbc::DatabaseError;
using platform::ui::Icon;
using platform::ui::ShowMessageBox;

namespace {

constexpr int kOldHeaderRange = 100;
constexpr int kRemovalRange = 200;
constexpr int kDone = 100;
constexpr const char* kOneTime = "none";

int Low16Bits(std::int32_t count) { return static_cast<int>(static_cast<std::uint32_t>(count) & 0xFFFF); }

void Tell(const std::string& text, Icon icon = Icon::None) { ShowMessageBox(text, kBackupMessageCaption, icon); }

}  // namespace

CEventTransfer::CEventTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                               std::function<void()> scanReminders)
    : set_(set), settings_(settings), progress_(progress), scanReminders_(std::move(scanReminders)) {}

// ------------------------------------------------------------------ export

bool CEventTransfer::ExportEvents(const std::string& path) {
  FileFailure failure;
  CReplacingFile file(path, failure);
  if (!file.IsOpen()) {
    Tell("Export data error: " + FileFailureText(path, failure));
    return false;
  }
  try {
    set_.ExportAll();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    return false;
  }
  try {
    WriteRows(file.Fd());
  } catch (const CArchiveError& error) {
    set_.Close();
    Tell("Export data error: " + FileFailureText(path, {FileFailure::Kind::Other, error.Code()}));
    return false;
  }
  set_.Close();
  // A cancelled export still replaces the file, with the rows written so far.
  if (const int error = file.Commit()) {
    Tell("Export data error: " + FileFailureText(path, {FileFailure::Kind::Other, error}));
    return false;
  }
  return true;
}

void CEventTransfer::WriteRows(int fd) {
  ProgressShown shown(progress_, kDone);
  if (set_.IsEOF()) {
    // An empty calendar makes a file of 0 bytes.
    progress_.SetPos(kDone);
    progress_.Pump();
    return;
  }
  CArchiveWriter writer(fd);
  WriteBackupHeader(writer, settings_.m_EventCount);
  progress_.SetRange(Low16Bits(settings_.m_EventCount));
  set_.MoveFirst();
  const CAppointmentSerialize serialize(set_);
  int rows = 0;
  while (!set_.IsEOF() && progress_.Continue()) {
    serialize.WriteRecord(writer);
    set_.MoveNext();
    progress_.SetPos(++rows);
    progress_.Pump();
  }
  writer.Flush();
}

// ------------------------------------------------------------------ import

int CEventTransfer::ImportEvents(const std::string& path) {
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
    result = ImportRecords(reader, path);
  }
  file.Close();
  if (result == 1 && scanReminders_) scanReminders_();
  return result;
}

int CEventTransfer::ImportRecords(CArchiveReader& reader, const std::string& path) {
  try {
    if (set_.IsOpen()) set_.Close();
    set_.BeginTrans();
    set_.ImportTarget();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(set_);
    return 0;
  }
  int imported = 0;
  int position = 0;
  std::string previous;
  std::string rejected;
  CSeriesImport series(set_);
  CBackupArchive row(&set_);
  for (;;) {
    if (!progress_.Continue()) {
      RollBackQuietly(set_);
      return 1;
    }
    try {
      row.ReadRecord(reader);
    } catch (const CArchiveEnd&) {
      break;
    } catch (const CArchiveError& error) {
      Tell(FileFailureText(path, {FileFailure::Kind::Other, error.Code()}), Icon::Error);
      RollBackQuietly(set_);
      return 0;
    }
    if (row.m_Occurrence != kOneTime) {
      if (row.m_Creation_Timestamp != previous) series.StartEvent();
      previous = row.m_Creation_Timestamp;
      if (row.m_Creation_Timestamp != rejected) {
        row.CopyToStore();
        const int run = series.EventRows();
        switch (series.AddRow()) {
          case CSeriesImport::Added::Added:
            ++imported;
            break;
          case CSeriesImport::Added::Duplicate:
            imported -= run;
            rejected = row.m_Creation_Timestamp;
            break;
          case CSeriesImport::Added::Failed:
            RollBackQuietly(set_);
            return 0;
        }
      }
    } else {
      series.StartEvent();
      row.CopyToStore();
      switch (series.AddRow()) {
        case CSeriesImport::Added::Added:
          ++imported;
          break;
        case CSeriesImport::Added::Duplicate:
          break;
        case CSeriesImport::Added::Failed:
          RollBackQuietly(set_);
          return 0;
      }
      series.StartEvent();
    }
    progress_.SetPos(position++);
    progress_.Pump();
  }
  if (!progress_.Continue()) {
    RollBackQuietly(set_);
    return 1;
  }
  // The count goes in with the rows: both or neither.
  try {
    set_.AddToEventCount(imported);
    set_.CommitTrans();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(set_);
    return 0;
  }
  settings_.FollowEventCount(imported);
  set_.Close();
  return 1;
}

// ---------------------------------------------------------------- holidays

bool CEventTransfer::RemoveHolidaySet(const std::string& name) {
  if (name.empty()) return false;
  const platform::ui::WaitCursor wait;
  try {
    if (set_.IsOpen()) set_.Close();
    set_.BeginTrans();
    set_.HolidaySet(name);
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(set_);
    return false;
  }
  int removed = 0;
  {
    ProgressShown shown(progress_, kRemovalRange);
    while (!set_.IsEOF()) {
      if (!progress_.Continue()) {
        RollBackQuietly(set_);
        return false;
      }
      try {
        set_.Delete();
      } catch (const DatabaseError& error) {
        ShowSqlError(error);
        RollBackQuietly(set_);
        return false;
      }
      set_.MoveNext();
      progress_.SetPos(++removed);
      progress_.Pump();
    }
    try {
      set_.AddToEventCount(-removed);
      set_.CommitTrans();
    } catch (const DatabaseError& error) {
      ShowSqlError(error);
      RollBackQuietly(set_);
      return false;
    }
    settings_.FollowEventCount(-removed);
    set_.Close();
    progress_.SetPos(kDone);
    progress_.Pump();
  }
  return true;
}
