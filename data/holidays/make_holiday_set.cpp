// Writes a holiday set: a backup file with one all-day row per holiday of
// the years asked for, every row carrying the set's name.
//
//   make_holiday_set <rule table> <set name> <first year> <last year> <output file>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "calendar/backup/appointment_serialize.h"
#include "calendar/backup/archive.h"
#include "calendar/backup/backup_file.h"
#include "calendar/backup/backup_header.h"
#include "calendar/store/calendar_set.h"
#include "data/holidays/holiday_rules.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

// The row the event dialog would write for an all-day event without
// reminders; each row has a stamp of its own, made from its date.
void FillRow(CCalendarSet& row, const HolidayDate& date, int sequence, const std::string& setName) {
  row.m_Year = date.year;
  row.m_Month = date.month;
  row.m_Day = date.day;
  row.m_Subject = date.subject;
  row.m_USA_Time = "----";
  row.m_Categories = "other";
  row.m_Occurrence = "none";
  row.m_Creation_Timestamp = Format("%.4d-%.2d-%.2d-00-00-00-%.6d", date.year, date.month, date.day, sequence);
  row.m_Text.clear();
  row.m_Euro_Time = "0000";
  row.m_Reminder = 0;
  row.m_Date = Format("%.4d-%.2d-%.2d", date.year, date.month, date.day);
  row.m_Find = 1;
  row.m_ReminderString.clear();
  row.m_HolidaysFile = setName;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <rule table> <set name> <first year> <last year> <output file>\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::vector<HolidayRule> rules = ParseHolidayTable(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string setName = argv[2];
    const int firstYear = std::stoi(argv[3]);
    const int lastYear = std::stoi(argv[4]);

    std::vector<HolidayDate> dates;
    for (int year = firstYear; year <= lastYear; ++year) {
      for (HolidayDate& date : HolidaysOf(rules, year)) dates.push_back(std::move(date));
    }
    FileFailure failure;
    CReplacingFile file(argv[5], failure);
    if (!file.IsOpen()) throw std::runtime_error(FileFailureText(argv[5], failure));
    CArchiveWriter writer(file.Fd());
    WriteBackupHeader(writer, static_cast<std::int32_t>(dates.size()));
    CCalendarSet row;
    const CAppointmentSerialize serialize(row);
    int sequence = 0;
    for (const HolidayDate& date : dates) {
      FillRow(row, date, ++sequence, setName);
      serialize.WriteRecord(writer);
    }
    writer.Flush();
    if (const int error = file.Commit()) throw std::runtime_error(FileFailureText(argv[5], {FileFailure::Kind::Other, error}));
    // A backup is private to its user; a holiday set is part of a medium that
    // other users install from.
    std::filesystem::permissions(argv[5], std::filesystem::perms(0644));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
