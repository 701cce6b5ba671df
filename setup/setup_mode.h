// The three things Setup does, and the operating-system tests it applies.
#pragma once

#include <string>

namespace setup {

enum class SetupMode { Install, Reinstall, Uninstall };

// The 95, 98 and Millennium names.
bool IsNineXFamily(const std::string& osName);

// "Tavlo Calendar™", or without the sign on the systems that write product
// names without it.
std::string ShortcutName(const std::string& osName);

}  // namespace setup
