// One HTTP exchange at a time over Qt Network, waited for in a local event
// loop: the calendar has one thread, and its windows keep painting and can
// cancel while the server thinks. Every address is checked before anything is
// sent to it, redirects included: HTTPS with the certificate checked, plain
// HTTP only to this computer or where the user confirmed it. The password is
// given only to a server that asks for it, and never to another one that a
// redirect leads to.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <chrono>
#include <utility>
#include <vector>

class QNetworkReply;

namespace caldav {

struct DavRequest {
  QByteArray method;
  QUrl url;
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;
};

struct DavResponse {
  int status = 0;
  QUrl url;  // where the answer came from, after redirects
  QByteArray etag;
  QByteArray body;
};

class DavTransport final {
 public:
  // timeout is how long the server may stay silent within one exchange.
  DavTransport(QString user, QString password, bool plainHttpConfirmed, std::chrono::milliseconds timeout);
  ~DavTransport();
  DavTransport(const DavTransport&) = delete;
  DavTransport& operator=(const DavTransport&) = delete;

  // Returns whatever HTTP status the server gave; throws CaldavError where
  // there is none (refused address, network, certificate, time-out, cancel),
  // and std::logic_error when called while another exchange waits.
  DavResponse Send(DavRequest request);
  // Ends the exchange under way, and refuses every later one.
  void Cancel();
  // The requests sent so far, each redirect followed counting as one.
  int Sent() const { return sent_; }

 private:
  void CheckAddress(const QUrl& url) const;
  QNetworkReply* Start(const DavRequest& request);
  // Waits for the reply; throws when it ended without an HTTP status.
  void Wait(QNetworkReply& reply, const DavRequest& request);

  QString user_;
  QString password_;
  bool plainHttpConfirmed_;
  std::chrono::milliseconds timeout_;
  QNetworkAccessManager manager_;
  QUrl origin_;  // where the exchange under way was sent first
  QNetworkReply* running_ = nullptr;
  bool cancelled_ = false;
  int sent_ = 0;
};

// The address as errors show it: without user information.
std::string Shown(const QUrl& url);

}  // namespace caldav
