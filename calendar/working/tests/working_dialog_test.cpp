// The progress dialog driven as a user drives it: Cancel clicked, Escape
// pressed or the window closed while a job pumps events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "calendar/working/working_dialog.h"

namespace {

// Finds the bar and the Cancel button by the object names the dialog sets on them.
QProgressBar* Progress(CWorkingDialog& dialog) { return dialog.findChild<QProgressBar*>("1067"); }
QPushButton* CancelButton(CWorkingDialog& dialog) { return dialog.findChild<QPushButton*>("2"); }

// A job that pumps after every step, as export and import do, until the
// flag drops or the step budget runs out.
int RunJob(int& flag, int steps) {
  int done = 0;
  while (flag == 1 && done < steps) {
    PumpMessages();
    ++done;
  }
  return done;
}

class WorkingDialogTest : public ::testing::Test {
 protected:
  // The main window is shown and exposed so that disabling it and centring on it act on a real
  // window.
  void SetUp() override {
    main_.resize(400, 300);
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
  }
  QWidget main_;
  int flag_ = 1;
};

TEST_F(WorkingDialogTest, OpensOverTheDisabledMainWindow) {
  CWorkingDialog dialog(&flag_, &main_);
  EXPECT_EQ(dialog.windowTitle(), "Working...");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_FALSE(main_.isEnabled());
  ASSERT_NE(Progress(dialog), nullptr);
  ASSERT_NE(CancelButton(dialog), nullptr);
  EXPECT_EQ(CancelButton(dialog)->text(), "Cancel");
  // Modeless, so the job keeps running in the caller while the dialog is up.
  EXPECT_FALSE(dialog.isModal());
}

TEST_F(WorkingDialogTest, AnotherTitleReplacesWorking) {
  CWorkingDialog dialog(&flag_, &main_, "Printing...");
  EXPECT_EQ(dialog.windowTitle(), "Printing...");
}

TEST_F(WorkingDialogTest, DestructionReEnablesTheMainWindowAndLeavesTheFlag) {
  {
    CWorkingDialog dialog(&flag_, &main_);
    EXPECT_FALSE(main_.isEnabled());
  }
  EXPECT_TRUE(main_.isEnabled());
  // Only a cancel drops the flag; destruction leaves it for the job to read.
  EXPECT_EQ(flag_, 1);
}

TEST_F(WorkingDialogTest, WithoutAMainWindow) {
  CWorkingDialog dialog(&flag_, nullptr);
  EXPECT_TRUE(dialog.isVisible());
  // A zero-delay timer fires inside RunJob's first pump, so the click lands while the job runs.
  QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(CancelButton(dialog), Qt::LeftButton); });
  RunJob(flag_, 1000);
  EXPECT_EQ(flag_, 0);
}

TEST_F(WorkingDialogTest, RangeIsSixteenBitsAndPositionStaysInside) {
  CWorkingDialog dialog(&flag_, &main_);
  dialog.SetRange(100);
  dialog.SetPos(40);
  EXPECT_EQ(Progress(dialog)->maximum(), 100);
  EXPECT_EQ(Progress(dialog)->value(), 40);
  dialog.SetRange(0xFFFF);
  EXPECT_EQ(Progress(dialog)->maximum(), 0xFFFF);
  dialog.SetRange(200000);
  // 200000 is held at 0xFFFF, and 70000 is then clamped to that maximum.
  EXPECT_EQ(Progress(dialog)->maximum(), 0xFFFF);
  dialog.SetPos(70000);
  EXPECT_EQ(Progress(dialog)->value(), 0xFFFF);
}

struct CancelCase {
  std::string name;
  std::function<void(CWorkingDialog&)> act;
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const CancelCase& row, std::ostream* os) { *os << row.name; }

class WorkingDialogCancel : public WorkingDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(WorkingDialogCancel, StopsTheRunningJob) {
  CWorkingDialog dialog(&flag_, &main_);
  dialog.SetRange(1000);
  QTimer::singleShot(0, &dialog, [&] { GetParam().act(dialog); });
  const int steps = RunJob(flag_, 1000);

  // Fewer than 1000 steps shows that the job saw the flag drop mid-run.
  EXPECT_LT(steps, 1000);
  EXPECT_EQ(flag_, 0);
  EXPECT_EQ(dialog.windowTitle(), "Canceling work...");
  EXPECT_TRUE(main_.isEnabled());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.Exists());

  // The job may still report a position on its way out.
  const int before = Progress(dialog)->value();
  // Once the dialog is gone, SetPos is ignored and the bar keeps its value.
  dialog.SetPos(500);
  EXPECT_EQ(Progress(dialog)->value(), before);
}

// Each row cancels a different way: Escape goes through reject and closing through closeEvent, and
// both end in OnCancel.
INSTANTIATE_TEST_SUITE_P(
    Ways, WorkingDialogCancel,
    ::testing::Values(
        CancelCase{"CancelClicked", [](CWorkingDialog& d) { QTest::mouseClick(CancelButton(d), Qt::LeftButton); }},
        CancelCase{"EscapePressed", [](CWorkingDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        CancelCase{"SpaceOnFocusedCancel",
                   [](CWorkingDialog& d) {
                     // Space presses only the focused button, so the focus is set first.
                     CancelButton(d)->setFocus();
                     QTest::keyClick(CancelButton(d), Qt::Key_Space);
                   }},
        CancelCase{"WindowClosed", [](CWorkingDialog& d) { d.close(); }}),
    [](const ::testing::TestParamInfo<CancelCase>& row) { return row.param.name; });

TEST_F(WorkingDialogTest, ClicksOnTheDisabledMainWindowDoNothing) {
  auto* button = new QPushButton("press", &main_);
  button->setGeometry(10, 10, 80, 30);
  button->show();
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  CWorkingDialog dialog(&flag_, &main_);
  // A disabled widget gets no mouse click, so the counter and the flag stay as they were.
  QTest::mouseClick(button, Qt::LeftButton);
  PumpMessages();
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(flag_, 1);
}

// With no quit request pending, the pump reports true.
TEST(PumpMessages, TrueWhileNoQuitIsAsked) { EXPECT_TRUE(PumpMessages()); }

TEST(PumpMessages, FalseWhenTheApplicationIsAskedToQuitAndTheLoopStillEnds) {
  bool pumped = true;
  bool loopEnded = false;
  // The inner timer queues the quit request, and the pump loop ends once a pump sees it.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    while (pumped) {
      pumped = PumpMessages();
    }
  });
  // The request is passed on: the application's loop ends by itself.
  QTimer guard;
  guard.setSingleShot(true);
  // If the quit request were swallowed, the guard ends the loop after five seconds with code 1
  // instead of hanging the test.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(5000);
  // exec returns 0 only when quit() ended the loop, and 1 when the guard did.
  loopEnded = QApplication::exec() == 0;
  EXPECT_FALSE(pumped);
  EXPECT_TRUE(loopEnded);
}

}  // namespace
