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
  first.start(TAVLO_PROGRAM, {});
  ASSERT_TRUE(first.waitForStarted(kGenerousMs));
  std::optional<std::uint32_t> answer;
  for (int attempt = 0; attempt < 100 && answer != kIdentificationValue; ++attempt) {
    QTest::qWait(100);
    answer = platform::shell::AskRunningInstance(kTitle, 1000);
  }
  ASSERT_EQ(answer, std::optional<std::uint32_t>(kIdentificationValue));

  QProcess second;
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

}  // namespace
}  // namespace main_window_testing
