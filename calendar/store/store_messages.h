// What the user is told when the calendar's database cannot be used: the
// cause in the user's words and what to do about it.
#pragma once

#include <exception>
#include <string>

namespace platform::odbc {
class DatabaseError;
}

// Opening the store failed at start-up. A lock, a server that cannot be
// reached, a server without the calendar's database or one that refuses
// its user each name themselves; anything else is a damaged or missing
// database, which a reinstallation mends.
std::string StoreOpenFailureMessage(const std::exception& error);

// "SQL error: " and the driver's text, as the program reports a failed
// query or change; a wait for another program's lock that gave up is
// named as such instead.
std::string DatabaseErrorMessage(const platform::odbc::DatabaseError& error);

// A save or a deletion met an event that another calendar on the same
// database changed or deleted after it was read.
std::string EventChangedElsewhereMessage();
