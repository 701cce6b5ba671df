/*
 * Reads and puts back the installation's registry keys, finds the directory and version an earlier
 * installation recorded, and counts the keys of the older product. It also compares a medium's
 * files with an installed directory byte by byte, and checks whether a running calendar or another
 * process holds the installed files. Registry errors never leave these functions. A lookup that
 * fails counts as absent, and a failed save or restore passes over the rest of that key.
 */
#include "setup/installed_state.h"

#include <strings.h>

#include <algorithm>
#include <fstream>
#include <iterator>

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

// Sizes are compared first, so files of different lengths return false without being read. A
// missing or unreadable file on either side also gives false. Equal sizes make the three-iterator
// std::equal read the same number of bytes from both streams.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  const auto size = std::filesystem::file_size(a, error);
  if (error || std::filesystem::file_size(b, error) != size || error) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  return first && second &&
         std::equal(std::istreambuf_iterator<char>(first), {}, std::istreambuf_iterator<char>(second));
}

// A registry error counts as an absent key, so OlderProductSigns counts only the keys it could
// read.
bool Exists(reg::Root root, const char* key) {
  try {
    return reg::KeyExists(root, key);
  } catch (const reg::RegistryError&) {
    return false;
  }
}

}  // namespace

// The four keys are saved in this order, each parent before its child: the calendar key comes
// before its holidays subkey.
std::vector<SavedKey> SaveInstallationKeys() {
  std::vector<SavedKey> saved;
  for (const char* path : {kTavloKey, kHolidaysKey, kAppPathsKey, kUninstallKey}) {
    SavedKey key;
    key.path = path;
    try {
      key.existed = reg::KeyExists(reg::Root::LocalMachine, path);
      // Each value name is tried both as text and as a number, and is kept in whichever list its
      // getter fills.
      for (const std::string& name : reg::ValueNames(reg::Root::LocalMachine, path)) {
        if (auto text = reg::GetString(reg::Root::LocalMachine, path, name)) key.strings.emplace_back(name, *text);
        if (auto number = reg::GetDword(reg::Root::LocalMachine, path, name)) key.numbers.emplace_back(name, *number);
      }
    } catch (const reg::RegistryError&) {
    }
    // Every one of the four paths gets an entry, even when reading it threw partway through.
    saved.push_back(std::move(key));
  }
  return saved;
}

// The saved list runs parents first, so deleting a parent that did not exist may already have
// removed its child. The child's own delete then lands in the catch, like any other error, and
// only the rest of that key is skipped.
void RestoreKeys(const std::vector<SavedKey>& keys) {
  for (const SavedKey& key : keys) {
    try {
      if (!key.existed) {
        reg::DeleteKey(reg::Root::LocalMachine, key.path);
        continue;
      }
      // Names are matched without regard to case, as registry value names are. A saved "Version"
      // therefore keeps a present "VERSION" from being deleted.
      auto had = [&](const std::string& name) {
        auto same = [&](const auto& value) { return ::strcasecmp(value.first.c_str(), name.c_str()) == 0; };
        return std::any_of(key.strings.begin(), key.strings.end(), same) ||
               std::any_of(key.numbers.begin(), key.numbers.end(), same);
      };
      // Values the installation added are deleted first, and the saved ones are then written back
      // over whatever is left.
      for (const std::string& name : reg::ValueNames(reg::Root::LocalMachine, key.path)) {
        if (!had(name)) reg::DeleteValue(reg::Root::LocalMachine, key.path, name);
      }
      for (const auto& [name, text] : key.strings) reg::SetString(reg::Root::LocalMachine, key.path, name, text);
      for (const auto& [name, number] : key.numbers) reg::SetDword(reg::Root::LocalMachine, key.path, name, number);
    } catch (const reg::RegistryError&) {
    }
  }
}

// A registry error reads as nothing recorded, the same as an empty directory.
std::string InstalledDirectory() {
  try {
    return ::InstallDirectory();
  } catch (const reg::RegistryError&) {
    return {};
  }
}

// A missing key and a registry error both give nullopt. A key without the value gives "", which
// DetectMode treats as a version it can reinstall over.
std::optional<std::string> InstalledVersion() {
  try {
    if (!reg::KeyExists(reg::Root::LocalMachine, kTavloKey)) return std::nullopt;
    return reg::GetString(reg::Root::LocalMachine, kTavloKey, "Version").value_or("");
  } catch (const reg::RegistryError&) {
    return std::nullopt;
  }
}

// Each key that exists adds one, so the result runs from 0 to 6. The last two keys are data
// sources, which live under the current user's root.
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

// The program file is checked first, so a changed program returns false before any of the five
// control libraries is read.
bool InstallationMatches(const std::filesystem::path& source, const std::filesystem::path& directory) {
  if (!SameContent(source / kProgramFile, directory / kProgramFile)) return false;
  return std::all_of(kControlFiles.begin(), kControlFiles.end(),
                     [&](const char* name) { return SameContent(source / name, directory / name); });
}

// A running calendar must answer with the identification value within 2000 ms. Other answers, or
// silence, go on to the file checks.
bool InstallationInUse(const std::filesystem::path& directory, const std::string& osName) {
  if (platform::shell::AskRunningInstance(WindowTitle(osName), kAskTimeoutMs) == kIdentificationValue) return true;
  // Each file is checked in turn, and the first one held by another process ends the search with
  // true.
  for (const char* name : {kProgramFile, kDatabaseFile, kHelpFile}) {
    if (platform::shell::HeldByAnotherProcess(directory / name)) return true;
  }
  for (const char* name : kControlFiles) {
    if (platform::shell::HeldByAnotherProcess(directory / name)) return true;
  }
  return false;
}

}  // namespace setup
