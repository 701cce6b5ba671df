// The launchers of the program: one in the user's applications menu and
// one on the desktop, the icon they name, and the removal of every launcher that starts the
// program of an installation directory.
#pragma once

#include <filesystem>
#include <string>

namespace setup {

// Replaces the launchers of the directory's program; false when the
// applications menu's folder cannot be named or no launcher was written.
bool CreateShortcuts(const std::filesystem::path& directory, const std::string& osName);

// Removes the program icon from the user's icon theme, at every size, and
// the theme folders that this leaves empty.
void RemoveIcons();

// Removes the launchers, in the launcher folders themselves (not below),
// whose program is exactly the directory's program; others stay.
void RemoveShortcuts(const std::filesystem::path& directory);

}  // namespace setup
