// Reads one backup record into fields of its own and copies them into a new
// row of an appointment set.
#pragma once

#include <cstdint>
#include <string>

class CArchiveReader;
class CCalendarSet;

class CBackupArchive final {
 public:
  // The set the record is copied into; null for a reader that only reads.
  explicit CBackupArchive(CCalendarSet* set) : set_(set) {}

  // Throws CArchiveEnd when the data ends before the record is complete,
  // CArchiveError on a failed read; the fields then hold a partial record.
  void ReadRecord(CArchiveReader& reader);
  // What the calendar could not hold of the record, as words that follow
  // "record N " ("has the year 40000, outside 100 to 9999"); empty when it
  // can hold all of it. Over-long subjects and notes are not named: imports
  // shorten them.
  std::string Fault() const;
  // Starts a new row of the set with the record's 21 fields; the caller
  // writes it with the set's Update.
  void CopyToStore();

  std::string m_Categories;
  std::int32_t m_Day = 0;
  std::string m_Euro_Time;
  std::int32_t m_Month = 0;
  std::string m_Occurrence;
  std::string m_Subject;
  std::string m_Text;
  std::string m_USA_Time;
  std::int32_t m_Year = 0;
  std::string m_Creation_Timestamp;
  std::int32_t m_Reminder = 0;
  std::string m_Date;
  std::int32_t m_Find = 0;
  std::string m_ReminderString;
  std::string m_HolidaysFile;
  std::string m_Column3;
  std::string m_Column4;
  std::int32_t m_Column5 = 0;
  std::int32_t m_Column6 = 0;
  std::int32_t m_Column7 = 0;
  std::int32_t m_Column8 = 0;

 private:
  CCalendarSet* set_;
};
