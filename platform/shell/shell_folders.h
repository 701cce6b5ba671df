// The folders that hold program launchers, behind a seam that tests take
// over: the desktop, the user's and the system's applications menus and the
// autostart folders that freedesktop desktops share, and the user's icon
// themes that launchers take their icons from.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

namespace platform::shell {

enum class ShellFolder { Desktop, Programs, CommonPrograms, CommonStartup, Startup, Icons };

class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  // Every folder of the kind, first the one a new launcher goes to; none
  // when the system cannot name the kind.
  virtual std::vector<std::filesystem::path> Paths(ShellFolder kind) const = 0;
};

// The folders the XDG base-directory and user-dirs settings name: the
// desktop is $XDG_DESKTOP_DIR, else the user-dirs.dirs entry, else
// ~/Desktop; the applications menus are $XDG_DATA_HOME/applications and
// each $XDG_DATA_DIRS entry's; the icon themes are $XDG_DATA_HOME/icons; autostart is $XDG_CONFIG_HOME/autostart and
// each $XDG_CONFIG_DIRS entry's. Read from the environment at each call.
class XdgShellFolders final : public ShellFolders {
 public:
  std::vector<std::filesystem::path> Paths(ShellFolder kind) const override;
};

// The folders in force: the desktop's unless a test installed others.
const ShellFolders& CurrentShellFolders();

class ScopedShellFolders final {
 public:
  explicit ScopedShellFolders(const ShellFolders& folders);
  ~ScopedShellFolders();
  ScopedShellFolders(const ScopedShellFolders&) = delete;
  ScopedShellFolders& operator=(const ScopedShellFolders&) = delete;

 private:
  const ShellFolders* previous_;
};

// Folders set one by one; a kind left unset cannot be named.
class ScriptedShellFolders final : public ShellFolders {
 public:
  void Set(ShellFolder kind, std::vector<std::filesystem::path> paths) { paths_[kind] = std::move(paths); }
  std::vector<std::filesystem::path> Paths(ShellFolder kind) const override;

 private:
  std::map<ShellFolder, std::vector<std::filesystem::path>> paths_;
};

}  // namespace platform::shell
