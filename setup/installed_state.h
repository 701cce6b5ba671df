// What an earlier installation left: its directory and version, the signs
// of the older product that cannot be upgraded, and whether its files are
// in use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace setup {

// The program's recorded path without "/TavloCalendar.exe"; empty when
// nothing is recorded.
std::string InstalledDirectory();

// The recorded version; nothing when its key is missing, "" when only the
// value is.
std::optional<std::string> InstalledVersion();

// How many of the six registry keys of the older, incompatible product exist.
int OlderProductSigns();

// A calendar answers as running, or another process holds one of the
// program's files in the directory.
bool InstallationInUse(const std::filesystem::path& directory, const std::string& osName);

}  // namespace setup
