// Removing an installation: the uninstall that Setup's copy in the
// installation directory runs, and the rollback of a failed installation,
// which removes only what that installation made and puts back what it replaced.
#pragma once

#include <filesystem>
#include <string>

#include "setup/install_sequence.h"
#include "setup/setup_observer.h"

namespace setup {

inline constexpr const char* kNoInstallationText = "Installation directory not found. Uninstall will be terminated.";

class CUninstallSequence final {
 public:
  CUninstallSequence(std::filesystem::path directory, std::string osName, SetupObserver& observer);

  // Removes everything the installation made, with the progress after each
  // step; failures are passed over or left to the restart.
  void Run();
  // Some file or folder is removed only at the next restart.
  bool RestartNeeded() const { return restartNeeded_; }

 private:
  void Delete(const std::filesystem::path& file);

  std::filesystem::path directory_;
  std::string osName_;
  SetupObserver& observer_;
  bool restartNeeded_ = false;
};

// Deletes the holiday files the registry lists, their folder and the list;
// when no list exists nothing is touched. Returns whether a restart is
// needed to finish.
bool RemoveHolidayFiles(const std::filesystem::path& directory, bool nineXFamily);

// Deletes the keys of the installation; the older product's stay.
void DeleteRegistryKeys();

// After a failed installation or reinstall: removes what the record says it
// made and puts back what it replaced (files, registry values, the data
// source), with falling progress. Failures are passed over.
void Rollback(const std::filesystem::path& directory, const InstallRecord& record, SetupObserver& observer);

// "TavloCalendar™ version <label> is not installed.\nRollback finished."
std::string RollbackFinishedText();

}  // namespace setup
