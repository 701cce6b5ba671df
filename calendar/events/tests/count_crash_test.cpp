// The stored event count against a writer killed with SIGKILL while it
// saves, replaces and deletes events of 1000 dates: afterwards the count
// equals the number of rows, every time.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/engines.h"
#include "platform/odbc/record_set.h"

namespace {

constexpr int kKills = 4;

class CountCrashTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override { OpenPrivateCalendar(GetParam(), calendar_); }

  // Starts the writer, waits for its first commit and kills it after the
  // given time; false when it ended on its own.
  static bool RunAndKill(int afterMs) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
      dup2(ready[1], STDOUT_FILENO);
      close(ready[0]);
      close(ready[1]);
      execl(TAVLO_CRASH_CHILD, TAVLO_CRASH_CHILD, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    pollfd first{ready[0], POLLIN, 0};
    char byte = 0;
    const bool started = poll(&first, 1, 30000) == 1 && read(ready[0], &byte, 1) == 1;
    if (started) usleep(static_cast<useconds_t>(afterMs) * 1000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  std::unique_ptr<PrivateCalendar> calendar_;
};

TEST_P(CountCrashTest, CountEqualsTheRowsAfterEveryKill) {
  std::mt19937 random(20031215);
  std::uniform_int_distribution<int> delay(20, 700);
  for (int kill = 0; kill < kKills; ++kill) {
    const int afterMs = delay(random);
    SCOPED_TRACE("killed after " + std::to_string(afterMs) + " ms");
    ASSERT_TRUE(RunAndKill(afterMs)) << "the writer did not run until killed";

    CCalendarSet check;
    auto& connection = check.GetConnection();
    if (GetParam() == Engine::SQLite) {
      EXPECT_EQ(connection.Query("PRAGMA integrity_check").at(0).at(0).value(), "ok");
    }
    const std::string rows = connection.Query("SELECT COUNT(*) FROM Appointment").at(0).at(0).value();
    const std::string count = connection.Query("SELECT EventCount FROM Format").at(0).at(0).value();
    EXPECT_EQ(count, rows);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, CountCrashTest, Engines(), EngineTestName);

}  // namespace
