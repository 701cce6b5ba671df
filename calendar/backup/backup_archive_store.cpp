// The record's way into the appointment set.
#include "calendar/backup/backup_archive.h"
#include "calendar/store/calendar_set.h"

// Dereferences set_ without a check, so it needs an object built with a set. AddNew runs first, so
// the assignments that follow fill the new row, in the order ReadRecord reads the fields.
void CBackupArchive::CopyToStore() {
  CCalendarSet& s = *set_;
  s.AddNew();
  s.m_Categories = m_Categories;
  s.m_Day = m_Day;
  s.m_Euro_Time = m_Euro_Time;
  s.m_Month = m_Month;
  s.m_Occurrence = m_Occurrence;
  s.m_Subject = m_Subject;
  s.m_Text = m_Text;
  s.m_USA_Time = m_USA_Time;
  s.m_Year = m_Year;
  s.m_Creation_Timestamp = m_Creation_Timestamp;
  s.m_Reminder = m_Reminder;
  s.m_Date = m_Date;
  s.m_Find = m_Find;
  s.m_ReminderString = m_ReminderString;
  s.m_HolidaysFile = m_HolidaysFile;
  s.m_Column3 = m_Column3;
  s.m_Column4 = m_Column4;
  s.m_Column5 = m_Column5;
  s.m_Column6 = m_Column6;
  s.m_Column7 = m_Column7;
  s.m_Column8 = m_Column8;
}
