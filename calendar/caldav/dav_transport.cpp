#include "calendar/caldav/dav_transport.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "calendar/caldav/caldav_error.h"

namespace caldav {
namespace {

constexpr int kMaxRedirects = 5;

bool IsLoopback(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int PortOf(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

std::string Describe(const DavRequest& request) { return request.method.toStdString() + " " + Shown(request.url); }

}  // namespace

std::string Shown(const QUrl& url) { return url.toDisplayString(QUrl::RemoveUserInfo).toStdString(); }

DavTransport::DavTransport(QString user, QString password, bool plainHttpConfirmed, std::chrono::milliseconds timeout)
    : user_(std::move(user)),
      password_(std::move(password)),
      plainHttpConfirmed_(plainHttpConfirmed),
      timeout_(timeout) {
  // Qt does not offer the same credentials twice for one request: refused, they end it in 401.
  QObject::connect(&manager_, &QNetworkAccessManager::authenticationRequired, &manager_,
                   [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                     if (!SameOrigin(reply->url(), origin_)) return;
                     authenticator->setUser(user_);
                     authenticator->setPassword(password_);
                   });
}

DavTransport::~DavTransport() = default;

void DavTransport::Cancel() {
  cancelled_ = true;
  if (running_ != nullptr) running_->abort();
}

void DavTransport::CheckAddress(const QUrl& url) const {
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("https")) return;
  if (scheme != QLatin1String("http") || url.host().isEmpty()) {
    throw CaldavError(ErrorKind::NotCaldav, "not an http or https address: " + Shown(url));
  }
  if (!plainHttpConfirmed_ && !IsLoopback(url.host())) {
    throw CaldavError(ErrorKind::InsecureRefused, Shown(url));
  }
}

QNetworkReply* DavTransport::Start(const DavRequest& request) {
  QNetworkRequest networkRequest(request.url);
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name, value);
  return manager_.sendCustomRequest(networkRequest, request.method, request.body);
}

void DavTransport::Wait(QNetworkReply& reply, const DavRequest& request) {
  QEventLoop loop;
  QTimer silence;
  silence.setSingleShot(true);
  silence.setInterval(timeout_);
  bool timedOut = false;
  bool certificateErrors = false;
  QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
    // A dialog opened in this loop keeps it from returning after the answer
    // came: the wait for silence ends with the answer, not with the loop.
    if (reply.isFinished()) return;
    timedOut = true;
    reply.abort();
  });
  QObject::connect(&reply, &QNetworkReply::downloadProgress, &silence, [&silence] { silence.start(); });
  QObject::connect(&reply, &QNetworkReply::uploadProgress, &silence, [&silence] { silence.start(); });
  QObject::connect(&reply, &QNetworkReply::sslErrors, &loop, [&certificateErrors] { certificateErrors = true; });
  silence.start();
  running_ = &reply;
  if (!reply.isFinished()) loop.exec();
  running_ = nullptr;

  if (cancelled_) throw CaldavError(ErrorKind::Cancelled, Describe(request));
  if (timedOut) throw CaldavError(ErrorKind::TimedOut, Describe(request));
  const QNetworkReply::NetworkError error = reply.error();
  if (certificateErrors || error == QNetworkReply::SslHandshakeFailedError) {
    throw CaldavError(ErrorKind::CertificateRefused, Describe(request) + ": " + reply.errorString().toStdString());
  }
  // Errors below ContentAccessDenied are those of the connection; from there on, the server answered.
  if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) {
    throw CaldavError(ErrorKind::Unreachable, Describe(request) + ": " + reply.errorString().toStdString());
  }
  if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
    throw CaldavError(ErrorKind::NotCaldav, Describe(request) + ": " + reply.errorString().toStdString());
  }
}

DavResponse DavTransport::Send(DavRequest request) {
  // The local loop delivers the calendar's timers too; one of them must not start a second exchange.
  if (running_ != nullptr) throw std::logic_error("CalDAV request while another one waits");
  request.url = request.url.adjusted(QUrl::RemoveUserInfo);
  origin_ = request.url;
  for (int redirects = 0;; ++redirects) {
    if (cancelled_) throw CaldavError(ErrorKind::Cancelled, Describe(request));
    CheckAddress(request.url);
    // Deleted at once: a later deletion would wait for the calendar's own loop, after the whole sync.
    const std::unique_ptr<QNetworkReply> reply(Start(request));
    ++sent_;
    Wait(*reply, request);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = reply->header(QNetworkRequest::LocationHeader).toUrl();
    if (IsRedirect(status) && target.isValid() && redirects < kMaxRedirects) {
      request.url = request.url.resolved(target).adjusted(QUrl::RemoveUserInfo);
      continue;
    }
    return DavResponse{status, request.url, reply->rawHeader("ETag"), reply->readAll()};
  }
}

}  // namespace caldav
