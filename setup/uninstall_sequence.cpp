#include "setup/uninstall_sequence.h"

#include <array>

#include "platform/registry/registry.h"
#include "setup/file_ops.h"
#include "setup/install_db_driver.h"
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

}  // namespace

bool RemoveHolidayFiles(const fs::path& directory, bool nineXFamily) {
  bool restart = false;
  try {
    if (!reg::KeyExists(reg::Root::LocalMachine, kHolidaysKey)) return false;
    for (int n = 1;; ++n) {
      const auto name = reg::GetString(reg::Root::LocalMachine, kHolidaysKey, std::to_string(n));
      if (!name || name->size() >= kValueBytes) break;
      // A name is a file inside the folder, never a way out of it.
      if (name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..") continue;
      const fs::path file = directory / kHolidaysFolder / *name;
      SetNormalAttributes(file);
      restart = DeleteWithFallback(file, nineXFamily) || restart;
    }
  } catch (const reg::RegistryError&) {
  }
  restart = RemoveDirectoryWithFallback(directory / kHolidaysFolder, nineXFamily) || restart;
  try {
    reg::DeleteKey(reg::Root::LocalMachine, kHolidaysKey);
  } catch (const reg::RegistryError&) {
  }
  return restart;
}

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
  const int unregistered[] = {21, 25, 30, 33, 35};
  for (std::size_t i = 0; i < kControlFiles.size(); ++i) {
    CInstallDBDriver::UnregisterControl(directory_ / kControlFiles[i]);
    observer_.Progress(unregistered[i]);
  }
  Delete(directory_ / kProgramFile);
  observer_.Progress(40);
  Delete(directory_ / kDatabaseFile);
  observer_.Progress(45);
  for (const char* lock : kLockFiles) Delete(directory_ / lock);
  observer_.Progress(47);
  Delete(directory_ / kHelpFile);
  {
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
  restartNeeded_ = RemoveDirectoryWithFallback(directory_, nineX) || restartNeeded_;
  observer_.Progress(90);
  RemoveShortcuts(directory_);
  observer_.Progress(100);
}

void Rollback(SetupMode mode, const fs::path& directory, const InstallRecord& record, SetupObserver& observer) {
  if (mode == SetupMode::Install) {
    // Only what this installation copied is removed: a file that was there
    // before, the user's database above all, stays.
    auto removeCopied = [&](const fs::path& file, int progress) {
      if (record.copied.count(file)) {
        std::error_code ignored;
        fs::remove(file, ignored);
      }
      observer.Progress(progress);
    };
    observer.Progress(100);
    RemoveHolidayFiles(directory, false);
    observer.Progress(95);
    DeleteRegistryKeys();
    observer.Progress(92);
    CInstallDBDriver::RemoveDataSource();
    observer.Progress(90);
    const int unregistered[] = {70, 65, 60, 57, 55};
    for (std::size_t i = 0; i < kControlFiles.size(); ++i) {
      if (record.copied.count(directory / kControlFiles[i])) CInstallDBDriver::UnregisterControl(directory / kControlFiles[i]);
      observer.Progress(unregistered[i]);
    }
    removeCopied(directory / kProgramFile, 50);
    removeCopied(directory / kDatabaseFile, 45);
    removeCopied(directory / kDatabaseLockFile, 40);
    removeCopied(directory / kHelpFile, 35);
    for (const fs::path& file : record.copied) {
      std::error_code ignored;
      if (file.parent_path() == directory / kHelpPagesFolder) fs::remove(file, ignored);
    }
    const int deleted[] = {25, 22, 18, 16, 14};
    for (std::size_t i = 0; i < kControlFiles.size(); ++i) removeCopied(directory / kControlFiles[i], deleted[i]);
    removeCopied(directory / kSetupFile, 12);
    removeCopied(directory / kUninstallFile, 9);
    for (const fs::path& folder : record.createdFolders) {
      std::error_code ignored;
      fs::remove(folder, ignored);
    }
  }
  observer.Progress(0);
}

std::string RollbackFinishedText() {
  return std::string("TavloCalendar\u2122 version ") + kVersionLabel + " is not installed.\nRollback finished.";
}

}  // namespace setup
