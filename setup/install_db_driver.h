// The data source and the control libraries: the checks Setup makes before
// it installs, creating and removing the user data source "TavloCalendarDB",
// and registering and unregistering the controls through their own exports.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "setup/setup_observer.h"

namespace setup {

class CInstallDBDriver final {
 public:
  // "Administrator rights": the machine-wide registry store can be written.
  static bool HasAdministratorRights();
  // The ODBC driver the data source uses is known to the driver manager.
  static bool DriverInstalled();
  static std::string NoRightsText();
  static std::string NoDriverText();

  using DataSource = std::optional<std::vector<std::pair<std::string, std::string>>>;

  // The user data source for directory D's database; false on failure.
  static bool CreateDataSource(const std::filesystem::path& directory);
  static void RemoveDataSource();
  // The user data source "TavloCalendarDB" as it stands; nothing when none.
  static DataSource FoundDataSource();
  // What the found data source opens, in the user's words, when that is
  // not directory D's own database file (a server, another file or another
  // driver); empty when it is, or when there is none.
  static std::string OtherCalendar(const DataSource& found, const std::filesystem::path& directory);
  // Puts the found data source back as it was, or removes the one made
  // when there was none.
  static void RestoreDataSource(const DataSource& found);

  // Loads the library and calls its DllRegisterServer; false after telling
  // the observer when it will not load or has no such export. The export's
  // own result is not examined.
  static bool RegisterControl(const std::filesystem::path& library, SetupObserver& observer);
  // Calls DllUnregisterServer when the library loads and has it; silent.
  static void UnregisterControl(const std::filesystem::path& library);
};

}  // namespace setup
