// What an earlier installation left: its directory and version, the signs
// of the older product that cannot be upgraded, whether it matches a medium,
// and whether its files are in use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace setup {

// A key the installation writes, with its values as they stood before, to
// put back after a failed installation.
struct SavedKey {
  std::string path;
  bool existed = false;
  std::vector<std::pair<std::string, std::string>> strings;
  std::vector<std::pair<std::string, std::uint32_t>> numbers;
};

// The installation's keys under the local-machine root, parents first.
std::vector<SavedKey> SaveInstallationKeys();
// A key that did not exist goes with what is below it; one that did gets
// its values back and loses those it did not have. Failures are passed over.
void RestoreKeys(const std::vector<SavedKey>& keys);

// The program's recorded path without "/TavloCalendar.exe"; empty when
// nothing is recorded.
std::string InstalledDirectory();

// The recorded version; nothing when its key is missing, "" when only the
// value is.
std::optional<std::string> InstalledVersion();

// How many of the six registry keys of the older, incompatible product exist.
int OlderProductSigns();

// The directory holds the medium's program and control libraries as they
// are on the medium: installing again would change nothing that runs.
bool InstallationMatches(const std::filesystem::path& source, const std::filesystem::path& directory);

// A calendar answers as running, or another process holds one of the
// program's files in the directory.
bool InstallationInUse(const std::filesystem::path& directory, const std::string& osName);

}  // namespace setup
