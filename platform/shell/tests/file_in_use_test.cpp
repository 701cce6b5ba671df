// The in-use test against real processes.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/shell/file_in_use.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"

#include <fstream>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

class InUse : public testing::Test {
 protected:
  // Each test starts with the file present and holding "data".
  void SetUp() override { platform_testing::Spit(file_, "data"); }
  platform_testing::PrivateEnvironment environment_{"tavlo-inuse-"};
  // This is declared after environment_, so that environment_ exists when Folder() is called here.
  fs::path file_ = environment_.Folder() / "TavloCalendarDB.mdb";
};

TEST_F(InUse, MissingFileIsFree) { EXPECT_FALSE(HeldByAnotherProcess(environment_.Folder() / "none")); }

TEST_F(InUse, OwnOpenFileIsFree) {
  // A handle held by this same process does not count as being held by another process.
  std::ifstream held(file_);
  EXPECT_FALSE(HeldByAnotherProcess(file_));
}

TEST_F(InUse, FileOpenInAnotherProcessIsHeldUntilItEnds) {
  QProcess holder;
  // The child gets the file as its standard input and keeps it open for as long as sleep runs,
  // which outlasts the checks.
  holder.setStandardInputFile(QString::fromStdString(file_.string()));
  holder.start("sleep", {"30"});
  ASSERT_TRUE(holder.waitForStarted());
  EXPECT_TRUE(HeldByAnotherProcess(file_));
  // The same file reached by another spelling of its path.
  EXPECT_TRUE(HeldByAnotherProcess(environment_.Folder() / "." / "TavloCalendarDB.mdb"));
  // Waiting after the kill ensures the process has ended before the file is expected to be free.
  holder.kill();
  holder.waitForFinished();
  EXPECT_FALSE(HeldByAnotherProcess(file_));
}

TEST_F(InUse, RunningProgramIsHeld) {
  const fs::path program = environment_.Folder() / "TavloCalendar.exe";
  // Running a copy of sleep makes the file under test the running program's own image.
  fs::copy_file("/bin/sleep", program);
  QProcess running;
  running.start(QString::fromStdString(program.string()), {"30"});
  ASSERT_TRUE(running.waitForStarted());
  EXPECT_TRUE(HeldByAnotherProcess(program));
  running.kill();
  running.waitForFinished();
}

}  // namespace
}  // namespace platform::shell
