// The installation: registry entries, the data source, the program files,
// the holiday files, the controls registered, the uninstaller and the
// launchers, with the progress after each step. It records what it made
// so that a rollback removes that and nothing else.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "setup/setup_mode.h"
#include "setup/setup_observer.h"

namespace setup {

struct InstallRequest {
  SetupMode mode = SetupMode::Install;  // Install or Reinstall
  std::filesystem::path source;         // the medium
  std::filesystem::path directory;      // ends in "/TavloCalendar"
  bool keepDatabase = false;
  std::string osName;
};

// What the installation made, for the rollback.
struct InstallRecord {
  std::set<std::filesystem::path> copied;
  // Deepest first, so they can be removed in this order.
  std::vector<std::filesystem::path> createdFolders;
};

class CInstallSequence final {
 public:
  CInstallSequence(InstallRequest request, SetupObserver& observer);

  // False after a failed step was reported; the caller then rolls back.
  bool Run();

  const InstallRecord& Record() const { return record_; }
  // An install found a database in the directory and left it in place.
  bool KeptFoundDatabase() const { return keptFoundDatabase_; }
  // The closing text of a finished installation.
  std::string FinishedText() const;

 private:
  bool WriteRegistryEntries();
  bool CreateFolder(const std::filesystem::path& folder);
  bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  bool CopyProgramFiles();
  bool InstallHolidayFiles();
  bool InstallControls();

  InstallRequest request_;
  SetupObserver& observer_;
  InstallRecord record_;
  bool keptFoundDatabase_ = false;
};

}  // namespace setup
