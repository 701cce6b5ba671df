// The installation sequence on a private machine: what it writes, its
// progress, and rollbacks that leave the machine as it was.
#include <gtest/gtest.h>

#include "platform/odbc/record_set.h"
#include "platform/registry/registry.h"
#include "platform/shell/desktop_launcher.h"
#include "platform/testing/files.h"
#include "setup/install_sequence.h"
#include "setup/installed_state.h"
#include "setup/setup_names.h"
#include "setup/tests/setup_machine.h"
#include "setup/uninstall_sequence.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using platform_testing::Slurp;
using platform_testing::Spit;
using setup::SetupMode;
using setup_testing::RecordingObserver;
using setup_testing::SetupMachine;
using setup_testing::Differences;
using setup_testing::Snapshot;

constexpr reg::Root LM = reg::Root::LocalMachine;
const std::vector<int> kInstallProgress = {0, 10, 15, 16, 28, 30, 38, 45, 50, 55, 57, 60, 63, 65, 67, 68, 70, 73, 80, 100};

class Installation : public SetupMachine, public testing::Test {
 protected:
  explicit Installation(std::vector<std::string> leftOff = {}) : SetupMachine(std::move(leftOff)) {}

  setup::InstallRequest Request(SetupMode mode = SetupMode::Install) const {
    return {mode, Medium(), ProposedDirectory(), false, ""};
  }
  fs::path D() const { return ProposedDirectory(); }
};

TEST_F(Installation, WritesWhatTheCalendarReads) {
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_TRUE(sequence.Run());
  EXPECT_TRUE(observer.messages.empty());
  EXPECT_EQ(observer.progress, kInstallProgress);

  const std::string program = (D() / "TavloCalendar.exe").string();
  EXPECT_EQ(reg::GetString(LM, setup::kTavloKey, "Version"), setup::kVersionLabel);
  EXPECT_EQ(reg::GetString(LM, setup::kAppPathsKey, ""), program);
  EXPECT_EQ(reg::GetString(LM, setup::kAppPathsKey, "Path"), program);
  EXPECT_EQ(setup::InstalledDirectory(), D().string());
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "DisplayName"), std::string("TavloCalendar\u2122  ") + setup::kVersionLabel);
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "UninstallString"), (D() / "Uninstall.exe").string());
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "DisplayVersion"), setup::kVersionLabel);
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "HelpLink"), setup::kWebAddress);
  EXPECT_EQ(reg::GetString(LM, setup::kHolidaysKey, "1"), "USA Holidays.bak");
  EXPECT_EQ(reg::GetString(LM, setup::kHolidaysKey, "2"), std::nullopt);

  for (const char* file : {"TavloCalendar.exe", "TavloCalendarDB.mdb", "TavloCalendarHelp.chm", "Uninstall.exe",
                           "Brovik.ocx", "Quandel.ocx", "Lintaro.ocx", "Feldora.ocx", "Pelmora.ocx",
                           "TavloCalendarHelp/index.html"}) {
    EXPECT_TRUE(fs::exists(D() / file)) << file;
  }
  EXPECT_EQ(Slurp(D() / "Uninstall.exe"), Slurp(Medium() / "Setup.exe"));
  struct stat holiday {};
  ASSERT_EQ(::stat((D() / "Holidays" / "USA Holidays.bak").c_str(), &holiday), 0);
  EXPECT_EQ(holiday.st_mode & 0222, 0u) << "the holiday file is read-only";

  // Each control registered itself from the installation directory.
  const auto clsid = reg::GetString(reg::Root::ClassesRoot, "PELMORA.PelmoraCtrl.1\\CLSID", "");
  ASSERT_TRUE(clsid.has_value());
  EXPECT_EQ(reg::GetString(reg::Root::ClassesRoot, "CLSID\\" + *clsid + "\\InprocServer32", ""),
            (D() / "Pelmora.ocx").string());

  // The data source opens the installed database.
  platform::odbc::Connection connection("DSN=TavloCalendarDB;NoCreat=1");
  EXPECT_EQ(connection.Query("SELECT COUNT(*) FROM \"Format\"").at(0).at(0).value(), "1");

  for (const fs::path& folder : {Desktop(), Applications()}) {
    EXPECT_EQ(platform::shell::LauncherProgram(folder / "Tavlo Calendar\u2122.desktop"), program) << folder;
  }
}

struct System {
  const char* name;
  const char* osName;
  const char* displayName;
  const char* launcher;
};

void PrintTo(const System& row, std::ostream* os) { *os << row.name; }

class Systems : public Installation, public testing::WithParamInterface<System> {};

TEST_P(Systems, NameTheProductTheirWay) {
  RecordingObserver observer;
  auto request = Request();
  request.osName = GetParam().osName;
  ASSERT_TRUE(setup::CInstallSequence(request, observer).Run());
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "DisplayName"), std::string(GetParam().displayName) + setup::kVersionLabel);
  EXPECT_TRUE(fs::exists(Desktop() / GetParam().launcher));
}

INSTANTIATE_TEST_SUITE_P(
    Names, Systems,
    testing::Values(System{"Windows2000", "Microsoft Windows 2000", "TavloCalendar\u2122  ", "Tavlo Calendar\u2122.desktop"},
                    System{"Windows98", "Microsoft Windows 98", "TavloCalendar  ", "Tavlo Calendar.desktop"},
                    System{"Linux", "", "TavloCalendar\u2122  ", "Tavlo Calendar\u2122.desktop"}),
    [](const auto& row) { return std::string(row.param.name); });

// A medium without one file fails at that file's copy; the rollback leaves
// the machine exactly as it was.
struct MissingFile {
  const char* name;
  const char* file;
  const char* destination;
  int lastProgress;
};

void PrintTo(const MissingFile& row, std::ostream* os) { *os << row.name; }

class MediumWithout : public Installation, public testing::WithParamInterface<MissingFile> {
 protected:
  MediumWithout() : Installation({GetParam().file}) {}
};

TEST_P(MediumWithout, FailsAtItsCopyAndRollsBackToTheMachineBefore) {
  const auto before = Snapshot(Folder());
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_FALSE(sequence.Run());
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text,
            setup::ErrorReport("No such file or directory", "Copy file: " + (D() / GetParam().destination).string()));
  EXPECT_TRUE(observer.messages[0].error);
  EXPECT_EQ(observer.progress.back(), GetParam().lastProgress);

  RecordingObserver rollback;
  setup::Rollback(SetupMode::Install, D(), sequence.Record(), rollback);
  EXPECT_EQ(rollback.progress,
            (std::vector<int>{100, 95, 92, 90, 70, 65, 60, 57, 55, 50, 45, 40, 35, 25, 22, 18, 16, 14, 12, 9, 0}));
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
  EXPECT_EQ(setup::RollbackFinishedText(),
            std::string("TavloCalendar\u2122 version ") + setup::kVersionLabel + " is not installed.\nRollback finished.");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MediumWithout,
    testing::Values(MissingFile{"Program", "TavloCalendar.exe", "TavloCalendar.exe", 16},
                    MissingFile{"Database", "TavloCalendarDB.mdb", "TavloCalendarDB.mdb", 28},
                    MissingFile{"Quandel", "Quandel.ocx", "Quandel.ocx", 55},
                    MissingFile{"Lintaro", "Lintaro.ocx", "Lintaro.ocx", 60},
                    MissingFile{"Setup", "Setup.exe", "Uninstall.exe", 73}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Installation, DatabaseFoundInTheDirectoryIsKeptAndSurvivesARollback) {
  fs::create_directories(D());
  Spit(D() / "TavloCalendarDB.mdb", "the user's events");
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_TRUE(sequence.Run());
  EXPECT_EQ(Slurp(D() / "TavloCalendarDB.mdb"), "the user's events");
  EXPECT_NE(sequence.FinishedText().find("The database file found in " + D().string() + " was kept."), std::string::npos);

  // The same on an installation that fails later: the rollback removes
  // what it copied and leaves the database and its folder.
  RecordingObserver uninstalled;
  setup::CUninstallSequence(D(), "", uninstalled).Run();
  Spit(D() / "TavloCalendarDB.mdb", "the user's events");
  const fs::path broken = MakeMedium("broken", {"Lintaro.ocx"});
  auto request = Request();
  request.source = broken;
  const auto before = Snapshot(Folder());
  setup::CInstallSequence failing(request, observer);
  ASSERT_FALSE(failing.Run());
  setup::Rollback(SetupMode::Install, D(), failing.Record(), observer);
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

TEST_F(Installation, ReinstallKeepingTheDatabaseLeavesItByteForByte) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence(Request(), observer).Run());
  Spit(D() / "TavloCalendarDB.mdb", std::string("SQLite format 3\0 and the user's rows", 36));
  const std::string kept = Slurp(D() / "TavloCalendarDB.mdb");
  auto request = Request(SetupMode::Reinstall);
  request.keepDatabase = true;
  RecordingObserver reinstall;
  ASSERT_TRUE(setup::CInstallSequence(request, reinstall).Run());
  EXPECT_EQ(Slurp(D() / "TavloCalendarDB.mdb"), kept);
  EXPECT_EQ(reinstall.progress, kInstallProgress);
}

TEST_F(Installation, FailedReinstallLeavesThePreviousInstallationUntouched) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence(Request(), observer).Run());
  const auto installed = Snapshot(Folder());
  auto request = Request(SetupMode::Reinstall);
  request.source = MakeMedium("broken", {"Lintaro.ocx"});
  setup::CInstallSequence failing(request, observer);
  ASSERT_FALSE(failing.Run());
  RecordingObserver rollback;
  setup::Rollback(SetupMode::Reinstall, D(), failing.Record(), rollback);
  EXPECT_EQ(rollback.progress, std::vector<int>{0});
  auto after = Snapshot(Folder());
  for (auto* snapshot : {&after}) {
    for (auto it = snapshot->begin(); it != snapshot->end();) {
      it = it->first.rfind("broken", 0) == 0 ? snapshot->erase(it) : std::next(it);
    }
  }
  EXPECT_EQ(Differences(installed, after), std::vector<std::string>{});
}

TEST_F(Installation, ControlWithoutRegistrationExportStopsTheInstallation) {
  const fs::path medium = MakeMedium("odd", {"Brovik.ocx"});
  fs::copy_file(LIBRARY_WITHOUT_EXPORTS, medium / "Brovik.ocx");
  auto request = Request();
  request.source = medium;
  RecordingObserver observer;
  ASSERT_FALSE(setup::CInstallSequence(request, observer).Run());
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, "DLLRegisterServer not found. Setup will be rolled back.");
}

TEST_F(Installation, ControlThatWillNotLoadIsReported) {
  const fs::path medium = MakeMedium("odd", {"Quandel.ocx"});
  Spit(medium / "Quandel.ocx", "not a library");
  auto request = Request();
  request.source = medium;
  RecordingObserver observer;
  ASSERT_FALSE(setup::CInstallSequence(request, observer).Run());
  ASSERT_EQ(observer.messages.size(), 1u);
  const std::string& text = observer.messages[0].text;
  EXPECT_EQ(text.rfind("Error: ", 0), 0u);
  EXPECT_NE(text.find("\nOperation: Register ControlX: " + (D() / "Quandel.ocx").string() + "\n\nSetup will be rolled back."),
            std::string::npos);
}

TEST_F(Installation, LauncherFolderThatCannotBeNamedFailsTheIcons) {
  platform::shell::ScriptedShellFolders none;
  platform::shell::ScopedShellFolders scope(none);
  const auto before = Snapshot(Folder());
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_FALSE(sequence.Run());
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, "Create Icons failed. Setup will be rolled back.");
  EXPECT_EQ(observer.progress.back(), 80);
  setup::Rollback(SetupMode::Install, D(), sequence.Record(), observer);
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

}  // namespace
