// Reading a record needs no database: the fuzzer builds this file alone.
#include "calendar/backup/backup_archive.h"

#include "calendar/backup/archive.h"

void CBackupArchive::ReadRecord(CArchiveReader& reader) {
  m_Categories = reader.ReadText();
  m_Day = reader.ReadInt();
  m_Euro_Time = reader.ReadText();
  m_Month = reader.ReadInt();
  m_Occurrence = reader.ReadText();
  m_Subject = reader.ReadText();
  m_Text = reader.ReadText();
  m_USA_Time = reader.ReadText();
  m_Year = reader.ReadInt();
  m_Creation_Timestamp = reader.ReadText();
  m_Reminder = reader.ReadInt();
  m_Date = reader.ReadText();
  m_Find = reader.ReadInt();
  m_ReminderString = reader.ReadText();
  m_HolidaysFile = reader.ReadText();
  m_Column3 = reader.ReadText();
  m_Column4 = reader.ReadText();
  m_Column5 = reader.ReadInt();
  m_Column6 = reader.ReadInt();
  m_Column7 = reader.ReadInt();
  m_Column8 = reader.ReadInt();
}
