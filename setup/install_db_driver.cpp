// Data source and control set-up. The driver is the SQLite ODBC driver that
// Debian's package registers with unixODBC; its usage count belongs to the
// package, so Setup never re-registers the driver itself.
#include "setup/install_db_driver.h"

#include <strings.h>

#include "calendar/store/data_source.h"
#include "platform/com/host.h"
#include "platform/odbc/installer.h"
#include "platform/registry/registry.h"
#include "setup/setup_names.h"

namespace setup {

namespace reg = platform::registry;

bool CInstallDBDriver::HasAdministratorRights() { return reg::CanWrite(reg::Root::LocalMachine); }

bool CInstallDBDriver::DriverInstalled() { return platform::odbc::DriverInstalled(kCalendarDriver); }

std::string CInstallDBDriver::NoRightsText() {
  return "You do not have privileges to update this computer.\nPlease contact your systems administrator.\n"
         "Press Cancel button to exit Setup.";
}

std::string CInstallDBDriver::NoDriverText() {
  return std::string("ODBC support is not found on your computer. \nPlease install the SQLite ODBC driver and run "
                     "TavloCalendar\u2122 setup again. It comes with the package :  ") +
         kDriverPackage + ".  \nPress Cancel button to exit Setup.";
}

bool CInstallDBDriver::CreateDataSource(const std::filesystem::path& directory) {
  // Items are passed one by one, so blanks or semicolons in the path stay
  // part of the database name.
  return platform::odbc::CreateUserDataSource(kCalendarDriver,
                                              CalendarDataSourceAttributes((directory / kDatabaseFile).string()));
}

void CInstallDBDriver::RemoveDataSource() { platform::odbc::RemoveUserDataSource(kCalendarDriver, kCalendarDataSource); }

// Run stores this before it changes the data source, so that RestoreDataSource can later write it
// back.
CInstallDBDriver::DataSource CInstallDBDriver::FoundDataSource() {
  return platform::odbc::UserDataSource(kCalendarDataSource);
}

std::string CInstallDBDriver::OtherCalendar(const DataSource& found, const std::filesystem::path& directory) {
  if (!found) return {};
  // Attribute names are compared without case; the first match wins, and a missing one reads as
  // empty.
  auto entry = [&](const char* key) {
    for (const auto& [name, value] : *found)
      if (::strcasecmp(name.c_str(), key) == 0) return value;
    return std::string();
  };
  const std::string driver = entry("Driver");
  const std::string database = entry("Database");
  // Both sides are normalized lexically, so D/./x and D/x match; links are not resolved, so two
  // names of one file count as different.
  const std::filesystem::path own = (directory / kDatabaseFile).lexically_normal();
  // The cases are tried in order: the own file under the calendar driver means nothing to report;
  // then the server driver; then the calendar driver with another file; any other driver last.
  if (driver == kCalendarDriver && std::filesystem::path(database).lexically_normal() == own) return {};
  if (driver == kServerDriver) return "the calendar in database " + database + " on server " + entry("Servername");
  if (driver == kCalendarDriver) return "the calendar file " + database;
  return "the calendar " + database + " of driver " + driver;
}

void CInstallDBDriver::RestoreDataSource(const DataSource& found) {
  if (!found) {
    RemoveDataSource();
    return;
  }
  // The driver is taken from the saved entries, the last "Driver" one when there are several, so
  // the rewritten source keeps the driver it had.
  std::string driver;
  for (const auto& [name, value] : *found)
    if (::strcasecmp(name.c_str(), "Driver") == 0) driver = value;
  platform::odbc::WriteUserDataSource(kCalendarDataSource, driver, *found);
}

bool CInstallDBDriver::RegisterControl(const std::filesystem::path& library, SetupObserver& observer) {
  std::string loadError;
  // A filled loadError means the library would not load; a failed call with it empty is reported
  // as a missing export. Both are told to the observer before false is returned, which makes the
  // install sequence stop.
  const auto result = platform::com::CallRegistrationExport(library.string(), "DllRegisterServer", &loadError);
  if (result) return true;
  if (!loadError.empty()) {
    observer.Message(ErrorReport(loadError, "Register ControlX: " + library.string()), true);
  } else {
    observer.Message("DLLRegisterServer not found. Setup will be rolled back.", true);
  }
  return false;
}

void CInstallDBDriver::UnregisterControl(const std::filesystem::path& library) {
  // The call's result and any load error are dropped, so a library that is gone or lacks the
  // export is passed over without a message.
  platform::com::CallRegistrationExport(library.string(), "DllUnregisterServer");
}

}  // namespace setup
