// The installation sequence on a private machine: what it writes, its
// progress, and rollbacks that leave the machine as it was.
#include <gtest/gtest.h>

#include "platform/odbc/installer.h"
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

// Shorthand for the machine-wide root that every installation key checked below is read from.
constexpr reg::Root LM = reg::Root::LocalMachine;
// The exact percentages a successful install reports, in order, from 0 to 100. Failing runs below
// stop at points inside this list; a missing program file, for example, stops at 16, its fourth
// entry.
const std::vector<int> kInstallProgress = {0, 10, 15, 16, 28, 30, 38, 45, 50, 55, 57, 60, 63, 65, 67, 68, 70, 73, 80, 100};

// Each test gets a fresh private machine from SetupMachine. The parameterised suites derive from
// this fixture to reuse its medium and directory helpers.
class Installation : public SetupMachine, public testing::Test {
 protected:
  // leftOff names the files MakeMedium omits from the default medium. MediumWithout passes one
  // name here, so its medium lacks that file before any test body runs.
  explicit Installation(std::vector<std::string> leftOff = {}) : SetupMachine(std::move(leftOff)) {}

  // Builds a request from the default medium into the proposed directory. The last two positional
  // values start as false and an empty string; tests that need another database choice or system
  // name overwrite the named fields afterwards.
  setup::InstallRequest Request(SetupMode mode = SetupMode::Install) const {
    return {mode, Medium(), ProposedDirectory(), false, ""};
  }
  // The proposed directory, which is where every test here expects the installation to land.
  fs::path D() const { return ProposedDirectory(); }
};

// Checks a full successful install from end to end: no messages, the exact progress, registry
// values, copied files, a read-only holiday file, control registration, a working data source,
// launchers and icons.
TEST_F(Installation, WritesWhatTheCalendarReads) {
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_TRUE(sequence.Run());
  // A successful run shows no message at all, whether error or notice.
  EXPECT_TRUE(observer.messages.empty());
  EXPECT_EQ(observer.progress, kInstallProgress);

  const std::string program = (D() / "TavloCalendar.exe").string();
  EXPECT_EQ(reg::GetString(LM, setup::kTavloKey, "Version"), setup::kVersionLabel);
  // App Paths holds the full program path twice, as the key's default value and under Path. Mode
  // detection reads Path to find an existing installation.
  EXPECT_EQ(reg::GetString(LM, setup::kAppPathsKey, ""), program);
  EXPECT_EQ(reg::GetString(LM, setup::kAppPathsKey, "Path"), program);
  EXPECT_EQ(setup::InstalledDirectory(), D().string());
  // The display name is the product name with the trademark sign, then two spaces, then the
  // version label. The Systems suite shows that one system drops the sign.
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "DisplayName"), std::string("TavloCalendar\u2122  ") + setup::kVersionLabel);
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "UninstallString"), (D() / "Uninstall.exe").string());
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "DisplayVersion"), setup::kVersionLabel);
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "HelpLink"), setup::kWebAddress);
  // Only the single holiday set on the medium is listed, under index 1. Index 2 must be absent, so
  // no extra entry is written.
  EXPECT_EQ(reg::GetString(LM, setup::kHolidaysKey, "1"), "USA Holidays.bak");
  EXPECT_EQ(reg::GetString(LM, setup::kHolidaysKey, "2"), std::nullopt);

  for (const char* file : {"TavloCalendar.exe", "TavloCalendarDB.mdb", "TavloCalendarHelp.chm", "Uninstall.exe",
                           "Brovik.ocx", "Quandel.ocx", "Lintaro.ocx", "Feldora.ocx", "Pelmora.ocx",
                           "TavloCalendarHelp/index.html"}) {
    EXPECT_TRUE(fs::exists(D() / file)) << file;
  }
  // The uninstaller is a byte-for-byte copy of the medium's setup program.
  EXPECT_EQ(Slurp(D() / "Uninstall.exe"), Slurp(Medium() / "Setup.exe"));
  struct stat holiday {};
  ASSERT_EQ(::stat((D() / "Holidays" / "USA Holidays.bak").c_str(), &holiday), 0);
  // 0222 selects the write bits for owner, group and others. Zero means no one may write the
  // holiday file.
  EXPECT_EQ(holiday.st_mode & 0222, 0u) << "the holiday file is read-only";

  // Each control registered itself from the installation directory.
  const auto clsid = reg::GetString(reg::Root::ClassesRoot, "PELMORA.PelmoraCtrl.1\\CLSID", "");
  // The ProgID leads to a class id. That id's in-process server path must be the installed
  // control, not the medium's copy.
  ASSERT_TRUE(clsid.has_value());
  EXPECT_EQ(reg::GetString(reg::Root::ClassesRoot, "CLSID\\" + *clsid + "\\InprocServer32", ""),
            (D() / "Pelmora.ocx").string());

  // The data source opens the installed database.
  platform::odbc::Connection connection("DSN=TavloCalendarDB;NoCreat=1");
  // Reading the one row of Format through the data source name shows that the source points at the
  // installed database file.
  EXPECT_EQ(connection.Query("SELECT COUNT(*) FROM \"Format\"").at(0).at(0).value(), "1");

  // Both the desktop and the applications menu get a launcher whose program is the installed
  // executable.
  for (const fs::path& folder : {Desktop(), Applications()}) {
    const fs::path launcher = folder / "Tavlo Calendar\u2122.desktop";
    EXPECT_EQ(platform::shell::LauncherProgram(launcher), program) << folder;
    // The menus file it under the office programs, with the program's icon.
    EXPECT_NE(Slurp(launcher).find("\nIcon=tavlocalendar\n"), std::string::npos);
    EXPECT_NE(Slurp(launcher).find("\nCategories=Office;Calendar;\n"), std::string::npos);
  }
  for (const char* size : {"16x16", "24x24", "32x32", "48x48", "256x256"}) {
    const fs::path icon = Icons() / "hicolor" / size / "apps" / "tavlocalendar.png";
    // A PNG file starts with one signature byte followed by the letters PNG, so bytes 1 to 3 show
    // that each size was written as a PNG image.
    EXPECT_EQ(Slurp(icon).substr(1, 3), "PNG") << icon;
  }
}

// Under a lax umask (000) nothing the installation makes is open to other
// users: not the installation, not the menu folder whose launchers run as
// the user, not the data source file that names the driver library.
TEST_F(Installation, UnderALaxUmaskWhatItMakesIsTheUsersAlone) {
  // The applications folder is removed first, so the installation must create it itself under the
  // lax umask instead of reusing the fixture's folder.
  fs::remove_all(Applications());
  // With a umask of 0, every permission asked for at creation is granted. Only modes the installer
  // sets itself to 0700 or 0600 can pass the checks below.
  const mode_t previous = ::umask(0);
  RecordingObserver observer;
  const bool installed = setup::CInstallSequence(Request(), observer).Run();
  ::umask(previous);
  // The umask was restored before this first assertion, so a failed ASSERT cannot leave later
  // tests running with 000.
  ASSERT_TRUE(installed);
  EXPECT_EQ(platform_testing::ModeOf(D()), 0700u);
  EXPECT_EQ(platform_testing::ModeOf(Applications()), 0700u);
  // The private environment must set ODBCINI; the file it names must be readable and writable by
  // its owner only.
  ASSERT_NE(std::getenv("ODBCINI"), nullptr);
  EXPECT_EQ(platform_testing::ModeOf(std::getenv("ODBCINI")), 0600u);
}

// One row per system: the test name, the system name put into the request, and the display-name
// prefix and desktop launcher file expected for it.
struct System {
  const char* name;
  const char* osName;
  const char* displayName;
  const char* launcher;
};

// Prints only the row name, so gtest failure output shows the case instead of raw pointers.
void PrintTo(const System& row, std::ostream* os) { *os << row.name; }

class Systems : public Installation, public testing::WithParamInterface<System> {};

TEST_P(Systems, NameTheProductTheirWay) {
  RecordingObserver observer;
  auto request = Request();
  request.osName = GetParam().osName;
  ASSERT_TRUE(setup::CInstallSequence(request, observer).Run());
  // The expected prefix is followed directly by the version label.
  EXPECT_EQ(reg::GetString(LM, setup::kUninstallKey, "DisplayName"), std::string(GetParam().displayName) + setup::kVersionLabel);
  EXPECT_TRUE(fs::exists(Desktop() / GetParam().launcher));
}

// The Windows 98 row drops the trademark sign from both the display name and the launcher file.
// The other two rows, including an empty system name, keep it.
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
  // The name left off the medium.
  const char* file;
  // Where the failed copy was going. It differs from file only for Setup.exe, which installs as
  // Uninstall.exe.
  const char* destination;
  // The last percentage reported before the failure, taken from kInstallProgress.
  int lastProgress;
};

void PrintTo(const MissingFile& row, std::ostream* os) { *os << row.name; }

class MediumWithout : public Installation, public testing::WithParamInterface<MissingFile> {
 protected:
  // GetParam already works in the constructor, so the fixture's medium is built without the row's
  // file.
  MediumWithout() : Installation({GetParam().file}) {}
};

TEST_P(MediumWithout, FailsAtItsCopyAndRollsBackToTheMachineBefore) {
  // Snapshots the whole private folder, medium included, so anything the install or rollback adds,
  // changes or removes anywhere shows up.
  const auto before = Snapshot(Folder());
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_FALSE(sequence.Run());
  // Exactly one message, marked as an error, carrying the system's error text and the destination
  // of the copy that failed.
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text,
            setup::ErrorReport("No such file or directory", "Copy file: " + (D() / GetParam().destination).string()));
  EXPECT_TRUE(observer.messages[0].error);
  EXPECT_EQ(observer.progress.back(), GetParam().lastProgress);

  RecordingObserver rollback;
  // Rollback replays the sequence's record of completed steps. Its progress falls from 100 to 0
  // through the same fixed steps whichever file was missing.
  setup::Rollback(D(), sequence.Record(), rollback);
  EXPECT_EQ(rollback.progress,
            (std::vector<int>{100, 95, 92, 90, 70, 65, 60, 57, 55, 50, 45, 40, 35, 25, 22, 18, 16, 14, 12, 9, 0}));
  // An empty list means every file, folder and link under the private folder is back as it was.
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
  EXPECT_EQ(setup::RollbackFinishedText(),
            std::string("TavloCalendar\u2122 version ") + setup::kVersionLabel + " is not installed.\nRollback finished.");
}

// Each row fails at a later copy, so the record to undo grows: from the program at 16 up to the
// uninstaller copy at 73.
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
  // A database already in the target directory before the first install. The install must keep it
  // rather than copy the medium's.
  Spit(D() / "TavloCalendarDB.mdb", "the user's events");
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_TRUE(sequence.Run());
  EXPECT_EQ(Slurp(D() / "TavloCalendarDB.mdb"), "the user's events");
  // The closing text names the directory in which the kept database was found.
  EXPECT_NE(sequence.FinishedText().find("The database file found in " + D().string() + " was kept."), std::string::npos);

  // The same on an installation that fails later: the rollback removes
  // what it copied and leaves the database and its folder.
  RecordingObserver uninstalled;
  // Uninstall clears the first installation. The database is then written again, so the failing
  // install also starts with a found database.
  setup::CUninstallSequence(D(), "", uninstalled).Run();
  Spit(D() / "TavloCalendarDB.mdb", "the user's events");
  // A medium without Lintaro.ocx fails after some files were copied, which gives the rollback real
  // work to undo.
  const fs::path broken = MakeMedium("broken", {"Lintaro.ocx"});
  auto request = Request();
  request.source = broken;
  // The snapshot is taken after the broken medium exists, so the medium's own folder is not
  // counted as a difference.
  const auto before = Snapshot(Folder());
  setup::CInstallSequence failing(request, observer);
  ASSERT_FALSE(failing.Run());
  setup::Rollback(D(), failing.Record(), observer);
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

TEST_F(Installation, ReinstallKeepingTheDatabaseLeavesItByteForByte) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence(Request(), observer).Run());
  // The string holds an embedded null, hence the explicit length: 15 characters, the null and 20
  // more make 36. The comparison therefore covers bytes past a C-string end.
  Spit(D() / "TavloCalendarDB.mdb", std::string("SQLite format 3\0 and the user's rows", 36));
  const std::string kept = Slurp(D() / "TavloCalendarDB.mdb");
  auto request = Request(SetupMode::Reinstall);
  // A reinstall asked to keep the database must leave the changed file untouched.
  request.keepDatabase = true;
  RecordingObserver reinstall;
  ASSERT_TRUE(setup::CInstallSequence(request, reinstall).Run());
  EXPECT_EQ(Slurp(D() / "TavloCalendarDB.mdb"), kept);
  // Keeping the database skips no progress step; the reinstall still reports the full
  // kInstallProgress.
  EXPECT_EQ(reinstall.progress, kInstallProgress);
}

// A reinstall from a newer medium that lacks a control fails after it has
// replaced the program, the help, the holiday set and some controls (and,
// when asked for a new database file, the database): the rollback puts
// back the previous installation, the user's rows included.
class FailedReinstall : public Installation, public testing::WithParamInterface<bool> {};

TEST_P(FailedReinstall, PutsBackThePreviousInstallationWithTheUsersRows) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence(Request(), observer).Run());
  {
    // The rows are added in their own scope, so the connection is closed before the reinstall
    // replaces files.
    platform::odbc::Connection calendar("DSN=TavloCalendarDB;NoCreat=1");
    calendar.Execute("INSERT INTO Appointment (Year, Month, Day, Subject) VALUES (2026, 12, 15, 'dentist')");
    calendar.Execute("INSERT INTO Appointment (Year, Month, Day, Subject) VALUES (2026, 12, 24, 'party')");
  }
  // The working installation, which is what the rollback must restore.
  const auto installed = Snapshot(Folder());
  auto request = Request(SetupMode::Reinstall);
  // Changed content makes each program file differ from the installed one, so a replaced file can
  // be detected byte for byte.
  request.source = MakeMedium("newer", {"Lintaro.ocx"}, Content::Changed);
  // True keeps the database. False asks for a new database file, which the rollback must also
  // undo.
  request.keepDatabase = GetParam();
  setup::CInstallSequence failing(request, observer);
  ASSERT_FALSE(failing.Run());
  // Checks the test's premise: unless the program was actually replaced, the rollback check below
  // proves nothing.
  ASSERT_NE(Slurp(D() / "TavloCalendar.exe"), installed.at("Program Files/TavloCalendar/TavloCalendar.exe"))
      << "the medium replaced the program before it failed";

  RecordingObserver rollback;
  setup::Rollback(D(), failing.Record(), rollback);
  EXPECT_EQ(rollback.progress,
            (std::vector<int>{100, 95, 92, 90, 70, 65, 60, 57, 55, 50, 45, 40, 35, 25, 22, 18, 16, 14, 12, 9, 0}));
  auto after = Snapshot(Folder());
  // Entries of the medium made after the snapshot are dropped. Everything else must match the
  // working installation.
  std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("newer"); });
  EXPECT_EQ(Differences(installed, after), std::vector<std::string>{});
  platform::odbc::Connection calendar("DSN=TavloCalendarDB;NoCreat=1");
  // Both rows survive, whether the database was kept or was replaced and then restored.
  EXPECT_EQ(calendar.Query("SELECT COUNT(*) FROM Appointment").at(0).at(0).value(), "2");
}

INSTANTIATE_TEST_SUITE_P(Database, FailedReinstall, testing::Bool(),
                         [](const auto& row) { return row.param ? "KeepingTheDatabase" : "WithANewDatabaseFile"; });

TEST_F(Installation, ReinstallDoesNotReplaceAFileItCannotKeep) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence(Request(), observer).Run());
  // Where the program's kept copy would go, something that cannot be replaced.
  Spit(D() / "TavloCalendar.exe.old" / "held", "x");
  const auto installed = Snapshot(Folder());
  auto request = Request(SetupMode::Reinstall);
  request.source = MakeMedium("newer", {}, Content::Changed);
  RecordingObserver reinstall;
  setup::CInstallSequence failing(request, reinstall);
  ASSERT_FALSE(failing.Run());
  ASSERT_EQ(reinstall.messages.size(), 1u);
  EXPECT_EQ(reinstall.messages[0].text,
            setup::ErrorReport("Directory not empty", "Keep file: " + (D() / "TavloCalendar.exe").string()));
  // Rollback after a failure at this keep step must leave both the installation and the blocking
  // directory unchanged.
  setup::Rollback(D(), failing.Record(), reinstall);
  auto after = Snapshot(Folder());
  std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("newer"); });
  EXPECT_EQ(Differences(installed, after), std::vector<std::string>{});
}

// The data source a reinstall finds: one that opens this installation's
// own file is written anew (so it gets the driver options of the release);
// one that opens another calendar stays, and the closing text names it. A
// failed reinstall puts back the one it found either way.
struct FoundSource {
  const char* name;
  const char* driver;
  std::vector<std::pair<std::string, std::string>> entries;  // "" as Database: D's own file
  // The phrase the closing text should use to name a source that stays, or null when the reinstall
  // should rewrite the source.
  const char* kept;
};

void PrintTo(const FoundSource& row, std::ostream* os) { *os << row.name; }

class ReinstallFinding : public Installation, public testing::WithParamInterface<FoundSource> {};

TEST_P(ReinstallFinding, KeepsADataSourceThatOpensAnotherCalendar) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence(Request(), observer).Run());
  auto entries = GetParam().entries;
  for (auto& [key, value] : entries)
    if (value.empty()) value = (D() / "TavloCalendarDB.mdb").string();
  // Empty values were replaced above with the installed database's path. Writing the source
  // replaces the one the first install made.
  ASSERT_TRUE(platform::odbc::WriteUserDataSource("TavloCalendarDB", GetParam().driver, entries));
  // The found source as the reinstall sees it. It is compared after the reinstall and again after
  // the rollback.
  const auto found = platform::odbc::UserDataSource("TavloCalendarDB");

  auto request = Request(SetupMode::Reinstall);
  request.keepDatabase = true;
  setup::CInstallSequence reinstall(request, observer);
  ASSERT_TRUE(reinstall.Run());
  const auto after = platform::odbc::UserDataSource("TavloCalendarDB");
  ASSERT_TRUE(after.has_value());
  if (GetParam().kept) {
    EXPECT_EQ(after, found);
    EXPECT_TRUE(reinstall.FinishedText().ends_with(
        std::string("successfully reinstalled on this computer.\nInstallation finished.\n"
                    "The data source \"TavloCalendarDB\" was kept: it opens ") + GetParam().kept + "."))
        << reinstall.FinishedText();
  } else {
    // The found source had no StepAPI entry, so a value of 1 shows that the reinstall wrote the
    // source anew.
    EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloCalendarDB", "StepAPI"), "1");
    EXPECT_EQ(reinstall.FinishedText().find("was kept"), std::string::npos);
  }

  // Reusing the keep-database request with a medium that lacks Lintaro.ocx gives a reinstall that
  // fails.
  request.source = MakeMedium("broken", {"Lintaro.ocx"});
  setup::CInstallSequence failing(request, observer);
  ASSERT_FALSE(failing.Run());
  setup::Rollback(D(), failing.Record(), observer);
  // The failing run found the source that the successful reinstall left: the original when it was
  // kept, the rewritten one otherwise. Rollback must restore exactly that source.
  EXPECT_EQ(platform::odbc::UserDataSource("TavloCalendarDB"), GetParam().kept ? found : after);
}

INSTANTIATE_TEST_SUITE_P(
    DataSources, ReinstallFinding,
    testing::Values(FoundSource{"OwnFileOfAnEarlierRelease", "SQLite3", {{"Database", ""}}, nullptr},
                    FoundSource{"AnotherFile", "SQLite3", {{"Database", "/srv/calendars/family.db"}},
                                "the calendar file /srv/calendars/family.db"},
                    FoundSource{"Server",
                                "PostgreSQL Unicode",
                                {{"Servername", "db.example.org"},
                                 {"Port", "5432"},
                                 {"Database", "calendar"},
                                 {"Username", "anna"}},
                                "the calendar in database calendar on server db.example.org"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Installation, FailedInstallationPutsBackTheDataSourceItFound) {
  ASSERT_TRUE(platform::odbc::WriteUserDataSource("TavloCalendarDB", "PostgreSQL Unicode",
                                                  {{"Servername", "db.example.org"}, {"Database", "calendar"}}));
  const auto found = platform::odbc::UserDataSource("TavloCalendarDB");
  auto request = Request();
  request.source = MakeMedium("broken", {"Lintaro.ocx"});
  RecordingObserver observer;
  setup::CInstallSequence failing(request, observer);
  ASSERT_FALSE(failing.Run());
  // An installation points the data source at its database, whole.
  EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloCalendarDB", "Driver"), "SQLite3");
  EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloCalendarDB", "Database"), (D() / "TavloCalendarDB.mdb").string());
  EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloCalendarDB", "Servername"), "");
  setup::Rollback(D(), failing.Record(), observer);
  // Rollback restores the found source exactly, driver and every entry included.
  EXPECT_EQ(platform::odbc::UserDataSource("TavloCalendarDB"), found);
}

TEST_F(Installation, ControlWithoutRegistrationExportStopsTheInstallation) {
  // The control is left off the medium first. Otherwise MakeMedium puts a link there, and
  // copy_file fails on an existing file.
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
  // A text file in the control's place cannot be loaded at all, which is a different failure from
  // a missing export.
  Spit(medium / "Quandel.ocx", "not a library");
  auto request = Request();
  request.source = medium;
  RecordingObserver observer;
  ASSERT_FALSE(setup::CInstallSequence(request, observer).Run());
  ASSERT_EQ(observer.messages.size(), 1u);
  const std::string& text = observer.messages[0].text;
  // rfind at position 0 checks that the text starts with "Error: ". The loader's reason follows,
  // so only the surrounding lines are matched.
  EXPECT_EQ(text.rfind("Error: ", 0), 0u);
  EXPECT_NE(text.find("\nOperation: Register ControlX: " + (D() / "Quandel.ocx").string() + "\n\nSetup will be rolled back."),
            std::string::npos);
}

TEST_F(Installation, LauncherFolderThatCannotBeNamedFailsTheIcons) {
  platform::shell::ScriptedShellFolders none;
  // A default-constructed shell-folder script is in force for this test's scope, so lookups no
  // longer go to the fixture's folders.
  platform::shell::ScopedShellFolders scope(none);
  const auto before = Snapshot(Folder());
  RecordingObserver observer;
  setup::CInstallSequence sequence(Request(), observer);
  ASSERT_FALSE(sequence.Run());
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, "Create Icons failed. Setup will be rolled back.");
  // The failure comes at the icon step, right after the 80 that precedes 100 in kInstallProgress.
  EXPECT_EQ(observer.progress.back(), 80);
  setup::Rollback(D(), sequence.Record(), observer);
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

}  // namespace
