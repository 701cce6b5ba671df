#include "calendar/caldav/caldav_error.h"

namespace caldav {

std::string KindText(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::WrongPassword:
      return "The server did not accept the user name or password.";
    case ErrorKind::Unreachable:
      return "The server could not be reached.";
    case ErrorKind::TimedOut:
      return "The server did not answer in time.";
    case ErrorKind::CertificateRefused:
      return "The server's certificate was refused.";
    case ErrorKind::InsecureRefused:
      return "The address uses plain HTTP, which is only used for this computer or when you confirm it.";
    case ErrorKind::NotCaldav:
      return "The address is not that of a CalDAV server.";
    case ErrorKind::PreconditionFailed:
      return "The event was changed on the server in the meantime.";
    case ErrorKind::SyncTokenInvalid:
      return "The server no longer knows the last synchronization.";
    case ErrorKind::Cancelled:
      return "The synchronization was cancelled.";
    case ErrorKind::HttpStatus:
      break;
  }
  return "The server answered with an error.";
}

CaldavError::CaldavError(ErrorKind kind, const std::string& detail, int status)
    : std::runtime_error(KindText(kind) + " (" + detail + ")"), kind_(kind), status_(status) {}

CaldavError StatusError(int status, const std::string& detail) {
  const std::string text = "HTTP " + std::to_string(status) + ", " + detail;
  switch (status) {
    case 401:
      return CaldavError(ErrorKind::WrongPassword, text, status);
    case 412:
      return CaldavError(ErrorKind::PreconditionFailed, text, status);
    default:
      return CaldavError(ErrorKind::HttpStatus, text, status);
  }
}

}  // namespace caldav
