// The program's profile: named integers by section (window placements), kept
// in the INI file $XDG_CONFIG_HOME/TavloCalendar/TavloCalendar.ini
// (~/.config/TavloCalendar/TavloCalendar.ini by default). Section and key
// names compare case-insensitively. Reads and writes never throw: a window
// placement that cannot be kept must not stop the program.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform::profile {

// Read from the environment at each call.
std::filesystem::path ProfilePath();

// The key's integer (a leading decimal number, as the INI convention reads
// it), or defaultValue when the file, section or key is missing or the value
// is not a number. Lines that are not sections or entries are skipped.
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);

// Writes one entry with a locked, atomic file replacement that keeps every
// other line of the file as it was. False when the names cannot be stored
// (empty, surrounding blanks, control characters, ']' in a section, '=' in a
// key) or the file cannot be written.
bool WriteProfileInt(std::string_view section, std::string_view key, int value);

}  // namespace platform::profile
