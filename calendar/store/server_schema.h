// The calendar's tables, indexes and settings row on a PostgreSQL server,
// from the same schema description as the supplied SQLite file.
#pragma once

namespace platform::odbc {
class Connection;
}

// Creates them in the connection's database, all or nothing: a database
// that already holds a table of those names is left as it was. Throws
// DatabaseError.
void CreateServerSchema(platform::odbc::Connection& connection);
