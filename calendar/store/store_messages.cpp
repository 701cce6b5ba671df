/*
 * Turns a failure to open the calendar store, or a later database error, into a message for the
 * user with a solution to try. Lock timeouts and lost connections are recognised by the
 * DatabaseError itself, and a failed connect is sorted by its connect fault. Server messages name
 * the host, port, database and user read back from the installed data source, so the user sees
 * what was tried. Any other exception, or a DatabaseError with no connect fault, gets the
 * reinstall message.
 */
#include "calendar/store/store_messages.h"

#include "calendar/store/data_source.h"
#include "platform/odbc/database_error.h"
#include "platform/odbc/installer.h"

using platform::odbc::ConnectFault;
using platform::odbc::DatabaseError;

namespace {

constexpr const char* kUnavailable =
    "TavloCalendar database is corrupted or missing.\nSolution: reinstall application.";
constexpr const char* kLocked = "TavloCalendar database is locked by another program.\n";

// Reads one attribute of the calendar's data source as the installer wrote it.
std::string Attribute(const char* key) { return platform::odbc::DataSourceAttribute(kCalendarDataSource, key); }

// "host:port" as the data source names the server; the host alone where
// the port is the client library's default.
std::string ServerOfDataSource() {
  // For example, a Servername of calhost with a Port of 5433 gives "calhost:5433"; an empty Port
  // gives "calhost".
  const std::string port = Attribute("Port");
  return Attribute("Servername") + (port.empty() ? "" : ":" + port);
}

std::string ConnectFaultMessage(ConnectFault fault) {
  const std::string server = ServerOfDataSource();
  switch (fault) {
    case ConnectFault::ServerUnreachable:
      return "TavloCalendar cannot reach the calendar server at " + server +
             ".\nSolution: check that the server is running and that this computer can reach it,"
             " then start TavloCalendar again.";
    case ConnectFault::NoSuchDatabase:
      return "The calendar server at " + server + " has no calendar database \"" + Attribute("Database") +
             "\".\nSolution: check the database name given to tavlo-pgcalendar,"
             " or ask the server's administrator to create the database.";
    case ConnectFault::LoginRefused:
      return "The calendar server at " + server + " refused the user name \"" + Attribute("Username") +
             "\" or its password.\nSolution: check the user name given to tavlo-pgcalendar and the password"
             " in ~/.pgpass, or ask the server's administrator.";
    // None, like a lock timeout's absence with no connect fault, reaches the reinstall message
    // after the switch.
    case ConnectFault::None:
      break;
  }
  return kUnavailable;
}

}  // namespace

std::string StoreOpenFailureMessage(const std::exception& error) {
  const auto* databaseError = dynamic_cast<const DatabaseError*>(&error);
  if (databaseError == nullptr) return kUnavailable;
  // Reinstalling would help none of these and could cost the user the
  // calendar, so each gets its own message.
  if (databaseError->IsLockTimeout()) {
    return std::string(kLocked) + "Solution: close that program, then start TavloCalendar again.";
  }
  return ConnectFaultMessage(databaseError->GetConnectFault());
}

std::string DatabaseErrorMessage(const DatabaseError& error) {
  // Unlike the open-time message, the solution is to try again, since the program is already
  // running.
  if (error.IsLockTimeout()) return std::string(kLocked) + "Solution: close that program, then try again.";
  if (error.IsConnectionLost()) {
    // The driver's own message is appended so that the cause of the loss stays visible.
    return "The connection to the calendar server at " + ServerOfDataSource() +
           " was lost, so the last change was not saved.\nSolution: make the change again; TavloCalendar connects"
           " to the server again for it. (" + error.Message() + ")";
  }
  return "SQL error: " + error.Message();
}

// Takes no error, so it reads as the same text whatever made the stored row differ.
std::string EventChangedElsewhereMessage() {
  return "This event was changed or deleted in another calendar meanwhile, so your change was not stored.\n"
         "The calendar now shows what is stored.";
}
