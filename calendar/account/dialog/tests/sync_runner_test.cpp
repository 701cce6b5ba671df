// The syncs the main window runs, against the private CalDAV server: the
// password asked once at start-up where no secret store keeps it, the status
// and the report it opens, a sync a little after a change here, none while a
// dialog is open, and a refused password not tried again until the user acts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calendar/account/dialog/sync_account_dialog.h"
#include "calendar/account/dialog/sync_commands.h"
#include "calendar/account/dialog/sync_runner.h"
#include "calendar/sync/tests/sync_fixture.h"
#include "platform/testing/scoped_env.h"
#include "platform/ui/tests/user_input.h"

namespace {

namespace input = platform::ui::testing;
using Set = std::multiset<std::string>;

// Quiet turns far beyond anything the tests wait for, so that only the turn
// a test asks for runs.
constexpr int kNever = 3600 * 1000;
// A hang guard: a sync on the loopback server takes well under a second.
constexpr int kGuardMs = 60 * 1000;

class SyncRunnerTest : public SyncFixture {
 protected:
  void SetUp() override {
    Open(Engine::SQLite);
    if (IsSkipped() || HasFatalFailure()) return;
    window_.setLayout(new QVBoxLayout);
    window_.layout()->setMenuBar(&menuBar_);
    menuBar_.addMenu(QStringLiteral("&Backup"));
    window_.resize(600, 300);
    window_.show();
    SaveSyncAccount(Account());
  }

  SyncAccount Account() const { return {server_.url, server_.user, collection_, "Household", false, true}; }

  void MakeRunner(SyncTiming timing) {
    runner_ = std::make_unique<CSyncRunner>(
        here_->Set(), here_->Settings(),
        CSyncRunner::Window{&window_, &menuBar_, [this] { ++refreshes_; }, [] {}}, timing);
  }

  QToolButton* Status() { return menuBar_.findChild<QToolButton*>(QString::number(CSyncRunner::kStatusId)); }
  std::string StatusText() {
    QToolButton* status = Status();
    return status != nullptr && status->isVisible() ? status->text().toStdString() : "";
  }
  bool WaitForStatus(const std::string& start) {
    return QTest::qWaitFor([&] { return StatusText().rfind(start, 0) == 0; }, kGuardMs);
  }

  // The password typed into the box that asks for it.
  void AnswerPasswordWith(const std::string& password) {
    input::WhenModalShows([this, password](QWidget& prompt) {
      ++prompts_;
      EXPECT_NE(prompt.findChild<QLabel*>(), nullptr);
      input::KeyClicks(QString::fromStdString(password));
      EXPECT_EQ(prompt.findChild<QLineEdit*>()->text().toStdString(), password);
      input::KeyClick(Qt::Key_Return);
    });
  }

  std::string ThereEvent(const std::string& uid, const std::string& subject) {
    return Resource("BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270310T090000\r\n" +
                    "SUMMARY:" + subject + "\r\nEND:VEVENT\r\n");
  }

  platform_testing::ScopedEnv noBus_{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
  QWidget window_;
  QMenuBar menuBar_;
  std::unique_ptr<CSyncRunner> runner_;
  int refreshes_ = 0;
  int prompts_ = 0;
};

// The start-up asks for the password once, synchronizes, and says so; the
// status opens the report; a change here reaches the server a little later
// without asking again.
TEST_F(SyncRunnerTest, AStartAsksThePasswordOnceAndAChangeHereFollows) {
  Put(collection_ + "there.ics", ThereEvent("there@example.org", "Choir"));
  MakeRunner({0, kNever, 0, kNever});
  AnswerPasswordWith(server_.password);
  runner_->Start();
  ASSERT_TRUE(WaitForStatus("Synchronized at ")) << StatusText();
  EXPECT_EQ(prompts_, 1);
  EXPECT_EQ(here_->Subjects(), Set{"Choir"});
  EXPECT_GT(refreshes_, 0);
  input::WhileModal([&] {
    input::MouseClick(Status());
    return 0;
  }, [&](QWidget& report) {
    EXPECT_EQ(report.windowTitle(), "Synchronization");
    EXPECT_EQ(report.findChild<QLabel*>(QString::number(CReportDialog::kCountIds[0]))->text(), "Received: 1");
    EXPECT_EQ(report.findChild<QLabel*>(QString::number(CReportDialog::kCountIds[1]))->text(), "Sent: 0");
    input::KeyClick(Qt::Key_Escape);
  });
  here_->Add("Dentist", 2027, 3, 11);
  runner_->EventsChanged();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ServerSubjects() == Set{"Choir", "Dentist"}; }, kGuardMs));
  ASSERT_TRUE(WaitForStatus("Synchronized at ")) << StatusText();
  EXPECT_EQ(prompts_, 1);
}

// A sync due while a dialog is open waits until it closes: the dialog may
// hold a transaction, and the user is busy.
TEST_F(SyncRunnerTest, NoSyncRunsWhileADialogIsOpen) {
  Put(collection_ + "there.ics", ThereEvent("there@example.org", "Choir"));
  MakeRunner({0, kNever, 0, 50});
  runner_->Passwords().Keep(Account(), server_.password);
  QMessageBox box(QMessageBox::Information, "Busy", "A dialog of the user's", QMessageBox::Ok, &window_);
  input::WhileModal([&] {
    runner_->Start();
    return box.exec();
  }, [&](QWidget&) {
    QTest::qWait(300);
    EXPECT_EQ(here_->Subjects(), Set{});
    EXPECT_EQ(StatusText(), "");
    input::KeyClick(Qt::Key_Return);
  });
  ASSERT_TRUE(WaitForStatus("Synchronized at ")) << StatusText();
  EXPECT_EQ(here_->Subjects(), Set{"Choir"});
}

// A refused password is said plainly and not tried again on its own, since
// servers lock out accounts that keep failing; Sync now in the account's
// dialog with the right one synchronizes.
TEST_F(SyncRunnerTest, ARefusedPasswordWaitsForTheUser) {
  if (server_.IsXandikos()) GTEST_SKIP() << "Xandikos has no accounts: it takes any password";
  Put(collection_ + "there.ics", ThereEvent("there@example.org", "Choir"));
  MakeRunner({0, kNever, 0, kNever});
  runner_->Passwords().Keep(Account(), "not the password");
  runner_->Start();
  ASSERT_TRUE(WaitForStatus("Not synchronized: ")) << StatusText();
  EXPECT_EQ(StatusText(), "Not synchronized: The server did not accept the user name or password.");
  runner_->Passwords().Keep(Account(), server_.password);
  runner_->EventsChanged();
  QTest::qWait(300);
  EXPECT_EQ(here_->Subjects(), Set{});

  CSyncCommands commands({&window_,
                          [this](const SyncAccount& account, const std::string& password) {
                            runner_->SyncNow(account, password);
                          },
                          [this] { runner_->AccountChanged(); }},
                         runner_->Passwords());
  int reports = 0;
  // The report follows the sync the user asked for, which shows its progress.
  std::function<void(QWidget&)> onReport = [&](QWidget& report) {
    if (qobject_cast<QProgressDialog*>(&report) != nullptr) {
      input::WhenModalShows(onReport);
      return;
    }
    ++reports;
    EXPECT_EQ(report.findChild<QLabel*>(QString::number(CReportDialog::kCountIds[0]))->text(), "Received: 1");
    input::KeyClick(Qt::Key_Escape);
  };
  input::WhileModal([&] {
    commands.OnSynchronize();
    return 0;
  }, [&](QWidget& dialog) {
    input::WhenModalShows(onReport);
    input::MouseClick(dialog.findChild<QPushButton*>(QString::number(CSyncAccountDialog::kSyncNowId)));
  });
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(here_->Subjects(), Set{"Choir"});
  EXPECT_EQ(StatusText().rfind("Synchronized at ", 0), 0u) << StatusText();
}

// A sync the user asked for shows its progress, and Cancel there ends it
// while the server keeps silent; the status and the report say so.
TEST_F(SyncRunnerTest, CancelEndsTheSyncTheUserAskedFor) {
  CannedPeer silent{QByteArray()};
  const SyncAccount account{silent.Url(), "tavlo", "/cal/", "Silent", false, true};
  MakeRunner({kNever, kNever, kNever, kNever});
  int reports = 0;
  std::function<void(QWidget&)> onModal = [&](QWidget& modal) {
    if (auto* progress = qobject_cast<QProgressDialog*>(&modal)) {
      input::WhenModalShows(onModal);
      QPushButton* cancel = progress->findChild<QPushButton*>();
      ASSERT_NE(cancel, nullptr);
      input::MouseClick(cancel);
      return;
    }
    ++reports;
    QTreeWidget* list = modal.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Error");
    input::KeyClick(Qt::Key_Escape);
  };
  input::WhenModalShows(onModal);
  runner_->SyncNow(account, "pw-4711");
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(StatusText(), "Not synchronized: The synchronization was cancelled.");
}

}  // namespace
