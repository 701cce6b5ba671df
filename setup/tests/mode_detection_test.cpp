// The welcome page's detection of install, reinstall and uninstall, the
// older product, an older medium and an installation in use.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/registry/registry.h"
#include "platform/testing/files.h"
#include "setup/mode_detection.h"
#include "setup/setup_names.h"
#include "setup/tests/setup_machine.h"

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using setup::SetupMode;
using setup_testing::RecordingObserver;
using setup_testing::SetupMachine;

// Each key counts once; a key below another sign would bring its parent.
const char* const kOlderSigns[][2] = {
    {"C", "Software\\ODBC\\ODBC.INI\\TavloDBT"},
    {"C", "Software\\ODBC\\ODBC.INI\\TavloDB"},
    {"L", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tavlo.exe"},
};

// One detection scenario: files left off the medium, how many older-product keys to create, an
// installed version if any, and the welcome page expected.
struct Case {
  const char* name;
  std::vector<std::string> leftOffMedium;
  // How many kOlderSigns rows to create, counting from the first; 3 creates them all.
  int olderSigns;
  std::optional<std::string> installedVersion;  // nothing: not installed
  SetupMode mode;
  bool nextEnabled;
  // Only the start of the welcome text is compared with this.
  const char* textStart;
  // The empty caption goes with the blocked older-product case.
  const char* caption;
};

void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

class Detection : public SetupMachine, public testing::TestWithParam<Case> {
 protected:
  // The medium is built from the row inside the constructor, before the test body runs.
  Detection() : SetupMachine(GetParam().leftOffMedium) {}
};

TEST_P(Detection, FindsTheModeAndText) {
  for (int i = 0; i < GetParam().olderSigns; ++i) {
    // The first letter of each row picks the root: 'L' for the local machine, any other letter for
    // the current user.
    reg::CreateKey(kOlderSigns[i][0][0] == 'L' ? reg::Root::LocalMachine : reg::Root::CurrentUser, kOlderSigns[i][1]);
  }
  if (GetParam().installedVersion) {
    // An installation is faked through the two values detection reads: the program path under App
    // Paths and the version under the product key.
    reg::SetString(reg::Root::LocalMachine, setup::kAppPathsKey, "Path", (ProposedDirectory() / "TavloCalendar.exe").string());
    reg::SetString(reg::Root::LocalMachine, setup::kTavloKey, "Version", *GetParam().installedVersion);
  }
  RecordingObserver observer;
  const setup::Welcome welcome = setup::DetectMode(Medium(), "", observer);
  EXPECT_EQ(welcome.mode, GetParam().mode);
  EXPECT_EQ(welcome.nextEnabled, GetParam().nextEnabled);
  EXPECT_EQ(welcome.text.rfind(GetParam().textStart, 0), 0u) << welcome.text;
  EXPECT_EQ(welcome.caption, GetParam().caption);
  // No case here holds the database open, so none should report the installation as in use.
  EXPECT_FALSE(welcome.installationInUse);
  EXPECT_TRUE(observer.messages.empty());
}

// Two older-product signs still allow an install, while all three disable Next. A program left off
// the medium switches Setup to uninstall, and an installed version newer than the medium's is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Media, Detection,
    testing::Values(
        Case{"FreshMachineInstalls", {}, 0, std::nullopt, SetupMode::Install, true, "Welcome to TavloCalendar\u2122 version ", "Setup"},
        Case{"WithoutTheProgramBesideSetupUninstalls", {"TavloCalendar.exe"}, 0, std::nullopt, SetupMode::Uninstall, true,
             "Welcome to TavloCalendar\u2122 version 2026.1 uninstaller.", "Uninstall"},
        Case{"TwoSignsOfTheOlderProductInstall", {}, 2, std::nullopt, SetupMode::Install, true, "Welcome", "Setup"},
        Case{"ThreeSignsOfTheOlderProductBlock", {}, 3, std::nullopt, SetupMode::Install, false,
             "Previous installation of TavloCalendar\u2122 is found.\n\nThe installed version is not compatible", ""},
        Case{"SameYearReinstalls", {}, 0, std::string("2026.0"), SetupMode::Reinstall, true,
             "Previous installation of TavloCalendar\u2122 version 2026.0 found.\nPress Next button to reinstall it.", "Reinstall"},
        Case{"NewerYearInstalledIsRefused", {}, 0, std::string("2027.1"), SetupMode::Reinstall, false,
             "Previous installation of TavloCalendar\u2122 version 2027.1 found.\n\nThe version, you are about to install, is OLDER",
             "Reinstall"}),
    [](const auto& row) { return std::string(row.param.name); });

class InstalledMachine : public SetupMachine, public testing::Test {
 protected:
  // Fakes an installation with a program path and a database file but no version value.
  void SetUp() override {
    reg::SetString(reg::Root::LocalMachine, setup::kAppPathsKey, "Path", (ProposedDirectory() / "TavloCalendar.exe").string());
    platform_testing::Spit(ProposedDirectory() / "TavloCalendarDB.mdb", "rows");
  }
};

TEST_F(InstalledMachine, MissingVersionIsSaidAndReinstallGoesOn) {
  RecordingObserver observer;
  const setup::Welcome welcome = setup::DetectMode(Medium(), "", observer);
  EXPECT_EQ(welcome.mode, SetupMode::Reinstall);
  ASSERT_EQ(observer.messages.size(), 1u);
  // The missing version is reported once as a message, yet detection still settles on a reinstall
  // of that directory.
  EXPECT_EQ(observer.messages[0].text, "TavloCalendar version not found !");
  EXPECT_EQ(welcome.installedDirectory, ProposedDirectory().string());
}

TEST_F(InstalledMachine, DatabaseHeldByAnotherProcessIsInUse) {
  reg::SetString(reg::Root::LocalMachine, setup::kTavloKey, "Version", "2026.1");
  RecordingObserver observer;
  // With nothing holding the database, the installation is not in use.
  EXPECT_FALSE(setup::DetectMode(Medium(), "", observer).installationInUse);
  QProcess holder;
  // A child process whose standard input is the database keeps the file open while it sleeps.
  holder.setStandardInputFile(QString::fromStdString((ProposedDirectory() / "TavloCalendarDB.mdb").string()));
  holder.start("sleep", {"30"});
  ASSERT_TRUE(holder.waitForStarted());
  EXPECT_TRUE(setup::DetectMode(Medium(), "", observer).installationInUse);
  // Uninstall.exe in the directory asks the same.
  EXPECT_TRUE(setup::DetectMode(ProposedDirectory(), "", observer).installationInUse);
  // The child is killed and reaped, so the file is released before the private machine is torn
  // down.
  holder.kill();
  holder.waitForFinished();
}

}  // namespace
