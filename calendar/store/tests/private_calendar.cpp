#include "calendar/store/tests/private_calendar.h"

#include <string>

#include "calendar/store/data_source.h"
#include "platform/odbc/installer.h"

namespace fs = std::filesystem;

PrivateCalendar::PrivateCalendar()
    : environment_("tavlo-store-"),
      dir_(environment_.Folder()),
      prefix_("TAVLO_PREFIX", (dir_ / "prefix").c_str()),
      database_(dir_ / "TavloCalendarDB.mdb") {
  const fs::path supplied = fs::path(TAVLO_MEDIUM_DIR) / "TavloCalendarDB.mdb";
  if (!fs::exists(supplied)) throw std::runtime_error("no database file at " + supplied.string());
  fs::copy_file(supplied, database_);
  if (!platform::odbc::CreateUserDataSource(kCalendarDriver, CalendarDataSourceAttributes(database_.string()))) {
    throw std::runtime_error("cannot create the data source");
  }
}
