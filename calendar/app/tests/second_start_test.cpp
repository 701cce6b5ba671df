// A second start of the program while a calendar runs: it brings the
// running window forward and ends, never opening a window of its own.
#include <QProcess>
#include <QTest>

#include "calendar/app/identification.h"
#include "calendar/app/tests/main_window_fixture.h"
#include "platform/shell/single_instance.h"

namespace main_window_testing {
namespace {

constexpr int kGenerousMs = 20000;

using SecondStart = MainWindowTest;

TEST_F(SecondStart, BringsTheMinimisedWindowForwardAndEnds) {
  Open();
  Dlg().showMinimized();
  ASSERT_TRUE(Dlg().isMinimized());

  QProcess second;
  // What the child writes to stderr (a sanitizer's report, a crash) goes
  // into this test's log.
  second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  second.start(TAVLO_PROGRAM, {});
  // The window answers from this process's event loop while we wait.
  QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kGenerousMs);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(Dlg().isMinimized());
  EXPECT_TRUE(Dlg().isVisible());
  QTRY_VERIFY(Dlg().isActiveWindow());
}

TEST_F(SecondStart, OfTheRealProgramEndsWhileTheFirstRunsOn) {
  // The first program runs on the private calendar with the controls
  // registered in its prefix.
  QProcess first;
  first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  first.start(TAVLO_PROGRAM, {});
  ASSERT_TRUE(first.waitForStarted(kGenerousMs));
  std::optional<std::uint32_t> answer;
  for (int attempt = 0; attempt < 100 && answer != kIdentificationValue; ++attempt) {
    QTest::qWait(100);
    answer = platform::shell::AskRunningInstance(kTitle, 1000);
  }
  ASSERT_EQ(answer, std::optional<std::uint32_t>(kIdentificationValue));

  QProcess second;
  second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  second.start(TAVLO_PROGRAM, {});
  const bool ended = second.waitForFinished(kGenerousMs);
  EXPECT_TRUE(ended);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(platform::shell::AskRunningInstance(kTitle, 2000), std::optional<std::uint32_t>(kIdentificationValue));

  if (!ended) second.kill();
  first.terminate();
  if (!first.waitForFinished(kGenerousMs)) {
    first.kill();
    first.waitForFinished(kGenerousMs);
  }
}

// Two programs started at the same moment: exactly one becomes the
// calendar, the other hands over to it and ends, every time.
TEST_F(SecondStart, OfTwoProgramsStartedTogetherExactlyOneRuns) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(TAVLO_PROGRAM, {});
    second.start(TAVLO_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(kGenerousMs));
    ASSERT_TRUE(second.waitForStarted(kGenerousMs));
    QTRY_VERIFY_WITH_TIMEOUT(first.state() == QProcess::NotRunning || second.state() == QProcess::NotRunning,
                             kGenerousMs);
    QProcess& ended = first.state() == QProcess::NotRunning ? first : second;
    QProcess& running = &ended == &first ? second : first;
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0);
    std::optional<std::uint32_t> answer;
    for (int attempt = 0; attempt < 100 && answer != kIdentificationValue; ++attempt) {
      answer = platform::shell::AskRunningInstance(kTitle, 1000);
      if (answer != kIdentificationValue) QTest::qWait(100);
    }
    EXPECT_EQ(answer, std::optional<std::uint32_t>(kIdentificationValue));
    EXPECT_EQ(running.state(), QProcess::Running);
    running.terminate();
    if (!running.waitForFinished(kGenerousMs)) {
      running.kill();
      running.waitForFinished(kGenerousMs);
    }
  }
}

}  // namespace
}  // namespace main_window_testing
