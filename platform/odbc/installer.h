// The ODBC installer calls: create and remove a user data source.
#pragma once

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

// An attribute of a data source, user or system (user first), such as the
// SQLite driver's "Database"; empty when there is none.
std::string DataSourceAttribute(const std::string& dsn, const std::string& key);

// True when the driver manager knows a driver of that name.
bool DriverInstalled(const std::string& driver);

}  // namespace platform::odbc
