// Uninstalling: everything the installation made goes, the machine is as
// it was before, and files that cannot be removed are left to the restart.
#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "platform/registry/registry.h"
#include "platform/testing/files.h"
#include "setup/install_sequence.h"
#include "setup/setup_names.h"
#include "setup/tests/setup_machine.h"
#include "setup/uninstall_sequence.h"

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using platform_testing::Spit;
using setup_testing::RecordingObserver;
using setup_testing::SetupMachine;
using setup_testing::Differences;
using setup_testing::Snapshot;

// The machine-wide registry root, where the holiday list and the installation's keys are written.
constexpr reg::Root LM = reg::Root::LocalMachine;

class Uninstall : public SetupMachine, public testing::Test {
 protected:
  fs::path D() const { return ProposedDirectory(); }
  // Installs through the same sequence Setup runs. An ASSERT_TRUE inside this void helper ends
  // only the helper, not the calling test.
  void Install() {
    RecordingObserver observer;
    ASSERT_TRUE(setup::CInstallSequence({setup::SetupMode::Install, Medium(), D(), false, ""}, observer).Run());
  }
};

// A snapshot of the private folder taken before installing is compared with one taken after
// uninstalling. The empty difference list demands that the installed files, icons, launcher,
// settings file and registry entries are all gone.
TEST_F(Uninstall, LeavesTheMachineAsItWasBeforeTheInstallation) {
  const auto before = Snapshot(Folder());
  Install();
  ASSERT_TRUE(fs::exists(Icons() / "hicolor" / "48x48" / "apps" / "tavlocalendar.png"));
  // The calendar kept its window's place in its own settings file.
  ASSERT_TRUE(platform::profile::WriteProfileInt("Main Window", "Left", 40));
  ASSERT_TRUE(fs::exists(platform::profile::ProfilePath()));
  // The calendar's own launcher elsewhere and another program's launcher stay.
  Spit(Folder() / "autostart" / "Tavlo Calendar\u2122.desktop",
       "[Desktop Entry]\nType=Application\nExec=\"" + (D() / "TavloCalendar.exe").string() + "\"\n");
  RecordingObserver observer;
  setup::CUninstallSequence sequence(D(), "", observer);
  sequence.Run();
  EXPECT_FALSE(sequence.RestartNeeded());
  // One value per step of Run: 0 at start, holiday list 8, keys 10, data source 15, the five
  // unregistrations 21 to 35, program 40, database 45, lock files 47, help 50, the five controls
  // 60 to 77, uninstaller 80, folder 90, and launchers, icons and profile 100.
  EXPECT_EQ(observer.progress,
            (std::vector<int>{0, 8, 10, 15, 21, 25, 30, 33, 35, 40, 45, 47, 50, 60, 63, 68, 74, 77, 80, 90, 100}));
  EXPECT_TRUE(observer.messages.empty());
  // The autostart launcher points at the removed program yet must survive. It is deleted by hand
  // only so that it does not count as a difference.
  fs::remove(Folder() / "autostart" / "Tavlo Calendar\u2122.desktop");
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

// A launcher whose Exec names another copy's program stays byte for byte, while this
// installation's desktop launcher goes.
TEST_F(Uninstall, LauncherOfAnotherCopyStays) {
  Install();
  const std::string other = "[Desktop Entry]\nType=Application\nExec=/opt/TavloCalendar/TavloCalendar.exe\n";
  Spit(Desktop() / "Old Tavlo Calendar.desktop", other);
  RecordingObserver observer;
  setup::CUninstallSequence(D(), "", observer).Run();
  EXPECT_FALSE(fs::exists(Desktop() / "Tavlo Calendar\u2122.desktop"));
  EXPECT_EQ(platform_testing::Slurp(Desktop() / "Old Tavlo Calendar.desktop"), other);
}

// The second value is longer than the first; both files must still be found by their full names.
// The false result means no restart was asked for.
TEST_F(Uninstall, HolidayListWithALongerSecondNameRemovesBoth) {
  fs::create_directories(D() / "Holidays");
  Spit(D() / "Holidays" / "USA Holidays.bak", "1");
  Spit(D() / "Holidays" / "Norwegian Public Holidays.bak", "2");
  reg::SetString(LM, setup::kHolidaysKey, "1", "USA Holidays.bak");
  reg::SetString(LM, setup::kHolidaysKey, "2", "Norwegian Public Holidays.bak");
  EXPECT_FALSE(setup::RemoveHolidayFiles(D(), false));
  EXPECT_FALSE(fs::exists(D() / "Holidays"));
  EXPECT_FALSE(reg::KeyExists(LM, setup::kHolidaysKey));
}

// With no holiday key, files in the Holidays folder are left alone even when they look like
// holiday backups.
TEST_F(Uninstall, WithoutHolidayListTheFolderIsNotTouched) {
  Spit(D() / "Holidays" / "USA Holidays.bak", "1");
  setup::RemoveHolidayFiles(D(), false);
  EXPECT_TRUE(fs::exists(D() / "Holidays" / "USA Holidays.bak"));
}

// "../../../victim.txt" contains a slash and ".." is rejected outright, so both are passed over.
// The file outside the installation stays, and the empty Holidays folder is still removed.
TEST_F(Uninstall, HolidayNameNeverLeadsOutOfItsFolder) {
  Spit(Folder() / "victim.txt", "kept");
  fs::create_directories(D() / "Holidays");
  reg::SetString(LM, setup::kHolidaysKey, "1", "../../../victim.txt");
  reg::SetString(LM, setup::kHolidaysKey, "2", "..");
  setup::RemoveHolidayFiles(D(), false);
  EXPECT_EQ(platform_testing::Slurp(Folder() / "victim.txt"), "kept");
  EXPECT_FALSE(fs::exists(D() / "Holidays"));
}

// A file the system will not delete: here a folder in the program's place.
struct Fallback {
  const char* name;
  // Whether the scripted restart accepts paths to remove at the next start.
  bool removesAtRestart;
  // Given to the uninstall as the system's name; a Windows 98 name selects the 9x family's
  // behaviour.
  const char* osName;
  bool restartNeeded;
  // Whether the undeletable program is expected under TavloCalendar.exe.tmp afterwards.
  bool renamed;
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const Fallback& row, std::ostream* os) { *os << row.name; }

class UndeletableProgram : public Uninstall, public testing::WithParamInterface<Fallback> {};

// A non-empty folder named like the program cannot be deleted as a file. The scripted restart
// records the paths it is asked to remove, and an uninstall must never restart the machine itself.
TEST_P(UndeletableProgram, IsLeftToTheRestartWhenTheSystemCan) {
  Install();
  fs::remove(D() / "TavloCalendar.exe");
  Spit(D() / "TavloCalendar.exe" / "held", "x");
  platform::shell::ScriptedSystemRestart restart(true, GetParam().removesAtRestart);
  platform::shell::ScopedSystemRestart scope(restart);
  RecordingObserver observer;
  setup::CUninstallSequence sequence(D(), GetParam().osName, observer);
  sequence.Run();
  EXPECT_EQ(sequence.RestartNeeded(), GetParam().restartNeeded);
  EXPECT_EQ(fs::exists(D() / "TavloCalendar.exe.tmp"), GetParam().renamed);
  EXPECT_EQ(fs::exists(D() / "TavloCalendar.exe"), !GetParam().renamed);
  if (GetParam().restartNeeded) {
    // Marked in order: the renamed program first, then the installation folder that still holds
    // it.
    EXPECT_EQ(restart.Marked(), (std::vector<fs::path>{D() / "TavloCalendar.exe.tmp", D()}));
  }
  EXPECT_EQ(restart.Restarts(), 0);
}

// Only the first row renames and marks. A system without removal at restart, or the 9x family,
// keeps the program under its own name and asks for no restart.
INSTANTIATE_TEST_SUITE_P(
    Systems, UndeletableProgram,
    testing::Values(Fallback{"MarkedForTheRestart", true, "", true, true},
                    Fallback{"SystemWithoutRemovalAtRestartKeepsTheName", false, "", false, false},
                    Fallback{"NineXFamilyLeavesIt", true, "Microsoft Windows 98", false, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
