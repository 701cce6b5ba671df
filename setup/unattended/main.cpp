// Installs from the medium without the wizard, for a developer's run of the
// calendar: the same installation Setup makes, or a reinstall that keeps
// the calendar's database and a data source that opens another calendar.
// Prints the installed program's path, and what it kept.
//
// A distribution package runs it at each start of the calendar with
// --package: the package brings the menu entry and the icon, and an
// installation that already holds the package's program is started as it is,
// so only a user's first start and the first after an upgrade install.
//
//   tavlo-install [--package] <medium folder>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>

#include "calendar/app/os_version.h"
#include "setup/checks.h"
#include "setup/install_db_driver.h"
#include "setup/install_sequence.h"
#include "setup/installed_state.h"
#include "setup/mode_detection.h"
#include "setup/setup_names.h"
#include "setup/uninstall_sequence.h"
#include "platform/ui/message_box.h"

namespace {

namespace fs = std::filesystem;

class Printer final : public setup::SetupObserver {
 public:
  void Progress(int) override {}
  void Message(const std::string& text, bool) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// The program to start: the installation's in the given directory.
int Installed(const fs::path& directory) {
  std::printf("%s\n", (directory / setup::kProgramFile).c_str());
  return 0;
}

// Says why nothing was installed, and gives the exit status of a failure.
// Started by the package's launcher, usually from a menu, nobody reads
// standard error: there the reason is shown in a message box as well.
struct Failure {
  bool inBox = false;

  int operator()(const std::string& text) const {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (inBox) platform::ui::ShowMessageBox(text, "TavloCalendar", platform::ui::Icon::Error);
    return 1;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool fromPackage = argc == 3 && std::string(argv[1]) == "--package";
  const Failure Fail{fromPackage};
  const std::unique_ptr<QCoreApplication> app =
      fromPackage ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  if (argc != 2 && !fromPackage) {
    std::fprintf(stderr, "usage: %s [--package] <medium folder>\n", argv[0]);
    return 2;
  }
  const fs::path medium = fs::absolute(argv[argc - 1]);
  const std::string osName = OperatingSystemName(SystemOsVersion());
  Printer printer;

  const setup::Welcome welcome = setup::DetectMode(medium, osName, printer);
  if (welcome.mode == setup::SetupMode::Uninstall) return Fail("No installation medium in " + medium.string());
  if (fromPackage && welcome.mode == setup::SetupMode::Reinstall &&
      setup::InstallationMatches(medium, welcome.installedDirectory)) {
    return Installed(welcome.installedDirectory);
  }
  if (!welcome.nextEnabled || welcome.installationInUse) {
    // A newer or running calendar is left as it is and started as it is.
    if (welcome.installedDirectory.empty()) return Fail(welcome.text);
    std::fprintf(stderr, "%s\n", welcome.installationInUse ? setup::kInUseText : welcome.text.c_str());
    return Installed(welcome.installedDirectory);
  }
  if (!setup::CInstallDBDriver::HasAdministratorRights()) return Fail(setup::CInstallDBDriver::NoRightsText());
  if (!setup::CInstallDBDriver::DriverInstalled()) return Fail(setup::CInstallDBDriver::NoDriverText());

  setup::InstallRequest request;
  request.mode = welcome.mode;
  request.source = medium;
  request.osName = osName;
  request.desktopEntries = !fromPackage;
  if (welcome.mode == setup::SetupMode::Reinstall) {
    request.directory = welcome.installedDirectory;
    request.keepDatabase = fs::exists(request.directory / setup::kDatabaseFile);
  } else {
    request.directory = setup::ProposedDirectory(printer);
    if (auto error = setup::DirectoryError(request.directory)) return Fail(*error);
  }
  if (auto shortage = setup::FreeSpaceShortage(request.directory, request.mode)) return Fail(*shortage);

  setup::CInstallSequence sequence(request, printer);
  if (!sequence.Run()) {
    setup::Rollback(request.directory, sequence.Record(), printer);
    return Fail(setup::RollbackFinishedText());
  }
  if (const std::string kept = sequence.KeptText(); !kept.empty()) std::fprintf(stderr, "%s\n", kept.c_str());
  return Installed(request.directory);
}
