/*
 * Puts the calendar schema into a PostgreSQL database and points the user data source at it. It
 * builds the connect string, refuses to replace an existing data source unless `replace` is set,
 * then connects to check that the database is UTF8 and whether it already holds a calendar,
 * creating the schema only when it does not. The data source is written only after the connection
 * has worked, so a refused connection or a wrong encoding leaves the data sources as they were.
 * Each refusal it recognises comes back as a result with `ok` false and a message.
 */
#include "tools/pgcalendar/server_calendar.h"

#include <exception>
#include <stdexcept>

#include "calendar/store/server_schema.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"

namespace {

using platform::odbc::Connection;
using platform::odbc::DatabaseError;

// Both `ok` and `joined` are false; only the message says what went wrong.
ServerCalendarResult Failure(std::string message) { return {false, false, std::move(message)}; }

std::string One(Connection& connection, const std::string& sql) {
  // Takes the first column of the first row; a NULL there comes back as an empty string.
  return connection.Query(sql).at(0).at(0).value_or("");
}

// libpq's words when the server wants a password and none was found.
bool WantsPassword(const DatabaseError& error) {
  return error.Message().find("no password supplied") != std::string::npos ||
         error.Message().find("password authentication failed") != std::string::npos;
}

}  // namespace

ServerCalendarResult SetUpServerCalendar(const ServerAddress& address, bool replace) {
  std::string connect;
  try {
    connect = ServerConnectString(address);
  } catch (const std::invalid_argument& error) {
    return Failure(error.what());
  }

  const std::string existing = platform::odbc::DataSourceAttribute(kCalendarDataSource, "Driver");
  // An empty Driver attribute is read as no data source at all.
  if (!existing.empty() && !replace) {
    return Failure("a data source \"" + std::string(kCalendarDataSource) +
                   "\" exists already; give --replace to point it at the server");
  }
  // The old file name is kept only when the existing source used the file driver, so the success
  // message can say where that calendar still lies.
  const std::string oldFile =
      existing == kCalendarDriver ? platform::odbc::DataSourceAttribute(kCalendarDataSource, "Database") : "";

  bool joined = false;
  try {
    Connection connection(connect);
    // The store exchanges UTF-8 text; another encoding would refuse or
    // change what users type.
    const std::string encoding = One(connection, "SHOW server_encoding");
    if (encoding != "UTF8") {
      return Failure("the database's encoding is " + encoding + ", not UTF8; create it with ENCODING 'UTF8'");
    }
    // Either table counts as a calendar, so a count of "1" or "2" means joining and only "0" means
    // a new schema.
    joined = One(connection,
                 "SELECT COUNT(*) FROM information_schema.tables "
                 "WHERE table_schema = current_schema() AND table_name IN ('appointment', 'format')") != "0";
    if (!joined) CreateServerSchema(connection);
  } catch (const DatabaseError& error) {
    if (WantsPassword(error)) {
      // Gives the whole ~/.pgpass line with the literal word PASSWORD, for example
      // host:5432:cal:ann:PASSWORD.
      return Failure("the server asks for a password: put the line " + address.server + ":" + address.port + ":" +
                     address.database + ":" + address.user +
                     ":PASSWORD into ~/.pgpass and make that file readable by you alone (chmod 600)");
    }
    return Failure("the server refused: " + error.Message());
  }

  // This is reached only after the connection worked and the schema exists.
  if (!platform::odbc::CreateUserDataSource(kServerDriver, ServerDataSourceAttributes(address))) {
    return Failure("cannot write the data source \"" + std::string(kCalendarDataSource) + "\"");
  }
  std::string message = (joined ? "joined the calendar in " : "made a new calendar in ") + address.database +
                        " on " + address.server + "; the data source \"" + kCalendarDataSource + "\" points at it";
  if (!oldFile.empty()) message += " (the calendar file it named before stays: " + oldFile + ")";
  return {true, joined, message};
}
