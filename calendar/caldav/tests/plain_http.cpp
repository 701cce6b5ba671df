#include "calendar/caldav/tests/plain_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <cstdlib>
#include <memory>

std::optional<CaldavTestServer> CaldavTestServerFromEnvironment() {
  const char* url = std::getenv("TAVLO_TEST_CALDAV_URL");
  const char* user = std::getenv("TAVLO_TEST_CALDAV_USER");
  const char* password = std::getenv("TAVLO_TEST_CALDAV_PASSWORD");
  if (url == nullptr || *url == '\0' || user == nullptr || password == nullptr) return std::nullopt;
  return CaldavTestServer{url, user, password};
}

PlainReply PlainRequest(const CaldavTestServer& server, const QByteArray& method, const std::string& href,
                        const QByteArray& body, const QByteArray& contentType) {
  QNetworkAccessManager manager;
  const QUrl url = QUrl(QString::fromStdString(server.url)).resolved(QUrl::fromEncoded(QByteArray::fromStdString(href)));
  QNetworkRequest request(url);
  request.setRawHeader("Authorization",
                       "Basic " + QByteArray::fromStdString(server.user + ":" + server.password).toBase64());
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  const std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("ETag"), reply->readAll()};
}

namespace {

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

CannedPeer::CannedPeer(QByteArray answer) : answer_(std::move(answer)) {
  server_.listen(QHostAddress::Any);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto received = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        if (answer_.isEmpty() || !WholeRequest(*received)) return;
        socket->write(answer_);
        socket->disconnectFromHost();
      });
    }
  });
}

std::string CannedPeer::Url() const {
  return "http://127.0.0.1:" + std::to_string(Port()) + "/";
}

QByteArray CannedReply(const char* statusLine, const QByteArray& contentType, const QByteArray& body) {
  return QByteArray("HTTP/1.1 ") + statusLine + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}
