// What the CalDAV tests use besides the client under test: the private
// server named by the environment (Radicale or Xandikos), HTTP requests of
// the tests' own to check and change it behind the client's back, and a local
// peer that answers every request with the same bytes (or never) to play a
// server that is no CalDAV server or has stopped answering.
#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The server scripts/caldav-test-server starts: TAVLO_TEST_CALDAV_URL,
// TAVLO_TEST_CALDAV_USER, TAVLO_TEST_CALDAV_PASSWORD, TAVLO_TEST_CALDAV_HOME
// and TAVLO_TEST_CALDAV_SERVER.
struct CaldavTestServer {
  std::string url;
  std::string user;
  std::string password;
  std::string home;      // the user's calendar home, where tests make their collections
  std::string software;  // "radicale" or "xandikos"

  // Cases that cannot hold on what Xandikos is skip there.
  bool IsXandikos() const { return software == "xandikos"; }
};
std::optional<CaldavTestServer> CaldavTestServerFromEnvironment();

struct PlainReply {
  int status = 0;
  QByteArray etag;
  QByteArray body;
};

// One request with basic authentication, waited for.
PlainReply PlainRequest(const CaldavTestServer& server, const QByteArray& method, const std::string& href,
                        const QByteArray& body = {}, const QByteArray& contentType = "text/calendar");

// The calendar data of every resource in a collection, read with a
// calendar-query REPORT as every CalDAV server answers it; nothing when the
// server does not answer with a multistatus.
std::optional<std::vector<std::string>> CollectionData(const CaldavTestServer& server, const std::string& collection);

class CannedPeer final {
 public:
  // answer is the whole HTTP reply; an empty one is never sent. With tls the
  // peer speaks HTTPS.
  explicit CannedPeer(QByteArray answer, const std::optional<QSslConfiguration>& tls = std::nullopt);
  std::string Url() const;  // http://127.0.0.1:port/
  quint16 Port() const { return server_->serverPort(); }
  // Every request it has read, one after the other.
  const QByteArray& Requests() const { return requests_; }

 private:
  std::unique_ptr<QTcpServer> server_;
  QByteArray answer_;
  QByteArray requests_;
};

// A reply of the given status, header lines ("Name: value\r\n" each) and body.
QByteArray CannedReply(const char* statusLine, const QByteArray& headers, const QByteArray& body);

// A TLS server configuration with a certificate for 127.0.0.1 that nobody
// signed, made by the openssl tool; nothing where the tool is missing.
std::optional<QSslConfiguration> SelfSignedTls();
