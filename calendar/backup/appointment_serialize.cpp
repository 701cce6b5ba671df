// The record's field order is the file format; CBackupArchive reads the same.
#include "calendar/backup/appointment_serialize.h"

#include "calendar/backup/archive.h"
#include "calendar/store/calendar_set.h"

// Writes 21 values, 12 texts and 9 integers, in exactly the order CBackupArchive::ReadRecord reads
// them back. Moving, adding or dropping a line changes the format, and backups written before the
// change would then be read into the wrong fields.
void CAppointmentSerialize::WriteRecord(CArchiveWriter& writer) const {
  const CCalendarSet& s = *set_;
  writer.WriteText(s.m_Categories);
  writer.WriteInt(s.m_Day);
  writer.WriteText(s.m_Euro_Time);
  writer.WriteInt(s.m_Month);
  writer.WriteText(s.m_Occurrence);
  writer.WriteText(s.m_Subject);
  writer.WriteText(s.m_Text);
  writer.WriteText(s.m_USA_Time);
  writer.WriteInt(s.m_Year);
  writer.WriteText(s.m_Creation_Timestamp);
  writer.WriteInt(s.m_Reminder);
  writer.WriteText(s.m_Date);
  writer.WriteInt(s.m_Find);
  writer.WriteText(s.m_ReminderString);
  writer.WriteText(s.m_HolidaysFile);
  writer.WriteText(s.m_Column3);
  writer.WriteText(s.m_Column4);
  writer.WriteInt(s.m_Column5);
  writer.WriteInt(s.m_Column6);
  writer.WriteInt(s.m_Column7);
  writer.WriteInt(s.m_Column8);
}
