// The stored event count against a writer killed with SIGKILL while it
// saves, replaces and deletes events of 1000 dates: afterwards the count
// equals the number of rows, every time.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/engines.h"
#include "platform/odbc/record_set.h"
#include "platform/testing/killed_child.h"

namespace {

constexpr int kKills = 4;

class CountCrashTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override { OpenPrivateCalendar(GetParam(), calendar_); }

  std::unique_ptr<PrivateCalendar> calendar_;
};

TEST_P(CountCrashTest, CountEqualsTheRowsAfterEveryKill) {
  std::mt19937 random(20031215);
  std::uniform_int_distribution<int> delay(20, 700);
  for (int kill = 0; kill < kKills; ++kill) {
    const int afterMs = delay(random);
    SCOPED_TRACE("killed after " + std::to_string(afterMs) + " ms");
    // The writer writes its byte once its first save is committed.
    bool killed = false;
    ASSERT_TRUE(RunAndKill({TAVLO_CRASH_CHILD}, afterMs, &killed) && killed)
        << "the writer did not run until killed";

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
