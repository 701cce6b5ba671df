// The data source the calendar opens, as the installers create it.
#pragma once

#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kCalendarDriver = "SQLite3";
inline constexpr const char* kCalendarDataSource = "TavloCalendarDB";

// Attributes of the user data source for the database file: its name, the
// file, and a bounded wait on a database another program holds locked.
std::vector<std::pair<std::string, std::string>> CalendarDataSourceAttributes(const std::string& databaseFile);
