// Program launchers as freedesktop desktop entries: written with a name and
// the program they start, and read back for the program they start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::shell {

inline constexpr const char* kLauncherExtension = ".desktop";

struct Launcher {
  std::string name;
  std::filesystem::path program;
  std::string icon;        // an icon theme's name for it
  std::string categories;  // the menu's categories, each ended by ';'
};

// Writes an application entry that starts the program with no arguments,
// replacing the file atomically; executable, as desktops want a launcher on
// the desktop to be. False when it cannot be written.
bool WriteLauncher(const std::filesystem::path& file, const Launcher& launcher);

// The program an application entry starts (the Exec line's first word,
// unquoted); nothing when the file cannot be read or is no such entry.
std::optional<std::string> LauncherProgram(const std::filesystem::path& file);

}  // namespace platform::shell
