// Program launchers as freedesktop desktop entries: written with a name and
// the program they start, and read back for the program they start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::shell {

inline constexpr const char* kLauncherExtension = ".desktop";

// Writes an application entry named `name` that starts `program` with no
// arguments, replacing the file atomically; executable, as desktops want a
// launcher on the desktop to be. False when it cannot be written.
bool WriteLauncher(const std::filesystem::path& file, const std::string& name, const std::filesystem::path& program);

// The program an application entry starts (the Exec line's first word,
// unquoted); nothing when the file cannot be read or is no such entry.
std::optional<std::string> LauncherProgram(const std::filesystem::path& file);

}  // namespace platform::shell
