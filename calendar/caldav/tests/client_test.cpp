// The client against peers that are not CalDAV servers, or not there: each
// failure has its kind, addresses are checked before anything is sent, and a
// call can be cancelled while it waits.
#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

#include "calendar/caldav/caldav_client.h"
#include "calendar/caldav/caldav_error.h"
#include "calendar/caldav/tests/plain_http.h"

namespace {

using caldav::ErrorKind;
using namespace std::chrono_literals;

// A port on which nothing listens.
quint16 ClosedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  return server.serverPort();
}

// This machine's own address on a network, where it has one.
QString OwnAddress() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) return address.toString();
  }
  return {};
}

// The error's kind; its text must never hold a password.
ErrorKind KindOf(const std::function<void()>& call, const std::string& password = "pw-4711") {
  try {
    call();
  } catch (const caldav::CaldavError& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    return error.Kind();
  }
  ADD_FAILURE() << "no error";
  return ErrorKind::HttpStatus;
}

const QByteArray kWebPage = CannedReply("200 OK", "Content-Type: text/html\r\n", "<html><body>Welcome</body></html>");

enum class Peer { Closed, Silent, WebPage, RedirectElsewhere, SelfSigned, TestServerWrongPassword };

struct KindCase {
  const char* name;
  Peer peer;
  const char* url;  // the peer's port stands for %p
  bool plainHttpConfirmed;
  ErrorKind expected;
};

class ErrorKinds : public testing::TestWithParam<KindCase> {};

TEST_P(ErrorKinds, DiscoveryFailsWithTheKind) {
  const KindCase& row = GetParam();
  CannedPeer silent{QByteArray()};
  CannedPeer webPage{kWebPage};
  CannedPeer redirect{CannedReply("301 Moved Permanently", "Location: http://192.0.2.1/dav/\r\n", {})};
  QString url = QString::fromUtf8(row.url);
  caldav::Account account{"", "tavlo", "pw-4711", row.plainHttpConfirmed};
  std::optional<CannedPeer> selfSigned;
  // Silence is a failure of its own only after the time-out; elsewhere the time-out is a hang guard.
  std::chrono::milliseconds timeout = 30s;
  quint16 port = webPage.Port();
  switch (row.peer) {
    case Peer::Closed:
      port = ClosedPort();
      break;
    case Peer::Silent:
      port = silent.Port();
      timeout = 300ms;
      break;
    case Peer::WebPage:
      break;
    case Peer::RedirectElsewhere:
      port = redirect.Port();
      break;
    case Peer::SelfSigned: {
      const std::optional<QSslConfiguration> tls = SelfSignedTls();
      if (!tls) GTEST_SKIP() << "no openssl tool to make a certificate";
      selfSigned.emplace(kWebPage, tls);
      port = selfSigned->Port();
      break;
    }
    case Peer::TestServerWrongPassword: {
      const std::optional<CaldavTestServer> server = CaldavTestServerFromEnvironment();
      if (!server) GTEST_SKIP() << "no CalDAV test server: eval \"$(scripts/caldav-test-server start)\"";
      if (server->IsXandikos()) GTEST_SKIP() << "Xandikos has no accounts: it takes any password";
      port = QUrl(QString::fromStdString(server->url)).port();
      account.user = server->user;
      account.password = server->password + "x";
      break;
    }
  }
  if (url.contains(QStringLiteral("%own"))) {
    const QString own = OwnAddress();
    if (own.isEmpty()) GTEST_SKIP() << "no network address of this machine's own";
    url.replace(QStringLiteral("%own"), own);
  }
  account.url = url.replace(QStringLiteral("%p"), QString::number(port)).toStdString();
  caldav::Client client(account, timeout);
  EXPECT_EQ(KindOf([&] { client.Discover(); }, account.password), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, ErrorKinds,
    testing::Values(
        KindCase{"ClosedPort", Peer::Closed, "http://127.0.0.1:%p/", false, ErrorKind::Unreachable},
        KindCase{"SilentServer", Peer::Silent, "http://127.0.0.1:%p/", false, ErrorKind::TimedOut},
        KindCase{"WebPage", Peer::WebPage, "http://127.0.0.1:%p/", false, ErrorKind::NotCaldav},
        KindCase{"PasswordInTheAddress", Peer::WebPage, "http://tavlo:hunter2@127.0.0.1:%p/", false,
                 ErrorKind::NotCaldav},
        KindCase{"CertificateNobodySigned", Peer::SelfSigned, "https://127.0.0.1:%p/", false,
                 ErrorKind::CertificateRefused},
        KindCase{"WrongPassword", Peer::TestServerWrongPassword, "http://127.0.0.1:%p/", false,
                 ErrorKind::WrongPassword},
        // Plain HTTP: to this computer by any name, elsewhere only when the user confirmed it.
        KindCase{"PlainHttpToLocalhost", Peer::WebPage, "http://localhost:%p/", false, ErrorKind::NotCaldav},
        KindCase{"PlainHttpElsewhere", Peer::WebPage, "http://192.0.2.1/", false, ErrorKind::InsecureRefused},
        KindCase{"PlainHttpElsewhereUnconfirmed", Peer::WebPage, "http://%own:%p/", false, ErrorKind::InsecureRefused},
        KindCase{"PlainHttpElsewhereConfirmed", Peer::WebPage, "http://%own:%p/", true, ErrorKind::NotCaldav},
        KindCase{"RedirectToPlainHttpElsewhere", Peer::RedirectElsewhere, "http://127.0.0.1:%p/", false,
                 ErrorKind::InsecureRefused},
        KindCase{"NotHttp", Peer::WebPage, "ftp://127.0.0.1:%p/", true, ErrorKind::NotCaldav}),
    [](const testing::TestParamInfo<KindCase>& row) { return std::string(row.param.name); });

// A server that sends the client on to another one does not hand it the
// password: that one asks, and is refused it.
TEST(ClientRedirect, ThePasswordStaysWithTheServerItWasFor) {
  CannedPeer elsewhere{CannedReply("401 Unauthorized", "WWW-Authenticate: Basic realm=\"x\"\r\n", {})};
  CannedPeer first{CannedReply(
      "307 Temporary Redirect", "Location: http://localhost:" + QByteArray::number(elsewhere.Port()) + "/dav/\r\n",
      {})};
  caldav::Client client({first.Url(), "tavlo", "pw-4711", false}, 30s);
  EXPECT_EQ(KindOf([&] { client.Get("/a.ics"); }), ErrorKind::WrongPassword);
  EXPECT_FALSE(elsewhere.Requests().isEmpty());
  EXPECT_FALSE(elsewhere.Requests().contains("Authorization"));
}

TEST(ClientCancel, EndsTheCallUnderWayAndRefusesLaterOnes) {
  CannedPeer silent{QByteArray()};
  caldav::Client client({silent.Url(), "tavlo", "pw-4711", false}, 30s);
  QTimer::singleShot(50ms, [&client] { client.Cancel(); });
  EXPECT_EQ(KindOf([&] { client.Discover(); }), ErrorKind::Cancelled);
  EXPECT_EQ(KindOf([&] { client.Get("/a.ics"); }), ErrorKind::Cancelled);
}

TEST(ClientSync, ReadsAPartialAnswerAsSuchAndNotAsTheCollectionRemoved) {
  CannedPeer peer{CannedReply("207 Multi-Status", "Content-Type: application/xml\r\n", R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:">
  <d:response><d:href>/cal/a.ics</d:href>
    <d:propstat><d:prop><d:getetag>"a1"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
  </d:response>
  <d:response><d:href>/cal/b.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>
  <d:response><d:href>/cal/</d:href><d:status>HTTP/1.1 507 Insufficient Storage</d:status></d:response>
  <d:sync-token>t2</d:sync-token>
</d:multistatus>)")};
  caldav::Client client({peer.Url(), "tavlo", "pw-4711", false}, 30s);
  const caldav::SyncChanges changes = client.SyncCollection("/cal/", "t1");
  EXPECT_EQ(changes.changed, (std::vector<caldav::ResourceTag>{{"/cal/a.ics", "\"a1\""}}));
  EXPECT_EQ(changes.removed, std::vector<std::string>{"/cal/b.ics"});
  EXPECT_EQ(changes.token, "t2");
  EXPECT_TRUE(changes.truncated);
}

TEST(ClientWait, RefusesACallFromTheEventsItDeliversWhileItWaits) {
  CannedPeer silent{QByteArray()};
  caldav::Client client({silent.Url(), "tavlo", "pw-4711", false}, 30s);
  bool refused = false;
  QTimer::singleShot(20ms, [&] {
    try {
      client.Get("/b.ics");
    } catch (const std::logic_error&) {
      refused = true;
    }
    client.Cancel();
  });
  EXPECT_EQ(KindOf([&] { client.Get("/a.ics"); }), ErrorKind::Cancelled);
  EXPECT_TRUE(refused);
}

// A dialog the user opens while a call waits runs its own loop above the
// call's: the answer that comes meanwhile is kept however long the dialog
// stays, and not taken for a silent server.
TEST(ClientWait, AnAnswerThatCameWhileADialogWasOpenIsKept) {
  CannedPeer peer{CannedReply("200 OK", "ETag: \"e1\"\r\nContent-Type: text/calendar\r\n", "BEGIN:VCALENDAR")};
  caldav::Client client({peer.Url(), "tavlo", "pw-4711", false}, 200ms);
  // Opened as the server answers, before the answer is read.
  QTimer click;
  bool opened = false;
  QObject::connect(&click, &QTimer::timeout, [&] {
    if (peer.Requests().isEmpty()) return;
    click.stop();
    opened = true;
    QEventLoop dialog;
    QTimer::singleShot(1s, &dialog, &QEventLoop::quit);
    dialog.exec();
  });
  click.start(0);
  const std::optional<caldav::CalendarResource> resource = client.Get("/a.ics");
  EXPECT_TRUE(opened);
  ASSERT_TRUE(resource.has_value());
  EXPECT_EQ(resource->etag, "\"e1\"");
}

struct HrefCase {
  const char* collection;
  std::string uid;
  const char* href;  // nullptr: a digest of the UID
};

class ResourceHrefs : public testing::TestWithParam<HrefCase> {};

TEST_P(ResourceHrefs, NameTheUidInOnePlainSegmentOfTheCollection) {
  const HrefCase& row = GetParam();
  const std::string href = caldav::ResourceHref(row.collection, row.uid);
  if (row.href != nullptr) {
    EXPECT_EQ(href, row.href);
    return;
  }
  const std::string prefix = std::string(row.collection) + (std::string(row.collection).ends_with('/') ? "" : "/");
  ASSERT_TRUE(href.starts_with(prefix)) << href;
  const std::string name = href.substr(prefix.size());
  EXPECT_EQ(name.size(), 32u + 4u) << name;
  EXPECT_TRUE(name.ends_with(".ics")) << name;
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 32u) << name;
  EXPECT_EQ(caldav::ResourceHref(row.collection, row.uid), href);
  EXPECT_NE(caldav::ResourceHref(row.collection, row.uid + "x"), href);
}

INSTANTIATE_TEST_SUITE_P(
    Uids, ResourceHrefs,
    testing::Values(HrefCase{"/tavlo/cal/", "20260101T100000Z-1", "/tavlo/cal/20260101T100000Z-1.ics"},
                    HrefCase{"/tavlo/cal", "plain_1.x", "/tavlo/cal/plain_1.x.ics"}, HrefCase{"/c/", "../x", nullptr},
                    HrefCase{"/c/", "a/b?c#d e", nullptr}, HrefCase{"/c/", "\xC3\xBC@example.org", nullptr},
                    HrefCase{"/c/", ".hidden", nullptr}, HrefCase{"/c/", "", nullptr},
                    HrefCase{"/c/", std::string(101, 'a'), nullptr}));

}  // namespace
