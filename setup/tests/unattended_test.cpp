// The unattended installation behind scripts/run: it installs what Setup
// installs, later runs keep the calendar's database, and a calendar in use
// is left alone.
#include <gtest/gtest.h>

#include <QProcess>
#include <sys/stat.h>

#include "platform/registry/registry.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"
#include "platform/testing/scoped_env.h"
#include "setup/installed_state.h"
#include "setup/mode_detection.h"
#include "setup/setup_names.h"

namespace {

namespace fs = std::filesystem;
using platform_testing::Slurp;
using platform_testing::Spit;
using platform_testing::ModeOf;

// What one run of the installer left behind: its exit status and all it wrote to standard output
// and standard error.
struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the built installer on the medium folder and waits up to 60000 ms for it to finish before
// reading its exit code and output.
Outcome InstallUnattended() {
  QProcess install;
  install.start(TAVLO_INSTALL, {TAVLO_MEDIUM_DIR});
  install.waitForFinished(60000);
  return {install.exitCode(), install.readAllStandardOutput().toStdString(), install.readAllStandardError().toStdString()};
}

class Unattended : public testing::Test {
 protected:
  platform_testing::PrivateEnvironment environment_{"tavlo-unattended-"};
  // The desktop's launcher goes to the private home's desktop, if any.
  platform_testing::ScopedEnv desktop_{"XDG_DESKTOP_DIR", nullptr};
  // The folder the installer is expected to choose inside the private environment.
  fs::path D() const { return environment_.Folder() / "Program Files" / "TavloCalendar"; }
};

// The first run prints the program's path on one line and records the folder as installed. The
// database is then given known contents, and the second run must print the same path and leave
// those bytes as they were.
TEST_F(Unattended, InstallsThenReinstallsKeepingTheDatabase) {
  const Outcome first = InstallUnattended();
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, (D() / "TavloCalendar.exe").string() + "\n");
  EXPECT_EQ(setup::InstalledDirectory(), D().string());
  EXPECT_TRUE(fs::exists(D() / "Uninstall.exe"));
  EXPECT_TRUE(fs::exists(environment_.Folder() / "applications" / "Tavlo Calendar\u2122.desktop"));

  Spit(D() / "TavloCalendarDB.mdb", "the user's calendar");
  const Outcome second = InstallUnattended();
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(Slurp(D() / "TavloCalendarDB.mdb"), "the user's calendar");
}

// The sleep's standard input holds the database open for 30 seconds. Brovik.ocx is removed
// beforehand, and its staying missing proves the installer copied nothing; even so, it still
// prints the path and the in-use text.
TEST_F(Unattended, CalendarInUseIsLeftAsItIs) {
  ASSERT_EQ(InstallUnattended().exitCode, 0);
  fs::remove(D() / "Brovik.ocx");
  QProcess holder;
  holder.setStandardInputFile(QString::fromStdString((D() / "TavloCalendarDB.mdb").string()));
  holder.start("sleep", {"30"});
  ASSERT_TRUE(holder.waitForStarted());
  const Outcome outcome = InstallUnattended();
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, (D() / "TavloCalendar.exe").string() + "\n");
  EXPECT_NE(outcome.err.find(setup::kInUseText), std::string::npos);
  EXPECT_FALSE(fs::exists(D() / "Brovik.ocx")) << "nothing was reinstalled";
  holder.kill();
  holder.waitForFinished();
}

// Under umask 022 new files could be read by group and others, so the expected modes 0700 and 0600
// must come from the installer itself. The mask is restored before any assertion, so a failure
// cannot leave it changed.
TEST_F(Unattended, WhatHoldsTheCalendarIsTheUsersAlone) {
  // A usual mask that lets everyone read what is made.
  const mode_t mask = ::umask(022);
  const Outcome outcome = InstallUnattended();
  ::umask(mask);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(ModeOf(D()), 0700u);
  EXPECT_EQ(ModeOf(D() / "TavloCalendarDB.mdb"), 0600u);
  EXPECT_EQ(ModeOf(platform::registry::StorePath(platform::registry::Root::LocalMachine)), 0600u);
}

}  // namespace
