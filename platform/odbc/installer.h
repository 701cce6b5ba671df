// The ODBC installer calls: create and remove a user data source.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::odbc {

// Adds (or replaces) a user data source for the named driver with the given
// attributes ("DSN" included). Uses SQLConfigDataSource and falls back to the
// installer's profile calls for drivers without a setup routine. Returns
// false on failure.
bool CreateUserDataSource(const std::string& driver, const std::vector<std::pair<std::string, std::string>>& attributes);

// Removes a user data source; never fails.
void RemoveUserDataSource(const std::string& driver, const std::string& dsn);

using DataSourceEntries = std::vector<std::pair<std::string, std::string>>;

// Every entry of the user data source (its "Driver" included) in the order
// of the user's odbc.ini; nothing when the user has no data source of that name.
std::optional<DataSourceEntries> UserDataSource(const std::string& dsn);

// Writes the user data source with the installer's profile calls, as it is
// given, replacing one of that name: the driver, then each entry but "DSN"
// and "Driver". False on failure.
bool WriteUserDataSource(const std::string& dsn, const std::string& driver, const DataSourceEntries& entries);

// An attribute of a data source, user or system (user first), such as the
// SQLite driver's "Database"; empty when there is none.
std::string DataSourceAttribute(const std::string& dsn, const std::string& key);

// True when the driver manager knows a driver of that name.
bool DriverInstalled(const std::string& driver);

}  // namespace platform::odbc
