#include "calendar/store/tests/private_calendar.h"

#include <cstdlib>
#include <string>

#include "platform/odbc/installer.h"

namespace fs = std::filesystem;

PrivateCalendar::PrivateCalendar() {
  const fs::path supplied = fs::path(TAVLO_MEDIUM_DIR) / "TavloCalendarDB.mdb";
  if (!fs::exists(supplied)) throw std::runtime_error("no database file at " + supplied.string());

  std::string pattern = (fs::temp_directory_path() / "tavlo-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  dir_ = pattern;
  // unixODBC takes the user data sources from $ODBCINI, else from the
  // home directory of the password database, never from $HOME.
  setenv("HOME", dir_.c_str(), 1);
  setenv("ODBCINI", (dir_ / ".odbc.ini").c_str(), 1);
  setenv("TAVLO_PREFIX", (dir_ / "prefix").c_str(), 1);
  database_ = dir_ / "TavloCalendarDB.mdb";
  fs::copy_file(supplied, database_);
  if (!platform::odbc::CreateUserDataSource("SQLite3",
                                            {{"DSN", "TavloCalendarDB"}, {"Database", database_.string()}})) {
    fs::remove_all(dir_);
    throw std::runtime_error("cannot create the data source");
  }
}

PrivateCalendar::~PrivateCalendar() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}
