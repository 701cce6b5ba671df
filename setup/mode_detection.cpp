/*
 * Chooses the mode Setup runs in and the welcome page's caption and text. If Setup.exe and the
 * program lie beside it, a count of at least three old-product keys blocks the installation.
 * Otherwise a recorded directory means a reinstall, which is blocked when the installed year is
 * newer, and no recorded directory means an install. Without those files the mode is uninstall. At
 * the end, a reinstall or an uninstall with a known directory also checks whether the installation
 * is in use.
 */
#include "setup/mode_detection.h"

#include "setup/installed_state.h"
#include "setup/setup_names.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

constexpr int kOlderProductSignsThatBlock = 3;

// Strings shorter than four characters come back whole. The years are compared as strings, so
// "2005" > "2003", while "" is never greater than a real year.
std::string Year(const std::string& version) { return version.substr(0, 4); }

}  // namespace

Welcome DetectMode(const fs::path& sourceDirectory, const std::string& osName, SetupObserver& observer) {
  Welcome welcome;
  welcome.text = std::string("Welcome to TavloCalendar\u2122 version ") + kVersionLabel +
                 " setup.\nPress Next button to begin installation.";
  std::error_code error;
  // The medium needs both files, and a filesystem error counts as a missing file, which leads to
  // uninstall mode.
  const bool onMedium = fs::exists(sourceDirectory / kSetupFile, error) &&
                        fs::exists(sourceDirectory / kProgramFile, error);
  if (onMedium) {
    // This check comes before the directory lookup, so an old product never reaches the reinstall
    // path.
    if (OlderProductSigns() >= kOlderProductSignsThatBlock) {
      welcome.text =
          "Previous installation of TavloCalendar\u2122 is found.\n\nThe installed version is not compatible with "
          "the one You are about to install,\nand must be uninstalled first.\n\nFor safe transition:\n1) Export "
          "existing events\n2) Uninstall TavloCalendar\u2122 with the uninstaller in its installation directory\n3) "
          "Install new version of TavloCalendar\u2122 from setup CD\n4) Import events";
      welcome.nextEnabled = false;
      return welcome;
    }
    welcome.installedDirectory = InstalledDirectory();
    if (!welcome.installedDirectory.empty()) {
      welcome.mode = SetupMode::Reinstall;
      welcome.caption = "Reinstall";
      const auto version = InstalledVersion();
      // The reinstall still goes on. With version "" the year is "", which is never greater than
      // the label's year, so Next stays enabled.
      if (!version) observer.Message("TavloCalendar version not found !", false);
      welcome.installedVersion = version.value_or("");
      if (Year(welcome.installedVersion) > Year(kVersionLabel)) {
        welcome.text = "Previous installation of TavloCalendar\u2122 version " + welcome.installedVersion +
                       " found.\n\nThe version, you are about to install, is OLDER then the installed version !\n\n"
                       "In order to install the old version of TavloCalendar:\n1) Uninstall current version\n2) Run "
                       "install of the old version";
        welcome.nextEnabled = false;
      } else {
        welcome.text = "Previous installation of TavloCalendar\u2122 version " + welcome.installedVersion +
                       " found.\nPress Next button to reinstall it.";
      }
    } else {
      // An install keeps the welcome text set at the start.
      welcome.mode = SetupMode::Install;
      welcome.caption = "Setup";
    }
  } else {
    welcome.mode = SetupMode::Uninstall;
    welcome.caption = "Uninstall";
    welcome.text = std::string("Welcome to TavloCalendar\u2122 version ") + kVersionLabel +
                   " uninstaller.\nPress Next button to uninstall this application.";
    // This may be empty, and then the in-use check below is skipped.
    welcome.installedDirectory = InstalledDirectory();
  }
  if (welcome.mode != SetupMode::Install && !welcome.installedDirectory.empty()) {
    welcome.installationInUse = InstallationInUse(welcome.installedDirectory, osName);
  }
  return welcome;
}

}  // namespace setup
