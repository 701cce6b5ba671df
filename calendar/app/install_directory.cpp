// The installation directory read back from the registry value Setup writes.
#include "calendar/app/install_directory.h"

#include <algorithm>
#include <cstddef>

#include "platform/registry/registry.h"

namespace {

constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";
// The separator and the program's file name, "/TavloCalendar.exe".
constexpr std::size_t kProgramNameLength = 18;

}  // namespace

std::string InstallDirectory() {
  const auto path = platform::registry::GetString(platform::registry::Root::LocalMachine, kAppPathsKey, "Path");
  if (!path) return {};
  return path->substr(0, path->size() - std::min(path->size(), kProgramNameLength));
}
