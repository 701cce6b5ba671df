// Launcher folders from the XDG settings.
#include "platform/shell/shell_folders.h"

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

// An unset variable and one set to the empty string both come back as "", and every caller treats
// "" as unset.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// When HOME is unset this is an empty path, which Paths rejects before any folder is built from
// it.
fs::path Home() { return Env("HOME"); }

fs::path BaseDir(const char* variable, const char* fallbackBelowHome) {
  const std::string value = Env(variable);
  if (!value.empty() && fs::path(value).is_absolute()) return value;
  return Home() / fallbackBelowHome;
}

// Splits the colon list and appends leaf to each entry. Empty or relative entries are skipped, so
// "/usr/share:relative:/opt/share" with "applications" gives /usr/share/applications and
// /opt/share/applications. A variable that is unset or empty uses the fallback list instead.
std::vector<fs::path> SearchDirs(const char* variable, const char* fallback, const char* leaf) {
  std::string list = Env(variable);
  if (list.empty()) list = fallback;
  std::vector<fs::path> out;
  for (std::size_t start = 0; start <= list.size();) {
    // With no further colon, find returns npos and min clamps it to the end of the string. Setting
    // start to end + 1 then passes size() and ends the loop; a trailing colon first yields one
    // empty piece, which is dropped.
    const std::size_t end = std::min(list.find(':', start), list.size());
    const fs::path dir = list.substr(start, end - start);
    if (dir.is_absolute()) out.push_back(dir / leaf);
    start = end + 1;
  }
  return out;
}

// XDG_DESKTOP_DIR="$HOME/Desktop" in user-dirs.dirs: only "$HOME/..." and
// absolute paths are allowed there.
std::optional<fs::path> UserDirsDesktop() {
  // A missing or unreadable file leaves the stream failed, so the loop never runs and the result
  // is nullopt.
  std::ifstream in(BaseDir("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    // The line must begin with the key and end with a quote. The size check rejects a bare
    // XDG_DESKTOP_DIR=" whose only quote is the opening one; comments and other keys are skipped.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // substr(5) drops "$HOME", so "$HOME/Skrivebord" becomes the home string plus "/Skrivebord".
    if (value.rfind("$HOME", 0) == 0) return Home().string() + value.substr(5);
    // A value that is neither form is passed over, and a later matching line can still answer.
    if (fs::path(value).is_absolute()) return fs::path(value);
  }
  return std::nullopt;
}

// The order of precedence is the environment variable, then user-dirs.dirs, then ~/Desktop.
fs::path Desktop() {
  const std::string value = Env("XDG_DESKTOP_DIR");
  if (!value.empty() && fs::path(value).is_absolute()) return value;
  if (auto fromFile = UserDirsDesktop()) return *fromFile;
  return Home() / "Desktop";
}

// The default that current points at, and the one it falls back to once every ScopedShellFolders
// has ended.
const XdgShellFolders kXdg;
const ShellFolders* current = &kXdg;

}  // namespace

std::vector<fs::path> XdgShellFolders::Paths(ShellFolder kind) const {
  // An empty or relative HOME yields no folders for every kind, including the system lists that do
  // not use HOME.
  if (Home().empty() || !Home().is_absolute()) return {};
  switch (kind) {
    case ShellFolder::Desktop: return {Desktop()};
    case ShellFolder::Programs: return {BaseDir("XDG_DATA_HOME", ".local/share") / "applications"};
    case ShellFolder::CommonPrograms: return SearchDirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share", "applications");
    case ShellFolder::CommonStartup: return SearchDirs("XDG_CONFIG_DIRS", "/etc/xdg", "autostart");
    case ShellFolder::Startup: return {BaseDir("XDG_CONFIG_HOME", ".config") / "autostart"};
    case ShellFolder::Icons: return {BaseDir("XDG_DATA_HOME", ".local/share") / "icons"};
  }
  // Reached only for a value outside the enumerators.
  return {};
}

const ShellFolders& CurrentShellFolders() { return *current; }

// Only a pointer is kept, so the folders must outlive the scope. Nested scopes must end in reverse
// order to restore each previous one.
ScopedShellFolders::ScopedShellFolders(const ShellFolders& folders) : previous_(current) { current = &folders; }

ScopedShellFolders::~ScopedShellFolders() { current = previous_; }

std::vector<fs::path> ScriptedShellFolders::Paths(ShellFolder kind) const {
  const auto it = paths_.find(kind);
  // A kind never Set gives an empty list, and the stored list is returned by copy.
  return it == paths_.end() ? std::vector<fs::path>{} : it->second;
}

}  // namespace platform::shell
