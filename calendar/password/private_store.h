// The calendar's database file is the user's alone, also when an earlier
// version or another tool left it readable by others.
#pragma once

#include <string>

namespace password {

// The database file of the calendar's data source, with its journal files:
// group and other rights are taken off each that exists. Only a data
// source that names its file by an absolute path has one (a server's data
// source names a database instead).
void MakeDatabaseFilePrivate();

// The data source named by a connect string's "DSN=" entry; empty without.
std::string DataSourceOf(const std::string& connectString);

}  // namespace password
