#include "setup/installed_state.h"

#include "calendar/app/identification.h"
#include "calendar/app/install_directory.h"
#include "calendar/app/os_version.h"
#include "platform/registry/registry.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/single_instance.h"
#include "setup/setup_names.h"

namespace setup {
namespace {

namespace reg = platform::registry;

// A running calendar answers from its event loop at once; a wait this long
// only matters when something else listens under its title.
constexpr int kAskTimeoutMs = 2000;

bool Exists(reg::Root root, const char* key) {
  try {
    return reg::KeyExists(root, key);
  } catch (const reg::RegistryError&) {
    return false;
  }
}

}  // namespace

std::string InstalledDirectory() {
  try {
    return ::InstallDirectory();
  } catch (const reg::RegistryError&) {
    return {};
  }
}

std::optional<std::string> InstalledVersion() {
  try {
    if (!reg::KeyExists(reg::Root::LocalMachine, kTavloKey)) return std::nullopt;
    return reg::GetString(reg::Root::LocalMachine, kTavloKey, "Version").value_or("");
  } catch (const reg::RegistryError&) {
    return std::nullopt;
  }
}

int OlderProductSigns() {
  int signs = 0;
  for (const char* key : {"Software\\Tavlo\\Tavlo Calendar\\1.0", "SOFTWARE\\Tavlo\\Tavlo Calendar\\2002",
                          "SOFTWARE\\Tavlo\\Tavlo Calendar", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tavlo.exe"}) {
    signs += Exists(reg::Root::LocalMachine, key);
  }
  for (const char* key : {"Software\\ODBC\\ODBC.INI\\TavloDBT", "Software\\ODBC\\ODBC.INI\\TavloDB"}) {
    signs += Exists(reg::Root::CurrentUser, key);
  }
  return signs;
}

bool InstallationInUse(const std::filesystem::path& directory, const std::string& osName) {
  if (platform::shell::AskRunningInstance(WindowTitle(osName), kAskTimeoutMs) == kIdentificationValue) return true;
  for (const char* name : {kProgramFile, kDatabaseFile, kHelpFile}) {
    if (platform::shell::HeldByAnotherProcess(directory / name)) return true;
  }
  for (const char* name : kControlFiles) {
    if (platform::shell::HeldByAnotherProcess(directory / name)) return true;
  }
  return false;
}

}  // namespace setup
