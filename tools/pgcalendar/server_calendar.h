// Puts the calendar on a PostgreSQL server: the schema in a database the
// server's administrator made, and the user data source "TavloCalendarDB"
// pointing at it. A database that already holds a calendar (another
// machine's) is joined as it is.
#pragma once

#include <string>

#include "calendar/store/data_source.h"

struct ServerCalendarResult {
  bool ok = false;
  bool joined = false;  // the database held a calendar already
  std::string message;  // what happened, or why nothing was done
};

// Replaces an existing user data source "TavloCalendarDB" only when
// `replace` is set; the database file it named is left where it is.
// Never throws.
ServerCalendarResult SetUpServerCalendar(const ServerAddress& address, bool replace);
