// The settings row: password verifier, last backup file, export flag and
// the running count of appointment rows.
#include "calendar/store/logon_set.h"

#include "calendar/store/data_source.h"

CLogonSet::CLogonSet() : RecordSet(CalendarConnectString(), "Format", "FormatID") {
  BindText("Password", &m_Password, 255);
  BindText("\"Appointments FileName\"", &m_Appointments_FileName, 255);
  BindText("\"Export Data Flags\"", &m_Export_Data_Flags, 255);
  BindInt("EventCount", &m_EventCount);
}

void CLogonSet::FollowEventCount(int delta) {
  if (delta == 0 || IsEOF() || IsBOF()) return;
  m_EventCount += delta;
  // Taken as stored, so that a later Edit and Update of this row does not
  // count the change as its own.
  AcceptFieldsAsStored();
}
