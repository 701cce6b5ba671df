// The welcome page's work: which mode Setup runs in, found from what lies
// beside the program and from the registry, and what the page says.
#pragma once

#include <filesystem>
#include <string>

#include "setup/setup_mode.h"
#include "setup/setup_observer.h"

namespace setup {

struct Welcome {
  SetupMode mode = SetupMode::Install;
  std::string caption;  // the window's caption; empty: leave it as it is
  std::string text;
  bool nextEnabled = true;
  std::string installedDirectory;
  std::string installedVersion;
  // The wizard tells the user to close the calendar and ends.
  bool installationInUse = false;
};

inline constexpr const char* kInUseText =
    "You must close TavloCalendar application before running Uninstall/Reinstall program.";

// The observer shows "TavloCalendar version not found !" when a reinstall
// finds no version.
Welcome DetectMode(const std::filesystem::path& sourceDirectory, const std::string& osName, SetupObserver& observer);

}  // namespace setup
