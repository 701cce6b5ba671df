/*
 * Three separate checks for the wizard, each giving its answer as a return value.
 * ProposedDirectory reads the programs folder from the machine registry. DirectoryError tests a
 * directory by making it and then removing what was new. FreeSpaceShortage compares the disk's
 * free kilobytes with the requirement.
 */
#include "setup/checks.h"

#include <cstdlib>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/shell/disk_space.h"
#include "setup/setup_names.h"

namespace setup {

namespace fs = std::filesystem;
namespace reg = platform::registry;

std::string ProposedDirectory(SetupObserver& observer) {
  std::optional<std::string> programFiles;
  try {
    if (reg::KeyExists(reg::Root::LocalMachine, kCurrentVersionKey)) {
      programFiles = reg::GetString(reg::Root::LocalMachine, kCurrentVersionKey, "ProgramFilesDir").value_or("");
    }
  } catch (const reg::RegistryError&) {
  }
  // Reached when the key is missing or the registry throws. The home folder then takes its place,
  // or an empty path when HOME is unset.
  if (!programFiles) {
    observer.Message("Default installation directory not found !", false);
    const char* home = std::getenv("HOME");
    programFiles = home ? home : "";
  }
  return (fs::path(*programFiles) / "TavloCalendar").string();
}

std::optional<std::string> DirectoryError(const fs::path& directory) {
  std::vector<fs::path> made;
  std::error_code error;
  fs::path missing = directory;
  // Walks up while the path does not exist and still has a relative part, so a root ends the walk.
  // For /a/b/c with only /a existing, made is /a/b/c, then /a/b.
  while (!missing.empty() && !fs::exists(missing, error) && missing.has_relative_path()) {
    made.push_back(missing);
    missing = missing.parent_path();
  }
  if (made.empty()) return std::nullopt;
  fs::create_directories(directory, error);
  // Removed deepest first, and remove only takes empty folders, so nothing that existed before
  // goes.
  for (const fs::path& folder : made) {
    std::error_code ignored;
    fs::remove(folder, ignored);
  }
  if (!error) return std::nullopt;
  return "Directory error: " + error.message();
}

std::optional<std::string> FreeSpaceShortage(const fs::path& directory, SetupMode mode) {
  const auto free = platform::shell::CurrentDiskSpace().FreeKilobytes(directory);
  if (!free || *free >= kRequiredKilobytes) return std::nullopt;
  const std::string advice = mode == SetupMode::Reinstall
                                 ? "Press Cancel button to exit reinstall.\n\n\n "
                                 : "Press Back button to change installation drive or Cancel to exit installation.\n\n\n ";
  return "There is not enough free space on the installation drive.\n" + advice + "Available free space: " +
         std::to_string(*free) + " KB       Required space: " + std::to_string(kRequiredKilobytes) + " KB";
}

}  // namespace setup
