// "Synchronize..." driven as a user drives it, against the private CalDAV
// server where one runs (the cases that need it skip elsewhere): the address,
// user and password typed, the calendars found and one chosen, errors told in
// plain words with the dialog left open; the password kept nowhere on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/account/dialog/sync_account_dialog.h"
#include "calendar/account/dialog/sync_commands.h"
#include "calendar/account/sync_account.h"
#include "calendar/caldav/caldav_error.h"
#include "calendar/caldav/tests/plain_http.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"
#include "platform/testing/scoped_env.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tests/user_input.h"

namespace {

namespace input = platform::ui::testing;
using Dialog = CSyncAccountDialog;

template <class W>
W* Find(QWidget& dialog, int id) {
  W* widget = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << id;
  return widget;
}

void Type(QWidget& dialog, int id, const std::string& text) {
  QLineEdit* field = Find<QLineEdit>(dialog, id);
  field->selectAll();
  input::ClickAndType(field, QString::fromStdString(text));
}

void Click(QWidget& dialog, int id) { input::MouseClick(Find<QPushButton>(dialog, id)); }

QStringList Listed(QWidget& dialog) {
  QStringList names;
  QListWidget* list = Find<QListWidget>(dialog, Dialog::kCalendarsId);
  for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
  return names;
}

void ChooseCalendar(QWidget& dialog, const QString& name) {
  QListWidget* list = Find<QListWidget>(dialog, Dialog::kCalendarsId);
  const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << Listed(dialog).join(", ").toStdString();
  input::MouseClick(list->viewport(), list->visualItemRect(items.front()).center());
}

// A loopback port where nothing listens.
std::string ClosedAddress() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  return "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/";
}

// An address of this computer that is not loopback, as another host's would be.
std::optional<QString> OutsideAddress() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) return address.toString();
  }
  return std::nullopt;
}

class SyncDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(600, 400);
    window_.show();
    server_ = CaldavTestServerFromEnvironment();
  }

  // A calendar of the test's own on the private server, made as another
  // client would make it.
  void MakeCalendar() {
    if (!server_) GTEST_SKIP() << "no CalDAV test server: eval \"$(scripts/caldav-test-server start)\"";
    static std::atomic<int> made{0};
    const std::string id = std::to_string(getpid()) + "-" + std::to_string(++made);
    collection_ = server_->home + "account-" + id + "/";
    calendarName_ = "Household " + id;
    const PlainReply reply =
        PlainRequest(*server_, "MKCALENDAR", collection_,
                     QByteArray::fromStdString(
                         R"(<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><D:set><D:prop>)"
                         "<D:displayname>" +
                         calendarName_ + "</D:displayname></D:prop></D:set></C:mkcalendar>"),
                     "application/xml");
    ASSERT_EQ(reply.status, 201) << reply.body.toStdString();
  }

  void TearDown() override {
    if (!collection_.empty()) PlainRequest(*server_, "DELETE", collection_);
  }

  // The private server answers what changed since a sync token.
  SyncAccount Expected() const { return {server_->url, server_->user, collection_, calendarName_, false, true}; }

  // Chooses "Synchronize..." and acts in the dialog it opens.
  static void Synchronize(CSyncCommands& commands, const std::function<void(QWidget&)>& script) {
    input::WhileModal(
        [&] {
          commands.OnSynchronize();
          return 0;
        },
        script);
  }

  // Types the server's address, user and password and finds the calendars.
  void FindOnServer(QWidget& dialog, const std::string& password) {
    Type(dialog, Dialog::kAddressId, server_->url);
    Type(dialog, Dialog::kUserId, server_->user);
    Type(dialog, Dialog::kPasswordId, password);
    Click(dialog, Dialog::kFindId);
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    return texts;
  }

  // The password reaches no file of the private home, registry, profile or
  // runtime folder.
  void ExpectWrittenNowhere(const std::string& password) {
    EXPECT_TRUE(platform_testing::FilesHolding(environment_.Folder(), password).empty());
  }

  platform_testing::PrivateEnvironment environment_{"sync-dialog-test-"};
  // No secret store answers, as in a session without a keyring.
  platform_testing::ScopedEnv noBus_{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  QWidget window_;
  CAccountPassword passwords_;
  std::optional<CaldavTestServer> server_;
  std::string collection_;
  std::string calendarName_;
};

// Cases that need the private server, with a calendar of their own on it.
class SyncDialogServerTest : public SyncDialogTest {
 protected:
  void SetUp() override {
    SyncDialogTest::SetUp();
    MakeCalendar();
  }
};

TEST_F(SyncDialogServerTest, FindsTheCalendarsAndSavesTheChosenOneWithoutThePassword) {
  CSyncCommands commands({&window_, {}}, passwords_);
  Synchronize(commands, [&](QWidget& modal) {
    EXPECT_EQ(modal.windowTitle(), "Synchronize");
    EXPECT_FALSE(Find<QPushButton>(modal, Dialog::kRemoveId)->isVisible());
    EXPECT_FALSE(Find<QPushButton>(modal, Dialog::kSyncNowId)->isVisible());
    EXPECT_FALSE(Find<QPushButton>(modal, platform::ui::IDOK)->isEnabled());
    FindOnServer(modal, server_->password);
    ChooseCalendar(modal, QString::fromStdString(calendarName_));
    Click(modal, platform::ui::IDOK);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(LoadSyncAccount(), Expected());
  ExpectWrittenNowhere(server_->password);
}

// Without a saved account nothing can run; with one, the window's single
// call synchronizes, with the password asked once per start where no
// secret store keeps it.
TEST_F(SyncDialogServerTest, SyncNowRunsTheWindowsCallAndAsksThePasswordOncePerStart) {
  SaveSyncAccount(Expected());
  std::vector<std::pair<SyncAccount, std::string>> runs;
  const auto syncNow = [&](const SyncAccount& account, const std::string& password) {
    runs.emplace_back(account, password);
  };
  int prompts = 0;
  const auto clickSyncNow = [&](QWidget& modal) {
    EXPECT_EQ(Listed(modal), QStringList{QString::fromStdString(calendarName_)});
    EXPECT_EQ(Find<QLineEdit>(modal, Dialog::kAddressId)->text().toStdString(), server_->url);
    // Asked for after the dialog closes, in a box of its own.
    input::WhenModalShows([&](QWidget& prompt) {
      ++prompts;
      input::KeyClicks(QString::fromStdString(server_->password));
      input::KeyClick(Qt::Key_Return);
      EXPECT_FALSE(prompt.isVisible());
    });
    Click(modal, Dialog::kSyncNowId);
  };
  for (int start = 0; start < 2; ++start) {
    CAccountPassword passwords;
    CSyncCommands commands({&window_, syncNow}, passwords);
    for (int run = 0; run < 2; ++run) {
      Synchronize(commands, [&](QWidget& modal) {
        QLineEdit* password = Find<QLineEdit>(modal, Dialog::kPasswordId);
        if (!password->text().isEmpty()) {
          EXPECT_EQ(password->echoMode(), QLineEdit::Password);
          Click(modal, Dialog::kSyncNowId);
          return;
        }
        clickSyncNow(modal);
      });
      QApplication::processEvents();
    }
  }
  EXPECT_EQ(prompts, 2);
  ASSERT_EQ(runs.size(), 4u);
  for (const auto& [account, password] : runs) {
    EXPECT_EQ(account, Expected());
    EXPECT_EQ(password, server_->password);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ExpectWrittenNowhere(server_->password);
}

TEST_F(SyncDialogServerTest, RemovingTheAccountForgetsItAndItsPassword) {
  CSyncCommands commands({&window_, {}}, passwords_);
  Synchronize(commands, [&](QWidget& modal) {
    FindOnServer(modal, server_->password);
    ChooseCalendar(modal, QString::fromStdString(calendarName_));
    Click(modal, platform::ui::IDOK);
  });
  boxes_.QueueAnswer(platform::ui::IDYES);
  Synchronize(commands, [&](QWidget& modal) {
    EXPECT_EQ(Find<QLineEdit>(modal, Dialog::kPasswordId)->text().toStdString(), server_->password);
    // Nothing can synchronize yet: the saved account is there to change or remove.
    EXPECT_FALSE(Find<QPushButton>(modal, Dialog::kSyncNowId)->isVisible());
    EXPECT_TRUE(Find<QPushButton>(modal, Dialog::kRemoveId)->isVisible());
    Click(modal, Dialog::kRemoveId);
  });
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].buttons, platform::ui::Buttons::YesNoDefaultNo);
  EXPECT_EQ(LoadSyncAccount(), std::nullopt);
  // The same account again: its password is no longer known.
  SaveSyncAccount(Expected());
  Synchronize(commands, [&](QWidget& modal) {
    EXPECT_EQ(Find<QLineEdit>(modal, Dialog::kPasswordId)->text(), "");
    input::KeyClick(Qt::Key_Escape);
  });
}

// Each failure is told in the client's plain words, and the dialog stays
// open for the user to mend what they typed.
TEST_F(SyncDialogTest, FailuresAreToldPlainlyAndKeepTheDialog) {
  const std::optional<QSslConfiguration> tls = SelfSignedTls();
  CannedPeer notCaldav(CannedReply("200 OK", "Content-Type: text/html\r\n", "<html>Welcome</html>"));
  std::optional<CannedPeer> selfSigned;
  if (tls) selfSigned.emplace(CannedReply("200 OK", "", ""), tls);
  struct Case {
    std::string address;
    std::string user;
    std::string password;
    caldav::ErrorKind kind;
  };
  std::vector<Case> cases = {
      {ClosedAddress(), "anna", "pw", caldav::ErrorKind::Unreachable},
      {notCaldav.Url(), "anna", "pw", caldav::ErrorKind::NotCaldav},
  };
  if (selfSigned) {
    cases.push_back({"https://127.0.0.1:" + std::to_string(selfSigned->Port()) + "/", "anna", "pw",
                     caldav::ErrorKind::CertificateRefused});
  }
  // Xandikos has no accounts: it takes any password.
  if (server_ && !server_->IsXandikos()) {
    cases.push_back({server_->url, server_->user, "wrong-password", caldav::ErrorKind::WrongPassword});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    CSyncAccountDialog dialog(std::nullopt, "", false, &window_);
    input::WhileModal([&] { return dialog.DoModal(); },
                      [&](QWidget& modal) {
                        Type(modal, Dialog::kAddressId, c.address);
                        Type(modal, Dialog::kUserId, c.user);
                        Type(modal, Dialog::kPasswordId, c.password);
                        Click(modal, Dialog::kFindId);
                        EXPECT_TRUE(modal.isVisible());
                        EXPECT_EQ(Listed(modal), QStringList{});
                        EXPECT_FALSE(Find<QPushButton>(modal, platform::ui::IDOK)->isEnabled());
                        EXPECT_TRUE(Find<QLineEdit>(modal, Dialog::kAddressId)->isEnabled());
                        input::KeyClick(Qt::Key_Escape);
                      });
    ASSERT_FALSE(boxes_.Calls().empty());
    EXPECT_EQ(boxes_.Calls().back().text, caldav::KindText(c.kind));
    EXPECT_EQ(boxes_.Calls().back().icon, platform::ui::Icon::Error);
  }
  EXPECT_EQ(boxes_.Calls().size(), cases.size());
}

// Plain HTTP to another host goes nowhere until the user agrees, and is
// remembered with the account once they have.
TEST_F(SyncDialogTest, PlainHttpToAnotherHostAsksFirst) {
  const std::optional<QString> outside = OutsideAddress();
  if (!outside) GTEST_SKIP() << "this computer has no address but loopback";
  CannedPeer peer(CannedReply("200 OK", "", "not a calendar"));
  const std::string address = "http://" + outside->toStdString() + ":" + std::to_string(peer.Port()) + "/";
  boxes_.QueueAnswer(platform::ui::IDNO);
  boxes_.QueueAnswer(platform::ui::IDYES);
  CSyncAccountDialog dialog(std::nullopt, "", false, &window_);
  input::WhileModal([&] { return dialog.DoModal(); },
                    [&](QWidget& modal) {
                      Type(modal, Dialog::kAddressId, address);
                      Type(modal, Dialog::kUserId, "anna");
                      Type(modal, Dialog::kPasswordId, "pw");
                      Click(modal, Dialog::kFindId);
                      // Refused: no answer came, so no word on what the server is.
                      EXPECT_EQ(boxes_.Calls().size(), 1u);
                      Click(modal, Dialog::kFindId);
                      EXPECT_TRUE(modal.isVisible());
                      input::KeyClick(Qt::Key_Escape);
                    });
  ASSERT_EQ(boxes_.Calls().size(), 3u);
  EXPECT_EQ(boxes_.Calls()[0].buttons, platform::ui::Buttons::YesNoDefaultNo);
  EXPECT_NE(boxes_.Calls()[0].text.find(address), std::string::npos);
  EXPECT_NE(boxes_.Calls()[0].text.find("unencrypted"), std::string::npos);
  EXPECT_EQ(boxes_.Calls()[1].text, boxes_.Calls()[0].text);
  // Agreed: the request went out, and the answer was no CalDAV server's.
  EXPECT_EQ(boxes_.Calls()[2].text, caldav::KindText(caldav::ErrorKind::NotCaldav));
}

// A server that never answers: Cancel ends the search, not the dialog.
TEST_F(SyncDialogTest, CancelStopsTheSearchAndKeepsTheDialog) {
  CannedPeer silent{QByteArray()};
  CSyncAccountDialog dialog(std::nullopt, "", false, &window_);
  const int result = input::WhileModal([&] { return dialog.DoModal(); },
                                       [&](QWidget& modal) {
                                         Type(modal, Dialog::kAddressId, silent.Url());
                                         Type(modal, Dialog::kUserId, "anna");
                                         Type(modal, Dialog::kPasswordId, "pw");
                                         QLabel* status = Find<QLabel>(modal, Dialog::kStatusId);
                                         bool sawBusy = false;
                                         std::function<void()> cancelWhenBusy = [&] {
                                           if (status->text().isEmpty()) {
                                             QTimer::singleShot(10, &modal, cancelWhenBusy);
                                             return;
                                           }
                                           sawBusy = true;
                                           EXPECT_EQ(status->text(), "Looking for calendars...");
                                           EXPECT_FALSE(Find<QPushButton>(modal, Dialog::kFindId)->isEnabled());
                                           Click(modal, platform::ui::IDCANCEL);
                                         };
                                         QTimer::singleShot(0, &modal, cancelWhenBusy);
                                         Click(modal, Dialog::kFindId);
                                         EXPECT_TRUE(sawBusy);
                                         EXPECT_TRUE(modal.isVisible());
                                         EXPECT_EQ(status->text(), "");
                                         EXPECT_TRUE(Find<QPushButton>(modal, Dialog::kFindId)->isEnabled());
                                         Click(modal, platform::ui::IDCANCEL);
                                       });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
