#include "calendar/caldav/tests/plain_http.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdlib>
#include <memory>

std::optional<CaldavTestServer> CaldavTestServerFromEnvironment() {
  const char* url = std::getenv("TAVLO_TEST_CALDAV_URL");
  const char* user = std::getenv("TAVLO_TEST_CALDAV_USER");
  const char* password = std::getenv("TAVLO_TEST_CALDAV_PASSWORD");
  if (url == nullptr || *url == '\0' || user == nullptr || password == nullptr) return std::nullopt;
  const char* home = std::getenv("TAVLO_TEST_CALDAV_HOME");
  const char* software = std::getenv("TAVLO_TEST_CALDAV_SERVER");
  return CaldavTestServer{url, user, password, home != nullptr && *home != '\0' ? home : "/" + std::string(user) + "/",
                          software != nullptr && *software != '\0' ? software : "radicale"};
}

namespace {

PlainReply Send(const CaldavTestServer& server, const QByteArray& method, const std::string& href,
                const QByteArray& body, const QByteArray& contentType, const QByteArray& depth = {}) {
  QNetworkAccessManager manager;
  const QUrl url =
      QUrl(QString::fromStdString(server.url)).resolved(QUrl::fromEncoded(QByteArray::fromStdString(href)));
  QNetworkRequest request(url);
  request.setRawHeader("Authorization",
                       "Basic " + QByteArray::fromStdString(server.user + ":" + server.password).toBase64());
  // No body, no type: an empty body said to be XML is XML that does not parse.
  if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  if (!depth.isEmpty()) request.setRawHeader("Depth", depth);
  request.setTransferTimeout(30000);  // a hang guard; the server answers in milliseconds
  const std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("ETag"),
          reply->readAll()};
}

// True once the request's headers and as much body as they announce have come.
bool WholeRequest(const QByteArray& received) {
  const qsizetype end = received.indexOf("\r\n\r\n");
  if (end < 0) return false;
  qsizetype length = 0;
  for (const QByteArray& line : received.left(end).split('\n')) {
    if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
  }
  return received.size() >= end + 4 + length;
}

}  // namespace

PlainReply PlainRequest(const CaldavTestServer& server, const QByteArray& method, const std::string& href,
                        const QByteArray& body, const QByteArray& contentType) {
  return Send(server, method, href, body, contentType);
}

std::optional<std::vector<std::string>> CollectionData(const CaldavTestServer& server, const std::string& collection) {
  const PlainReply reply = Send(server, "REPORT", collection,
                                R"(<C:calendar-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
                                   <D:prop><C:calendar-data/></D:prop>
                                   <C:filter><C:comp-filter name="VCALENDAR"/></C:filter>
                                   </C:calendar-query>)",
                                "application/xml", "1");
  if (reply.status != 207) return std::nullopt;
  std::vector<std::string> data;
  QXmlStreamReader xml(reply.body);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("calendar-data") &&
        xml.namespaceUri() == QLatin1String("urn:ietf:params:xml:ns:caldav")) {
      data.push_back(xml.readElementText().toStdString());
    }
  }
  if (xml.hasError()) return std::nullopt;
  return data;
}

CannedPeer::CannedPeer(QByteArray answer, const std::optional<QSslConfiguration>& tls) : answer_(std::move(answer)) {
  if (tls) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(*tls);
    server_ = std::move(server);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  server_->listen(QHostAddress::Any);
  QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      auto received = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        if (answer_.isEmpty() || !WholeRequest(*received)) return;
        requests_ += *received;
        socket->write(answer_);
        socket->disconnectFromHost();
      });
    }
  });
}

std::string CannedPeer::Url() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

QByteArray CannedReply(const char* statusLine, const QByteArray& headers, const QByteArray& body) {
  return QByteArray("HTTP/1.1 ") + statusLine + "\r\n" + headers +
         "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::optional<QSslConfiguration> SelfSignedTls() {
  QTemporaryDir folder;
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                            "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            folder.filePath("key.pem"), "-out", folder.filePath("cert.pem")});
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return std::nullopt;
  QFile certificate(folder.filePath("cert.pem"));
  QFile key(folder.filePath("key.pem"));
  if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return std::nullopt;
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
  configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
  return configuration;
}
