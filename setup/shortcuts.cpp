/*
 * Writes, finds and removes the program's desktop launchers and its themed icon. CreateShortcuts
 * first removes every launcher that already starts the directory's program, then writes one into
 * the user's menu folder and one onto the desktop. RemoveIcons gathers the icon files and their
 * folders before deleting anything, then removes the files and the folders in that order.
 */
#include "setup/shortcuts.h"

#include "platform/shell/desktop_launcher.h"
#include "platform/shell/shell_folders.h"
#include "setup/file_ops.h"
#include "setup/setup_mode.h"
#include "setup/setup_names.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using platform::shell::ShellFolder;

}  // namespace

bool CreateShortcuts(const fs::path& directory, const std::string& osName) {
  // Removing first means a name that changed, for example by losing the trademark sign, does not
  // leave two launchers behind.
  RemoveShortcuts(directory);
  const auto& folders = platform::shell::CurrentShellFolders();
  const auto programs = folders.Paths(ShellFolder::Programs);
  // Only the first menu path is used.
  if (programs.empty()) return false;
  const std::string name = ShortcutName(osName);
  const fs::path file = name + platform::shell::kLauncherExtension;
  const platform::shell::Launcher launcher{name, directory / kProgramFile, kIconName, kLauncherCategories};

  std::error_code error;
  // The menu's folder belongs to the user's data and may not be made yet
  // (a launcher there runs as the user, so nobody else may add one); a
  // desktop that does not exist is not made.
  MakePrivateFolders(programs.front(), error);
  bool written = platform::shell::WriteLauncher(programs.front() / file, launcher);
  const auto desktop = folders.Paths(ShellFolder::Desktop);
  if (!desktop.empty() && fs::is_directory(desktop.front(), error)) {
    // The call comes before "|| written", so the desktop launcher is written even when the menu
    // one was. The result is true if either launcher was written.
    written = platform::shell::WriteLauncher(desktop.front() / file, launcher) || written;
  }
  return written;
}

void RemoveIcons() {
  const auto themes = platform::shell::CurrentShellFolders().Paths(ShellFolder::Icons);
  if (themes.empty()) return;
  const fs::path theme = themes.front() / kIconTheme;
  // <theme>/<size>/apps/<name>.<type>, and the folders that leaves empty.
  std::vector<fs::path> icons;
  std::vector<fs::path> folders;
  std::error_code error;
  // A missing theme ends the loop at once, but the theme and its root are still queued below.
  for (fs::directory_iterator size(theme, error), end; !error && size != end; size.increment(error)) {
    const fs::path apps = size->path() / "apps";
    std::error_code listError;
    // A stem match takes every file type, so both "tavlocalendar.png" and "tavlocalendar.svg" are
    // collected.
    for (fs::directory_iterator icon(apps, listError); !listError && icon != end; icon.increment(listError)) {
      if (icon->path().stem() == kIconName) icons.push_back(icon->path());
    }
    // Each folder is queued after its children: apps before its size folder, and the size folders
    // before the theme.
    folders.insert(folders.end(), {apps, size->path()});
  }
  folders.insert(folders.end(), {theme, themes.front()});
  std::error_code ignored;
  for (const fs::path& icon : icons) fs::remove(icon, ignored);
  // fs::remove fails on a directory that still has entries, and the error is ignored. An apps
  // folder with other icons therefore stays, along with its size folder.
  for (const fs::path& folder : folders) fs::remove(folder, ignored);
}

void RemoveShortcuts(const fs::path& directory) {
  // Launchers are matched by exact string equality with this path.
  const std::string program = (directory / kProgramFile).string();
  const auto& folders = platform::shell::CurrentShellFolders();
  for (ShellFolder kind : {ShellFolder::Desktop, ShellFolder::Programs, ShellFolder::CommonPrograms,
                           ShellFolder::CommonStartup, ShellFolder::Startup}) {
    const auto paths = folders.Paths(kind);
    if (paths.empty()) return;
    for (const fs::path& folder : paths) {
      std::error_code error;
      for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // Entries without the launcher extension, and entries that are not regular files, are
        // skipped before their program is read.
        if (entry->path().extension() != platform::shell::kLauncherExtension) continue;
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        if (platform::shell::LauncherProgram(entry->path()) == program) {
          std::error_code ignored;
          fs::remove(entry->path(), ignored);
        }
      }
    }
  }
}

}  // namespace setup
