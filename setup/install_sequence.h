// The installation: registry entries, the data source, the program files,
// the holiday files, the controls registered, the uninstaller and the
// launchers, with the progress after each step. It records what it made,
// and keeps aside what it replaces, so that a rollback removes that and
// puts back what was there.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "setup/file_ops.h"
#include "setup/install_db_driver.h"
#include "setup/installed_state.h"
#include "setup/setup_mode.h"
#include "setup/setup_observer.h"

namespace setup {

struct InstallRequest {
  SetupMode mode = SetupMode::Install;  // Install or Reinstall
  std::filesystem::path source;         // the medium
  std::filesystem::path directory;      // ends in "/TavloCalendar"
  bool keepDatabase = false;
  std::string osName;
  // False when a distribution package brings the menu entry and the icon.
  bool desktopEntries = true;
};

// What the installation made and what it found before, for the rollback.
struct InstallRecord {
  std::set<std::filesystem::path> copied;
  // Files that were there before, with their content kept aside.
  std::map<std::filesystem::path, KeptFile> replaced;
  // Deepest first, so they can be removed in this order.
  std::vector<std::filesystem::path> createdFolders;
  std::vector<SavedKey> keys;
  CInstallDBDriver::DataSource dataSource;
};

class CInstallSequence final {
 public:
  CInstallSequence(InstallRequest request, SetupObserver& observer);

  // False after a failed step was reported; the caller then rolls back.
  bool Run();

  const InstallRecord& Record() const { return record_; }
  // An install found a database in the directory and left it in place.
  bool KeptFoundDatabase() const { return keptFoundDatabase_; }
  // What a reinstall left as it found, in the user's words: the database
  // found and a data source that opens another calendar; empty when nothing.
  std::string KeptText() const;
  // The closing text of a finished installation, ending with KeptText.
  std::string FinishedText() const;

 private:
  bool WriteRegistryEntries();
  bool CreateFolder(const std::filesystem::path& folder);
  // Keeps the file's present content for the rollback, before the first
  // change; false after telling the observer when it cannot.
  bool KeepAsideOnce(const std::filesystem::path& file);
  bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  bool CopyProgramFiles();
  bool InstallHolidayFiles();
  bool InstallControls();
  // The icon in the user's theme and the launchers that name it.
  bool InstallDesktopEntries();
  bool InstallIcons();

  InstallRequest request_;
  SetupObserver& observer_;
  InstallRecord record_;
  bool keptFoundDatabase_ = false;
  // The calendar the found data source opens, when a reinstall keeps it.
  std::string keptCalendar_;
};

}  // namespace setup
