// The checks of the wizard's last page and the directory it proposes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "setup/setup_mode.h"
#include "setup/setup_observer.h"

namespace setup {

// The programs folder the system names + "/TavloCalendar"; when it names
// none, the observer says so and the home folder's is proposed.
std::string ProposedDirectory(SetupObserver& observer);

// Makes the directory (and missing parents) and removes what it made; the
// page's text when that fails for any reason but that it exists.
std::optional<std::string> DirectoryError(const std::filesystem::path& directory);

// The page's text when the directory's file system has less than the
// required space; nothing when it has enough or cannot say.
std::optional<std::string> FreeSpaceShortage(const std::filesystem::path& directory, SetupMode mode);

}  // namespace setup
