// The Debian package unpacked into a scratch root and started from there as
// a new user: the first start sets up the user's calendar the way Setup does
// and opens the year window; later starts keep the calendar and a data
// source that opens a calendar elsewhere.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "calendar/app/identification.h"
#include "calendar/app/os_version.h"
#include "platform/shell/single_instance.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"
#include "platform/testing/scoped_env.h"
#include "platform/testing/virtual_display.h"
#include "setup/install_db_driver.h"
#include "setup/installed_state.h"

namespace {

namespace fs = std::filesystem;
using setup::CInstallDBDriver;
using platform_testing::ModeOf;

const QString kLauncher = QStringLiteral(TAVLO_PACKAGE_ROOT "/usr/bin/tavlocalendar");
// Only a hang guard: a start takes a second or two.
constexpr auto kGiveUp = std::chrono::minutes(2);

// The packaged launcher, started as a user starts it from the menu.
class PackagedCalendar final {
 public:
  PackagedCalendar() { process_.start(kLauncher, {}); }
  ~PackagedCalendar() {
    process_.terminate();
    if (!process_.waitForFinished(30000)) {
      process_.kill();
      process_.waitForFinished(30000);
    }
  }
  PackagedCalendar(const PackagedCalendar&) = delete;
  PackagedCalendar& operator=(const PackagedCalendar&) = delete;

  // The main window answers the single-instance handshake once it has painted.
  bool OpensTheYearWindow() {
    const std::string title = WindowTitle(OperatingSystemName(SystemOsVersion()));
    const auto end = std::chrono::steady_clock::now() + kGiveUp;
    while (std::chrono::steady_clock::now() < end && process_.state() != QProcess::NotRunning) {
      if (platform::shell::AskRunningInstance(title, 200) == kIdentificationValue) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string Errors() { return process_.readAllStandardError().toStdString(); }

 private:
  QProcess process_;
};

class FirstStart : public testing::Test {
 protected:
  platform_testing::PrivateEnvironment environment_{"tavlo-package-"};
  platform_testing::ScopedEnv desktop_{"XDG_DESKTOP_DIR", nullptr};
  fs::path D() const { return environment_.Folder() / "Program Files" / "TavloCalendar"; }

  void StartAndStop() {
    PackagedCalendar calendar;
    ASSERT_TRUE(calendar.OpensTheYearWindow()) << calendar.Errors();
  }
};

TEST_F(FirstStart, SetsUpTheNewUsersCalendarAndOpensTheYearWindow) {
  ASSERT_FALSE(CInstallDBDriver::FoundDataSource());
  {
    PackagedCalendar calendar;
    ASSERT_TRUE(calendar.OpensTheYearWindow()) << calendar.Errors();
    // Started again while it is open: the open calendar comes to the front,
    // without a word about its installation.
    QProcess again;
    again.start(kLauncher, {});
    ASSERT_TRUE(again.waitForFinished(120000));
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_EQ(again.readAllStandardError().toStdString(), "");
  }

  EXPECT_EQ(setup::InstalledDirectory(), D().string());
  const auto dataSource = CInstallDBDriver::FoundDataSource();
  ASSERT_TRUE(dataSource);
  EXPECT_EQ(CInstallDBDriver::OtherCalendar(dataSource, D()), "") << "the data source opens the user's own database";
  EXPECT_EQ(ModeOf(D()), 0700u);
  EXPECT_EQ(ModeOf(D() / "TavloCalendarDB.mdb"), 0600u);
  // The package brings the menu entry and the icon; the user gets no second ones.
  EXPECT_FALSE(fs::exists(environment_.Folder() / "applications"));
  EXPECT_FALSE(fs::exists(environment_.Folder() / "icons"));

  const auto installed = fs::last_write_time(D() / "TavloCalendar.exe");
  StartAndStop();
  EXPECT_EQ(fs::last_write_time(D() / "TavloCalendar.exe"), installed) << "a later start installs nothing";
}

TEST_F(FirstStart, UpgradeKeepsTheCalendarAndADataSourceThatOpensAnother) {
  StartAndStop();
  if (HasFatalFailure()) return;
  // The calendar moved to another file; the installation's own database stays.
  const fs::path elsewhere = environment_.Folder() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::copy_file(D() / "TavloCalendarDB.mdb", elsewhere / "TavloCalendarDB.mdb");
  ASSERT_TRUE(CInstallDBDriver::CreateDataSource(elsewhere));
  const std::string database = platform_testing::Slurp(D() / "TavloCalendarDB.mdb");
  // What an upgraded package brings differs from what the user has installed.
  fs::remove(D() / "Brovik.ocx");

  StartAndStop();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(fs::exists(D() / "Brovik.ocx")) << "the installation was renewed";
  EXPECT_EQ(CInstallDBDriver::OtherCalendar(CInstallDBDriver::FoundDataSource(), D()),
            "the calendar file " + (elsewhere / "TavloCalendarDB.mdb").string());
  EXPECT_EQ(platform_testing::Slurp(D() / "TavloCalendarDB.mdb"), database);
}

// Started from a menu, a first start that cannot set the calendar up says
// why on the screen, not only on an error output nobody reads.
TEST_F(FirstStart, AFirstStartThatCannotSetUpTheCalendarSaysWhyOnTheScreen) {
  platform_testing::VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no Xvfb or xdotool here";
  // A prefix that cannot be made: a file stands where its folder would go.
  platform_testing::Spit(environment_.Folder() / "blocker", "");
  platform_testing::ScopedEnv prefix{"TAVLO_PREFIX", (environment_.Folder() / "blocker" / "prefix").c_str()};
  QProcess start;
  display.Start(start, kLauncher);
  const std::string box = display.WaitForWindow("^TavloCalendar$");
  ASSERT_FALSE(box.empty()) << start.readAllStandardError().toStdString();
  display.Input({"windowfocus", "--sync", box.c_str(), "key", "Return"});
  ASSERT_TRUE(start.waitForFinished(120000));
  EXPECT_NE(start.exitCode(), 0);
  EXPECT_NE(start.readAllStandardError().toStdString().find("privileges"), std::string::npos);
  EXPECT_FALSE(fs::exists(D()));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
