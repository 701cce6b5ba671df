// The count is a running total that the writers keep; a failed update is
// shown and the count left as stored.
#include "calendar/events/settings_event_count.h"

#include "calendar/store/logon_set.h"
#include "platform/odbc/database_error.h"

CSettingsEventCount::CSettingsEventCount(CLogonSet& settings) : settings_(settings) {}

void CSettingsEventCount::RaiseEventCount(int n) {
  try {
    settings_.RaiseEventCount(n);
  } catch (const platform::odbc::DatabaseError& error) {
    ShowSqlError(error);
  }
}

void CSettingsEventCount::LowerEventCount(int n) {
  try {
    settings_.LowerEventCount(n);
  } catch (const platform::odbc::DatabaseError& error) {
    ShowSqlError(error);
  }
}
