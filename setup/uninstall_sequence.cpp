/*
 * Removes an installation, or undoes a failed one, across the installation directory, the machine
 * registry root and the database driver's data source. CUninstallSequence::Run takes a fixed
 * order: holiday files, registry keys, the data source and the control registrations first, then
 * the files and folders, then launchers, icons and the profile. After each step it reports rising
 * progress to the observer and collects in restartNeeded_ whether any removal was left to the next
 * restart. Rollback follows a similar order backwards with falling progress. It uses the
 * InstallRecord to remove only the files the installation copied and to put back the files, keys
 * and data source it replaced.
 */
#include "setup/uninstall_sequence.h"

#include <array>
#include <set>

#include "platform/profile/profile.h"
#include "platform/registry/registry.h"
#include "setup/file_ops.h"
#include "setup/install_db_driver.h"
#include "setup/installed_state.h"
#include "setup/setup_names.h"
#include "setup/shortcuts.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;

// Past the last holiday value the list ends; names are read from a buffer
// of this many bytes.
constexpr std::size_t kValueBytes = 260;

// The database's lock files: the driver's rollback journal and write-ahead log.
constexpr std::array<const char*, 4> kLockFiles = {kDatabaseLockFile, "TavloCalendarDB.mdb-journal",
                                                   "TavloCalendarDB.mdb-wal", "TavloCalendarDB.mdb-shm"};

// The program's own settings (window placements) and their folder, when
// nothing else is left in it.
void RemoveProfile() {
  const fs::path profile = platform::profile::ProfilePath();
  std::error_code ignored;
  // Each removal reports into ignored, so a missing profile or lock file is no error and the next
  // removal still runs.
  fs::remove(profile, ignored);
  // The lock file its writers share.
  fs::remove(profile.string() + ".lock", ignored);
  // Only an empty folder goes: removing a non-empty directory fails into ignored instead of
  // throwing.
  fs::remove(profile.parent_path(), ignored);
}

}  // namespace

// Reads the values "1", "2", … in turn until one is missing or too long, so with values 1 and 2
// present and 3 missing, two files are deleted. A registry error ends the reading, but the folder
// and the key are still removed afterwards.
bool RemoveHolidayFiles(const fs::path& directory, bool nineXFamily) {
  bool restart = false;
  try {
    if (!reg::KeyExists(reg::Root::LocalMachine, kHolidaysKey)) return false;
    for (int n = 1;; ++n) {
      const auto name = reg::GetString(reg::Root::LocalMachine, kHolidaysKey, std::to_string(n));
      // A name of kValueBytes or more ends the whole list rather than being skipped, just like a
      // missing value.
      if (!name || name->size() >= kValueBytes) break;
      // A name is a file inside the folder, never a way out of it.
      if (name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..") continue;
      const fs::path file = directory / kHolidaysFolder / *name;
      SetNormalAttributes(file);
      // The call comes before ||, so every file is still deleted once an earlier one has already
      // asked for a restart.
      restart = DeleteWithFallback(file, nineXFamily) || restart;
    }
  } catch (const reg::RegistryError&) {
  }
  // Runs even after a registry error. When the key is absent, the function has already returned
  // above without touching the folder.
  restart = RemoveDirectoryWithFallback(directory / kHolidaysFolder, nineXFamily) || restart;
  try {
    reg::DeleteKey(reg::Root::LocalMachine, kHolidaysKey);
  } catch (const reg::RegistryError&) {
  }
  return restart;
}

// The holiday key comes before its parent Software\TavloCalendar. Each deletion's error is caught
// on its own, so the remaining keys are still tried.
void DeleteRegistryKeys() {
  for (const char* key : {"Software\\TavloCalendar\\TavloCalendar Holidays", "Software\\TavloCalendar",
                          "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe",
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TavloCalendar"}) {
    try {
      reg::DeleteKey(reg::Root::LocalMachine, key);
    } catch (const reg::RegistryError&) {
    }
  }
}

CUninstallSequence::CUninstallSequence(fs::path directory, std::string osName, SetupObserver& observer)
    : directory_(std::move(directory)), osName_(std::move(osName)), observer_(observer) {}

// Every file step of Run goes through here; restartNeeded_ only ever turns from false to true.
void CUninstallSequence::Delete(const fs::path& file) {
  restartNeeded_ = DeleteWithFallback(file, IsNineXFamily(osName_)) || restartNeeded_;
}

void CUninstallSequence::Run() {
  const bool nineX = IsNineXFamily(osName_);
  observer_.Progress(0);
  restartNeeded_ = RemoveHolidayFiles(directory_, nineX) || restartNeeded_;
  observer_.Progress(8);
  DeleteRegistryKeys();
  observer_.Progress(10);
  CInstallDBDriver::RemoveDataSource();
  observer_.Progress(15);
  // One progress value per control file, taken in the order of kControlFiles.
  const int unregistered[] = {21, 25, 30, 33, 35};
  for (std::size_t i = 0; i < kControlFiles.size(); ++i) {
    // Controls are unregistered before any file is deleted, while their files are still in place.
    CInstallDBDriver::UnregisterControl(directory_ / kControlFiles[i]);
    observer_.Progress(unregistered[i]);
  }
  Delete(directory_ / kProgramFile);
  observer_.Progress(40);
  // The calendar's database goes as well, followed by its lock, journal, write-ahead log and
  // shared-memory files.
  Delete(directory_ / kDatabaseFile);
  observer_.Progress(45);
  for (const char* lock : kLockFiles) Delete(directory_ / lock);
  observer_.Progress(47);
  Delete(directory_ / kHelpFile);
  {
    // A listing error ends the loop quietly, so a missing help pages folder only skips to removing
    // the folder.
    std::error_code error;
    for (fs::directory_iterator page(directory_ / kHelpPagesFolder, error), end; !error && page != end;
         page.increment(error)) {
      Delete(page->path());
    }
    restartNeeded_ = RemoveDirectoryWithFallback(directory_ / kHelpPagesFolder, nineX) || restartNeeded_;
  }
  observer_.Progress(50);
  const int deleted[] = {60, 63, 68, 74, 77};
  for (std::size_t i = 0; i < kControlFiles.size(); ++i) {
    Delete(directory_ / kControlFiles[i]);
    observer_.Progress(deleted[i]);
  }
  Delete(directory_ / kUninstallFile);
  observer_.Progress(80);
  // The installation folder is removed only after everything inside it; whatever is still held
  // there leaves the folder to the restart.
  restartNeeded_ = RemoveDirectoryWithFallback(directory_, nineX) || restartNeeded_;
  observer_.Progress(90);
  // Launchers, icons and the profile lie outside the installation folder and have no effect on
  // restartNeeded_.
  RemoveShortcuts(directory_);
  RemoveIcons();
  RemoveProfile();
  observer_.Progress(100);
}

void Rollback(const fs::path& directory, const InstallRecord& record, SetupObserver& observer) {
  // What this installation wrote goes, and what it replaced comes back: a
  // file that was there before, the user's database above all, stays as it was.
  auto undo = [&](const fs::path& file) {
    // A replaced file takes precedence: its saved original is put back instead of the file being
    // removed.
    if (const auto kept = record.replaced.find(file); kept != record.replaced.end()) {
      PutBack(kept->second, file);
    } else if (record.copied.count(file)) {
      std::error_code ignored;
      fs::remove(file, ignored);
    }
  };
  auto undoStep = [&](const fs::path& file, int progress) {
    undo(file);
    observer.Progress(progress);
  };
  // Every path the installation wrote, whether copied or replaced, so that undoBelow can find the
  // files directly in a folder.
  std::set<fs::path> written = record.copied;
  for (const auto& [file, kept] : record.replaced) written.insert(file);
  auto undoBelow = [&](const fs::path& folder) {
    // Only direct children match, since parent_path is compared exactly; files in deeper folders
    // wait for the final pass.
    for (const fs::path& file : written)
      if (file.parent_path() == folder) undo(file);
  };

  observer.Progress(100);
  undoBelow(directory / kHolidaysFolder);
  observer.Progress(95);
  // Keys and the data source come back before any file is touched.
  RestoreKeys(record.keys);
  observer.Progress(92);
  CInstallDBDriver::RestoreDataSource(record.dataSource);
  observer.Progress(90);
  const int unregistered[] = {70, 65, 60, 57, 55};
  for (std::size_t i = 0; i < kControlFiles.size(); ++i) {
    // A control that was there before keeps its registration, which names the same file.
    const fs::path control = directory / kControlFiles[i];
    // Only a control this installation copied onto an empty place is unregistered.
    if (record.copied.count(control) && !record.replaced.count(control)) CInstallDBDriver::UnregisterControl(control);
    observer.Progress(unregistered[i]);
  }
  undoStep(directory / kProgramFile, 50);
  undoStep(directory / kDatabaseFile, 45);
  undoStep(directory / kDatabaseLockFile, 40);
  undoBelow(directory / kHelpPagesFolder);
  undoStep(directory / kHelpFile, 35);
  const int deleted[] = {25, 22, 18, 16, 14};
  for (std::size_t i = 0; i < kControlFiles.size(); ++i) undoStep(directory / kControlFiles[i], deleted[i]);
  undoStep(directory / kSetupFile, 12);
  undoStep(directory / kUninstallFile, 9);
  // The icons in the user's theme, and anything else the record names.
  for (const fs::path& file : written) undo(file);
  for (const fs::path& folder : record.createdFolders) {
    std::error_code ignored;
    fs::remove(folder, ignored);
  }
  observer.Progress(0);
}

// Built from kVersionLabel; the unattended installer prints it after a failed run has been rolled
// back.
std::string RollbackFinishedText() {
  return std::string("TavloCalendar\u2122 version ") + kVersionLabel + " is not installed.\nRollback finished.";
}

}  // namespace setup
