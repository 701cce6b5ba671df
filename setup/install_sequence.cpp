/*
 * Carries out an installation as one ordered run: registry entries, the user data source, the
 * folder, program and help files, holiday sets, controls, the uninstaller and, on request, desktop
 * entries. Run returns false at the first failed step, after that step has told the observer.
 * record_ then holds what changed so far: the saved keys, the data source found, folders made,
 * files kept aside and files copied. Kept files are discarded only after the last step succeeds.
 */
#include "setup/install_sequence.h"

#include <algorithm>
#include <functional>

#include "calendar/app/os_version.h"
#include "calendar/store/data_source.h"
#include "platform/files/private_files.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell_folders.h"
#include "setup/file_ops.h"
#include "setup/install_db_driver.h"
#include "setup/setup_names.h"
#include "setup/shortcuts.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;

constexpr reg::Root kMachine = reg::Root::LocalMachine;

// Progress values for each control, one after its copy and one after its registration, indexed by
// the control's position in kControlFiles. The table needs an entry for every control file, and
// its values lie between 45 and 80.
struct Control {
  int afterCopy;
  int afterRegister;
};
constexpr Control kControlProgress[] = {{50, 55}, {57, 60}, {63, 65}, {67, 68}, {70, 73}};

}  // namespace

CInstallSequence::CInstallSequence(InstallRequest request, SetupObserver& observer)
    : request_(std::move(request)), observer_(observer) {}

bool CInstallSequence::Run() {
  const fs::path& d = request_.directory;
  observer_.Progress(0);
  // Saved before any registry write, so the record holds the keys as they stood.
  record_.keys = SaveInstallationKeys();
  if (!WriteRegistryEntries()) return false;
  observer_.Progress(10);
  // A calendar the user moved elsewhere (a server, another file) stays
  // where it is: only a first installation points the data source at D.
  record_.dataSource = CInstallDBDriver::FoundDataSource();
  // A first installation always points the data source at D. A reinstall leaves it alone when it
  // opens something else, and keptCalendar_ then names that for the finished text.
  if (request_.mode == SetupMode::Reinstall) keptCalendar_ = CInstallDBDriver::OtherCalendar(record_.dataSource, d);
  if (keptCalendar_.empty() && !CInstallDBDriver::CreateDataSource(d)) return false;
  observer_.Progress(15);
  if (!CreateFolder(d)) return false;
  observer_.Progress(16);
  // The uninstaller itself is replaced whole when its turn comes, so that a
  // failed reinstall still leaves one; only a leftover of an earlier
  // uninstall goes now.
  std::error_code ignored;
  fs::remove(d / (std::string(kUninstallFile) + ".tmp"), ignored);
  if (!CopyProgramFiles() || !InstallHolidayFiles() || !InstallControls()) return false;
  // The setup program itself becomes the uninstaller; through Copy, the old one stays kept aside
  // until the run succeeds.
  if (!Copy(request_.source / kSetupFile, d / kUninstallFile)) return false;
  observer_.Progress(80);
  if (request_.desktopEntries && !InstallDesktopEntries()) return false;
  // Reached only when every step succeeded; after a failure the kept files stay listed in
  // record_.replaced, with their backups still on disk.
  for (const auto& [file, kept] : record_.replaced) Discard(kept);
  observer_.Progress(100);
  return true;
}

std::string CInstallSequence::FinishedText() const {
  std::string text = std::string("TavloCalendar\u2122 version ") + kVersionLabel +
                     (request_.mode == SetupMode::Reinstall ? " successfully reinstalled on this computer.\n"
                                                            : " successfully installed on this computer.\n") +
                     "Installation finished.";
  const std::string kept = KeptText();
  return kept.empty() ? text : text + "\n" + kept;
}

std::string CInstallSequence::KeptText() const {
  std::string text;
  // Gives either note, or both joined by a newline, or an empty text when the run kept nothing of
  // the user's.
  if (keptFoundDatabase_) text = "The database file found in " + request_.directory.string() + " was kept.";
  if (!keptCalendar_.empty()) {
    text += (text.empty() ? "" : "\n") + std::string("The data source \"") + kCalendarDataSource +
            "\" was kept: it opens " + keptCalendar_ + ".";
  }
  return text;
}

bool CInstallSequence::WriteRegistryEntries() {
  const std::string program = (request_.directory / kProgramFile).string();
  // The display name leaves out the trademark sign where WritesProductNameWithoutTradeMark says so
  // for the OS name.
  const std::string displayName =
      (WritesProductNameWithoutTradeMark(request_.osName) ? "TavloCalendar  " : "TavloCalendar\u2122  ") +
      std::string(kVersionLabel);
  const std::string uninstaller = (request_.directory / kUninstallFile).string();
  const std::string appPaths = "HKEY_LOCAL_MACHINE,Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";
  const std::string uninstall = "HKEY_LOCAL_MACHINE,Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TavloCalendar";
  // Each write carries the operation text used in its error report. The steps run in order and the
  // first registry error stops them, so later entries are not written.
  struct Step {
    std::function<void()> write;
    std::string operation;
  };
  const Step steps[] = {
      {[] { reg::CreateKey(kMachine, kTavloKey); }, "Reg. Create key: HKEY_LOCAL_MACHINE,Software\\TavloCalendar"},
      {[] { reg::SetString(kMachine, kTavloKey, "Version", kVersionLabel); },
       "Reg. Set value: Reg. Create key: HKEY_LOCAL_MACHINE,Software\\TavloCalendar - Version "},
      {[] { reg::CreateKey(kMachine, kAppPathsKey); }, "Reg. Create key: " + appPaths},
      {[&] { reg::SetString(kMachine, kAppPathsKey, "", program); }, "Reg. Set value: " + appPaths + " - Default "},
      {[&] { reg::SetString(kMachine, kAppPathsKey, "Path", program); }, "Reg. Set value: " + appPaths + " - Path "},
      {[] { reg::CreateKey(kMachine, kUninstallKey); }, "Reg. Create key: " + uninstall},
      {[&] { reg::SetString(kMachine, kUninstallKey, "DisplayName", displayName); },
       "Reg. Set value: " + uninstall + " - DisplayName "},
      {[&] { reg::SetString(kMachine, kUninstallKey, "UninstallString", uninstaller); },
       "Reg. Set value: " + uninstall + " - UninstallString "},
      {[] { reg::SetString(kMachine, kUninstallKey, "DisplayVersion", kVersionLabel); },
       "Reg. Set value: " + uninstall + " - DisplayVersion "},
      {[] { reg::SetString(kMachine, kUninstallKey, "Publisher", kPublisher); },
       "Reg. Set value: " + uninstall + " - Publisher "},
      {[] { reg::SetString(kMachine, kUninstallKey, "HelpLink", kWebAddress); },
       "Reg. Set value: " + uninstall + " - HelpLink "},
      {[] { reg::SetString(kMachine, kUninstallKey, "URLInfoAbout", kWebAddress); },
       "Reg. Set value: " + uninstall + " - URLInfoAbout "},
  };
  for (const Step& step : steps) {
    try {
      step.write();
    } catch (const reg::RegistryError& error) {
      observer_.Message(ErrorReport(error.what(), step.operation), true);
      return false;
    }
  }
  return true;
}

bool CInstallSequence::CreateFolder(const fs::path& folder) {
  std::error_code error;
  // The installation holds the user's calendar: its folders are the user's alone.
  const std::vector<fs::path> missing = MakePrivateFolders(folder, error);
  if (error) {
    observer_.Message(ErrorReport(error.message(), "Create dir.: " + folder.string()), true);
    return false;
  }
  // MakePrivateFolders gives the deepest first, and each batch goes to the front, so the list runs
  // children before parents. For example, with D and its parent made first and then D/H, the list
  // becomes D/H, D, parent.
  record_.createdFolders.insert(record_.createdFolders.begin(), missing.begin(), missing.end());
  return true;
}

bool CInstallSequence::KeepAsideOnce(const fs::path& file) {
  // The first keep wins: a file copied twice keeps its content from before the installation, not
  // that of an earlier copy in this run.
  if (record_.replaced.count(file)) return true;
  std::error_code error;
  // KeepAside gives nothing and no error for a file that does not exist yet; such a new file is
  // recorded only in record_.copied.
  if (auto kept = KeepAside(file, error)) record_.replaced.emplace(file, std::move(*kept));
  // A file that cannot be put back after a failure is not replaced.
  if (error) observer_.Message(ErrorReport(error.message(), "Keep file: " + file.string()), true);
  return !error;
}

bool CInstallSequence::Copy(const fs::path& from, const fs::path& to) {
  if (!KeepAsideOnce(to)) return false;
  if (const std::error_code error = CopyOver(from, to)) {
    observer_.Message(ErrorReport(error.message(), "Copy file: " + to.string()), true);
    return false;
  }
  record_.copied.insert(to);
  return true;
}

bool CInstallSequence::CopyProgramFiles() {
  const fs::path& d = request_.directory;
  const fs::path& source = request_.source;
  // Replaced whole, never deleted first: a failed copy keeps the old program.
  if (!Copy(source / kProgramFile, d / kProgramFile)) return false;
  observer_.Progress(28);

  // A database already in the directory is the user's calendar, even when
  // the registry lost track of it: an installation never replaces it.
  std::error_code ignored;
  // Checked only in Install mode; a reinstall goes by keepDatabase alone. For example, an Install
  // over a directory that holds the database file sets this true, skips the copy and adds a line
  // to the finished text.
  keptFoundDatabase_ = request_.mode == SetupMode::Install && fs::exists(d / kDatabaseFile, ignored);
  if (!request_.keepDatabase && !keptFoundDatabase_) {
    if (!Copy(source / kDatabaseFile, d / kDatabaseFile)) return false;
    platform::files::TightenToOwner(d / kDatabaseFile);
  }
  observer_.Progress(30);

  if (!Copy(source / kHelpFile, d / kHelpFile)) return false;
  const fs::path pages = source / kHelpPagesFolder;
  // Help pages are optional on the medium: their folder is made only when the medium has one, and
  // only regular files directly in it are copied, in name order.
  if (fs::is_directory(pages, ignored)) {
    if (!CreateFolder(d / kHelpPagesFolder)) return false;
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(pages, ignored), end; !ignored && entry != end; entry.increment(ignored)) {
      if (entry->is_regular_file()) files.push_back(entry->path().filename());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (!Copy(pages / file, d / kHelpPagesFolder / file)) return false;
    }
  }
  observer_.Progress(38);
  return true;
}

bool CInstallSequence::InstallHolidayFiles() {
  const fs::path folder = request_.directory / kHolidaysFolder;
  if (!CreateFolder(folder)) return false;
  try {
    reg::CreateKey(kMachine, kHolidaysKey);
  } catch (const reg::RegistryError& error) {
    observer_.Message(ErrorReport(error.what(), "Reg. Create key: HKEY_LOCAL_MACHINE,Software\\TavloCalendar\\TavloCalendar Holidays"), true);
    return false;
  }
  // Every holiday set on the medium, listed in name order.
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(request_.source / kHolidaysFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == kHolidayExtension && entry->is_regular_file()) {
      names.push_back(entry->path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  // Registry value names count from 1 in sorted order: files x and y become values 1 and 2.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const fs::path destination = folder / names[i];
    // Kept aside before the write bit is added, so the permissions recorded are the read-only ones
    // that PutBack restores. Copy's own keep then returns at once for the recorded file.
    if (!KeepAsideOnce(destination)) return false;
    SetNormalAttributes(destination);
    if (!Copy(request_.source / kHolidaysFolder / names[i], destination)) return false;
    // CopyOver leaves the copy writable, so the holiday set is made read-only again afterwards.
    SetReadOnly(destination);
    try {
      reg::SetString(kMachine, kHolidaysKey, std::to_string(i + 1), names[i]);
    } catch (const reg::RegistryError& failure) {
      observer_.Message(ErrorReport(failure.what(), "Reg. Set value: Reg. Create key: HKEY_LOCAL_MACHINE,Software\\TavloCalendar\\TavloCalendar Holidays - file name "), true);
      return false;
    }
  }
  observer_.Progress(45);
  return true;
}

bool CInstallSequence::InstallControls() {
  // Each control is copied and registered before the next, so a failure stops the run with the
  // earlier controls already registered.
  for (std::size_t i = 0; i < kControlFiles.size(); ++i) {
    const fs::path library = request_.directory / kControlFiles[i];
    if (!Copy(request_.source / kControlFiles[i], library)) return false;
    observer_.Progress(kControlProgress[i].afterCopy);
    if (!CInstallDBDriver::RegisterControl(library, observer_)) return false;
    observer_.Progress(kControlProgress[i].afterRegister);
  }
  return true;
}

bool CInstallSequence::InstallDesktopEntries() {
  if (!InstallIcons()) return false;
  if (!CreateShortcuts(request_.directory, request_.osName)) {
    observer_.Message("Create Icons failed. Setup will be rolled back.", true);
    return false;
  }
  return true;
}

bool CInstallSequence::InstallIcons() {
  // The program icon goes into the user's icon theme, where the launchers
  // name it; a system without such a folder gets launchers without one.
  const auto themes = platform::shell::CurrentShellFolders().Paths(platform::shell::ShellFolder::Icons);
  const fs::path medium = request_.source / kIconsFolder;
  std::error_code error;
  // No icon folder on the system, or no icons on the medium, counts as success with nothing
  // copied.
  if (themes.empty() || !fs::is_directory(medium, error)) return true;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator entry(medium, error), end; !error && entry != end; entry.increment(error)) {
    // Paths stay relative to the medium, so a file at 48x48/apps/x.png there lands at the same
    // place under the theme.
    if (entry->is_regular_file()) files.push_back(fs::relative(entry->path(), medium));
  }
  std::sort(files.begin(), files.end());
  const fs::path theme = themes.front() / kIconTheme;
  for (const fs::path& file : files) {
    // The folders are made private and recorded like the install folder; one that already exists
    // adds nothing to the record.
    if (!CreateFolder((theme / file).parent_path()) || !Copy(medium / file, theme / file)) return false;
  }
  return true;
}

}  // namespace setup
