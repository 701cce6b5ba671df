// The data source the calendar opens, as the installers create it: an
// SQLite file by default, or a database on a PostgreSQL server.
#pragma once

#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kCalendarDriver = "SQLite3";
inline constexpr const char* kCalendarDataSource = "TavloCalendarDB";
inline constexpr const char* kServerDriver = "PostgreSQL Unicode";

using DataSourceAttributes = std::vector<std::pair<std::string, std::string>>;

// The connect string of the program's own connections: the built-in one,
// with settings for a server session that bound its waits as the SQLite
// file's data source does. Another driver ignores them.
std::string CalendarConnectString();

// Attributes of the user data source for the database file: its name, the
// file, and a bounded wait on a database another program holds locked.
DataSourceAttributes CalendarDataSourceAttributes(const std::string& databaseFile);

// Where a calendar on a PostgreSQL server lives. The server is a host name
// or the folder of its Unix socket. No password: the server's client library
// reads it from the user's ~/.pgpass when the server asks for one.
struct ServerAddress {
  std::string server;
  std::string port;
  std::string database;
  std::string user;
  // libpq's sslmode ("verify-full" checks the server's certificate and
  // name); empty leaves the client library's default.
  std::string sslMode{};
};

// Throws std::invalid_argument for a value that a connect string or the
// data source file cannot hold (";", braces, line breaks), an empty one, or
// an SSL mode libpq does not know.
DataSourceAttributes ServerDataSourceAttributes(const ServerAddress& address);
// The same as a connect string for the server driver, for a connection that
// needs no data source (creating the schema, or another database).
std::string ServerConnectString(const ServerAddress& address);
