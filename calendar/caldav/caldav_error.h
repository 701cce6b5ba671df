// The one exception of the CalDAV client. Its kind says in plain words what
// went wrong, for the window to show; the message adds the request and the
// server's detail for the report. Neither ever holds the password or the
// user information of an address.
#pragma once

#include <stdexcept>
#include <string>

namespace caldav {

enum class ErrorKind {
  WrongPassword,       // the server answered 401 to the credentials given
  Unreachable,         // no connection: no such host, refused, network down
  TimedOut,            // connected, but the server stopped answering
  CertificateRefused,  // the TLS handshake failed, a certificate check among them
  InsecureRefused,     // plain HTTP to an address that is not loopback, unconfirmed
  NotCaldav,           // the server answered, but not as a CalDAV server does
  PreconditionFailed,  // 412: the resource changed since its ETag was read
  SyncTokenInvalid,    // the server no longer knows the sync token given
  Cancelled,           // the caller cancelled the client
  HttpStatus,          // any other failing HTTP status
};

// What the kind means, in a sentence a user can read.
std::string KindText(ErrorKind kind);

class CaldavError : public std::runtime_error {
 public:
  // detail names the request and what the server or network said; status is
  // the HTTP status where there was one, else 0.
  CaldavError(ErrorKind kind, const std::string& detail, int status = 0);

  ErrorKind Kind() const { return kind_; }
  int Status() const { return status_; }

 private:
  ErrorKind kind_;
  int status_;
};

// The error for a failing HTTP status: 401 and 412 have kinds of their own.
CaldavError StatusError(int status, const std::string& detail);

}  // namespace caldav
