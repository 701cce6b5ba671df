// The settings row: password verifier, last backup file, export flag and
// the running count of appointment rows.
#include "calendar/store/logon_set.h"

#include "calendar/store/black_box.h"

CLogonSet::CLogonSet() : RecordSet(CBlackBox().BuiltInConnectString(), "Format", "FormatID") {
  BindText("Password", &m_Password, 255);
  BindText("\"Appointments FileName\"", &m_Appointments_FileName, 255);
  BindText("\"Export Data Flags\"", &m_Export_Data_Flags, 255);
  BindInt("EventCount", &m_EventCount);
}

void CLogonSet::RaiseEventCount(int n) {
  if (n > 0) AdjustEventCount(n);
}

void CLogonSet::LowerEventCount(int n) {
  if (n > 0) AdjustEventCount(-n);
}

void CLogonSet::FollowEventCount(int delta) { m_EventCount += delta; }

void CLogonSet::AdjustEventCount(int delta) {
  Edit();
  m_EventCount += delta;
  try {
    Update();
  } catch (const platform::odbc::DatabaseError&) {
    CancelUpdate();
    throw;
  }
}
