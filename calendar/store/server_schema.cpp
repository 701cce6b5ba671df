/*
 * Runs each build-time schema statement, in order, inside one transaction on the given connection.
 */
#include "calendar/store/server_schema.h"

#include "platform/odbc/record_set.h"

namespace {

// Written at build time from data/TavloCalendarDB.schema.
constexpr const char* kStatements[] = {
#include "TavloCalendarDB-postgresql.inc"
};

}  // namespace

void CreateServerSchema(platform::odbc::Connection& connection) {
  connection.BeginTrans();
  try {
    for (const char* statement : kStatements) connection.Execute(statement);
    connection.CommitTrans();
  } catch (...) {
    // Undoes the statements already run, then passes the error on.
    connection.Rollback();
    throw;
  }
}
