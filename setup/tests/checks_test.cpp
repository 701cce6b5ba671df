// The checks before installing: rights, driver, directory, free space.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "platform/testing/files.h"
#include "platform/testing/scoped_env.h"
#include "setup/checks.h"
#include "setup/install_db_driver.h"
#include "setup/tests/setup_machine.h"

namespace {

namespace fs = std::filesystem;
using setup::SetupMode;
using setup_testing::RecordingObserver;
using setup_testing::SetupMachine;

// Combines the SetupMachine fixture with a plain test.
class Checks : public SetupMachine, public testing::Test {};

// One table row. A kilobytes of nullopt means the free space is unknown, and a text of nullopt
// means no shortage is reported.
struct Space {
  const char* name;
  std::optional<std::uint64_t> kilobytes;
  SetupMode mode;
  std::optional<std::string> text;
};

// Lets gtest show the row's name instead of its bytes.
void PrintTo(const Space& row, std::ostream* os) { *os << row.name; }

class FreeSpace : public SetupMachine, public testing::TestWithParam<Space> {};

TEST_P(FreeSpace, PassesFromTheRequiredAmount) {
  SetFreeKilobytes(GetParam().kilobytes);
  EXPECT_EQ(setup::FreeSpaceShortage(ProposedDirectory(), GetParam().mode), GetParam().text);
}

// The rows cover the boundary: 6000 KB passes and 5999 KB fails. Unknown free space also passes,
// and a reinstall's text offers only Cancel, not Back.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FreeSpace,
    testing::Values(
        Space{"Exactly6000", 6000, SetupMode::Install, std::nullopt},
        Space{"Unknown", std::nullopt, SetupMode::Install, std::nullopt},
        Space{"Install5999", 5999, SetupMode::Install,
              "There is not enough free space on the installation drive.\nPress Back button to change installation drive "
              "or Cancel to exit installation.\n\n\n Available free space: 5999 KB       Required space: 6000 KB"},
        Space{"Reinstall0", 0, SetupMode::Reinstall,
              "There is not enough free space on the installation drive.\nPress Cancel button to exit reinstall.\n\n\n "
              "Available free space: 0 KB       Required space: 6000 KB"}),
    [](const auto& row) { return std::string(row.param.name); });

// The check on a deep path must not leave its intermediate folders behind. An existing folder
// passes and stays.
TEST_F(Checks, DirectoryThatCanBeMadeLeavesNothingBehind) {
  const fs::path deep = Folder() / "a" / "b" / "TavloCalendar";
  EXPECT_EQ(setup::DirectoryError(deep), std::nullopt);
  EXPECT_FALSE(fs::exists(Folder() / "a"));
  EXPECT_EQ(setup::DirectoryError(Folder()), std::nullopt);
  EXPECT_TRUE(fs::exists(Folder()));
}

// A path below a regular file yields the filesystem's own error text after "Directory error: ".
TEST_F(Checks, DirectoryBelowAFileIsAnError) {
  platform_testing::Spit(Folder() / "file", "x");
  EXPECT_EQ(setup::DirectoryError(Folder() / "file" / "TavloCalendar"), "Directory error: Not a directory");
}

TEST_F(Checks, ProposedDirectoryIsInTheProgramsFolder) {
  RecordingObserver observer;
  EXPECT_EQ(setup::ProposedDirectory(observer), ProposedDirectory().string());
  EXPECT_TRUE(observer.messages.empty());
}

// Pointing TAVLO_PREFIX below a regular file makes the registry unwritable, which the rights check
// must report as no rights.
TEST_F(Checks, RegistryThatCannotBeWrittenMeansNoRights) {
  EXPECT_TRUE(setup::CInstallDBDriver::HasAdministratorRights());
  platform_testing::Spit(Folder() / "file", "x");
  platform_testing::ScopedEnv prefix("TAVLO_PREFIX", (Folder() / "file" / "prefix").c_str());
  EXPECT_FALSE(setup::CInstallDBDriver::HasAdministratorRights());
}

TEST_F(Checks, DriverManagerWithoutTheSqliteDriverFailsTheDriverCheck) {
  // Runs this test binary again as a child with --driver-check and reads the "1" or "0" it prints.
  // The child inherits the scoped environment set below.
  auto check = [] {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--driver-check"});
    child.waitForFinished();
    return child.readAllStandardOutput().trimmed().toStdString();
  };
  EXPECT_EQ(check(), "1");
  // An empty odbcinst.ini, named through ODBCSYSINI, leaves the driver manager with no drivers, so
  // the check prints "0".
  platform_testing::Spit(Folder() / "no-drivers" / "odbcinst.ini", "");
  platform_testing::ScopedEnv drivers("ODBCSYSINI", (Folder() / "no-drivers").c_str());
  EXPECT_EQ(check(), "0");
  EXPECT_NE(setup::CInstallDBDriver::NoDriverText().find("libsqliteodbc"), std::string::npos);
}

}  // namespace
