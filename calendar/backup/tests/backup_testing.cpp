/*
 * Builds the rows, files and fakes that the backup tests share. RowOn, Series and GeneratedRows
 * make rows. PutRow copies a row into a CCalendarSet's fields and Current copies one back out; the
 * two mirror each other field for field, so a row that is stored and read back compares equal with
 * ==. Backup bytes come from the real CArchiveWriter and CAppointmentSerialize, writing to a
 * temporary file that is then read back and removed. ScriptedProgress records what a job shows and
 * cancels at a chosen pump, and TimerWork replays the timers' work on the shared set inside that
 * pump.
 */
#include "calendar/backup/tests/backup_testing.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "calendar/backup/appointment_serialize.h"
#include "calendar/backup/archive.h"
#include "calendar/store/calendar_set.h"
#include "platform/text/text.h"

using platform::text::Format;

BackupRow RowOn(int year, int month, int day, std::string subject) {
  BackupRow row;
  row.year = year;
  row.month = month;
  row.day = day;
  // Example: RowOn(2003, 1, 9, "First") gives date "2003-01-09" and stamp
  // "2003-01-09-10-00-00-000005", whose last field is the subject's length, so rows on one date
  // whose subjects differ in length get different stamps.
  row.date = Format("%.4d-%.2d-%.2d", year, month, day);
  row.subject = std::move(subject);
  row.stamp = Format("%.4d-%.2d-%.2d-10-00-00-%.6d", year, month, day, static_cast<int>(row.subject.size()));
  return row;
}

std::vector<BackupRow> Series(int year, int month, int firstDay, int days, std::string subject, std::string stamp) {
  std::vector<BackupRow> rows;
  for (int i = 0; i < days; ++i) {
    BackupRow row = RowOn(year, month, firstDay + i, subject);
    row.usaTime = "9:30 am";
    row.euroTime = "0930";
    row.occurrence = "0;1;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0";
    // Every row shares the series' stamp, which ties them into one series; only the first carries
    // [Find] 1 and the notes.
    row.stamp = stamp;
    row.find = i == 0 ? 1 : 0;
    row.text = i == 0 ? "notes of " + subject : "";
    rows.push_back(row);
  }
  return rows;
}

std::vector<BackupRow> GeneratedRows(int count) {
  std::vector<BackupRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int event = 0; static_cast<int>(rows.size()) < count; ++event) {
    // The event number sets the date: the year rises every 3000 events, the month every 250 and
    // wraps after 12, and the day runs 1 to 22, so a six-day series starting on day 22 ends by the
    // 27th, inside any month. Event 5, for instance, is a series from 2000-01-06 to 2000-01-11.
    const int year = 2000 + event / 3000;
    const int month = 1 + event / 250 % 12;
    const int day = 1 + event % 22;
    // The event number at the end gives each event a stamp of its own, so no two events fall into
    // one series.
    const std::string stamp = Format("%.4d-%.2d-%.2d-10-00-%.2d-%.6d", year, month, day, event % 60, event);
    const std::string subject = Format("Event %d", event);
    if (event % 6 == 5) {
      for (BackupRow& row : Series(year, month, day, 6, subject, stamp)) {
        // count may end inside a series, which is then cut short.
        if (static_cast<int>(rows.size()) == count) break;
        rows.push_back(std::move(row));
      }
      continue;
    }
    BackupRow row = RowOn(year, month, day, subject);
    row.stamp = stamp;
    // Example: event 0 gets "1:00 pm", notes and the reminder "01d01h"; event 1 gets "2:30 pm" and
    // neither.
    row.usaTime = Format("%d:%.2d pm", 1 + event % 11, event % 2 * 30);
    row.euroTime = CCalendarSet::EuroTime(row.usaTime);
    if (event % 4 == 0) row.text = "Bring the papers for meeting " + std::to_string(event);
    if (event % 10 == 0) {
      row.reminderString = "01d01h";
      row.reminder = 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

// The row's values in the set's fields.
void PutRow(CCalendarSet& set, const BackupRow& row) {
  set.m_Year = row.year;
  set.m_Month = row.month;
  set.m_Day = row.day;
  set.m_Subject = row.subject;
  set.m_USA_Time = row.usaTime;
  set.m_Categories = row.categories;
  set.m_Occurrence = row.occurrence;
  set.m_Creation_Timestamp = row.stamp;
  set.m_Text = row.text;
  set.m_Euro_Time = row.euroTime;
  set.m_Reminder = row.reminder;
  set.m_Date = row.date;
  set.m_Find = row.find;
  set.m_ReminderString = row.reminderString;
  set.m_HolidaysFile = row.holidaysFile;
  set.m_Column3 = row.column3;
  set.m_Column4 = row.column4;
  set.m_Column5 = row.column5;
  set.m_Column6 = row.column6;
  set.m_Column7 = row.column7;
  set.m_Column8 = row.column8;
}

}  // namespace

void AddRows(CCalendarSet& set, const std::vector<BackupRow>& rows) {
  // The import target is opened only when the set is closed, so callers may pass a set that is
  // already open.
  if (!set.IsOpen()) set.ImportTarget();
  for (const BackupRow& row : rows) {
    set.AddNew();
    PutRow(set, row);
    set.Update();
  }
}

namespace {

BackupRow Current(const CCalendarSet& set) {
  BackupRow row;
  row.year = set.m_Year;
  row.month = set.m_Month;
  row.day = set.m_Day;
  row.subject = set.m_Subject;
  row.usaTime = set.m_USA_Time;
  row.categories = set.m_Categories;
  row.occurrence = set.m_Occurrence;
  row.stamp = set.m_Creation_Timestamp;
  row.text = set.m_Text;
  row.euroTime = set.m_Euro_Time;
  row.reminder = set.m_Reminder;
  row.date = set.m_Date;
  row.find = set.m_Find;
  row.reminderString = set.m_ReminderString;
  row.holidaysFile = set.m_HolidaysFile;
  row.column3 = set.m_Column3;
  row.column4 = set.m_Column4;
  row.column5 = set.m_Column5;
  row.column6 = set.m_Column6;
  row.column7 = set.m_Column7;
  row.column8 = set.m_Column8;
  return row;
}

}  // namespace

std::vector<BackupRow> StoredRows(CCalendarSet& set) {
  // The set is closed after the read, so the code under test can open it again.
  set.ExportAll();
  std::vector<BackupRow> rows;
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back(Current(set));
  set.Close();
  return rows;
}

namespace {

// The records through the real writer, into a pipe-free temporary file.
std::string Serialized(const std::string& header, std::int32_t count, bool withCount,
                       const std::vector<BackupRow>& rows) {
  char name[] = "/tmp/tavlo-backup-bytes-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) throw std::runtime_error("no temporary file");
  {
    CArchiveWriter writer(fd);
    if (!header.empty()) writer.WriteText(header);
    if (withCount) writer.WriteInt(count);
    // The set is never opened: it only carries the fields the serializer reads, one row at a time.
    CCalendarSet set;
    const CAppointmentSerialize serialize(set);
    for (const BackupRow& row : rows) {
      PutRow(set, row);
      serialize.WriteRecord(writer);
    }
    writer.Flush();
  }
  ::close(fd);
  std::string bytes = ReadFileBytes(name);
  ::unlink(name);
  return bytes;
}

}  // namespace

std::string BackupBytes(const std::string& header, std::int32_t count, const std::vector<BackupRow>& rows) {
  // The count follows the header only when the header is neither empty nor "Tavlo,version 2002";
  // with no header, nothing comes before the records.
  return Serialized(header, count, !header.empty() && header != "Tavlo,version 2002", rows);
}

std::string RecordBytes(const BackupRow& row) { return Serialized("", 0, false, {row}); }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write reports a failed open or a failed write as one error.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives an empty string rather than an error.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ScriptedProgress::Open(int maximum) {
  ++opened;
  // Setting the flag back to 1 keeps a cancel from a former job from stopping the next one.
  flag_ = 1;
  ranges.push_back(maximum);
  if (onOpen) onOpen();
}

void ScriptedProgress::Pump() {
  ++pumps;
  if (onPump) onPump();
  // onPump runs before the check, so the pump numbered cancelAtPump_ still does its timer work;
  // with cancelAtPump_ 0 nothing cancels, since pumps is at least 1 here.
  if (pumps == cancelAtPump_) flag_ = 0;
}

void ScriptedProgress::Close() { ++closed; }

TimerWork::TimerWork(CCalendarSet& set, int year) : set_(set), year_(year), scan_(set, *this) {}

void TimerWork::Run() {
  ++runs;
  scan_.ScanReminders();
  set_.DaysOfYear(year_);
}

// Errors are collected, not rethrown, so a test can check afterwards that there were none.
void TimerWork::ReportDatabaseError(const platform::odbc::DatabaseError& error) { errors.push_back(error.Message()); }
