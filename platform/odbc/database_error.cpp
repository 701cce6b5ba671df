// The exception of the database layer and the one routine that builds it
// from a failed call's diagnostics, so that callers can test a single state
// whatever driver is behind the data source.
#include "platform/odbc/database_error.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/odbc/odbc_call.h"

namespace platform::odbc {

DatabaseError::DatabaseError(std::string state, int native, std::string origin, std::string message)
    : std::runtime_error(message + " (State:" + state + ",Native:" + std::to_string(native) + ")"),
      state_(std::move(state)),
      native_(native),
      origin_(std::move(origin)),
      message_(std::move(message)) {}

std::string DatabaseError::StateText() const {
  return "State:" + state_ + ",Native:" + std::to_string(native_) + ",Origin:" + origin_;
}

namespace detail {
namespace {

// The leading bracketed parts of a driver message: "[SQLite]" or
// "[unixODBC][Driver Manager]"; "[ODBC]" when the message has none.
std::string OriginOf(std::string_view message) {
  std::size_t end = 0;
  while (end < message.size() && message[end] == '[') {
    std::size_t close = message.find(']', end);
    if (close == std::string_view::npos) break;
    end = close + 1;
  }
  return end == 0 ? std::string("[ODBC]") : std::string(message.substr(0, end));
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < word.size() && same; ++j)
      same = std::tolower(static_cast<unsigned char>(text[i + j])) ==
             std::tolower(static_cast<unsigned char>(word[j]));
    if (same) return true;
  }
  return false;
}

}  // namespace
}  // namespace detail

// Callers test for two states only, so those two are made the same for
// every driver: class 23 (psqlODBC passes 23505 and friends) and the SQLite
// driver's HY000 with result code SQLITE_CONSTRAINT (19, or an extended code
// whose low byte is 19) become "23000"; class 42 or 37, and SQLITE_ERROR (1,
// which SQLite gives for syntax errors and unknown names) become "37000".
// The native codes are only trusted on the SQLite driver's general-error
// state: other drivers number their native errors differently.
bool DatabaseError::IsLockTimeout() const {
  if (state_ == "55P03") return true;
  // SQLITE_BUSY and SQLITE_LOCKED, or an extended code of either.
  return (state_ == "HY000" || state_ == "S1000") && detail::ContainsNoCase(origin_, "sqlite") &&
         ((native_ & 0xff) == 5 || (native_ & 0xff) == 6);
}

std::string NormaliseState(const std::string& state, int native, const std::string& origin) {
  if (state.size() >= 2) {
    std::string_view cls(state.data(), 2);
    if (cls == "23") return "23000";
    if (cls == "42" || cls == "37") return "37000";
  }
  if ((state == "HY000" || state == "S1000") && detail::ContainsNoCase(origin, "sqlite")) {
    if ((native & 0xff) == 19) return "23000";
    if (native == 1) return "37000";
  }
  return state;
}

namespace {

constexpr const char* kRowGoneMessage = "[ODBC]No rows were affected by the update or delete operation.";

}  // namespace

DatabaseError RowGoneError() { return DatabaseError("HY000", 0, "[ODBC]", kRowGoneMessage); }

bool DatabaseError::IsRowGone() const { return state_ == "HY000" && native_ == 0 && message_ == kRowGoneMessage; }

// psqlODBC reports every failed connection as 08001 with libpq's text,
// which carries the server's own message where the server answered. The
// states are the server's, for a driver that passes them on.
ConnectFault DatabaseError::GetConnectFault() const {
  if (state_ == "3D000") return ConnectFault::NoSuchDatabase;
  if (state_.compare(0, 2, "28") == 0) return ConnectFault::LoginRefused;
  if (state_.compare(0, 2, "08") != 0) return ConnectFault::None;
  const auto says = [this](std::string_view words) { return detail::ContainsNoCase(message_, words); };
  if (says("database \"") && says("does not exist")) return ConnectFault::NoSuchDatabase;
  if ((says("role \"") && says("does not exist")) || says("authentication failed") || says("no password supplied") ||
      says("pg_hba.conf")) {
    return ConnectFault::LoginRefused;
  }
  return ConnectFault::ServerUnreachable;
}

namespace detail {

DatabaseError ErrorFromHandle(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, const char* call) {
  if (handle != SQL_NULL_HANDLE && rc != SQL_INVALID_HANDLE) {
    std::string firstState, firstMessage;
    SQLINTEGER firstNative = 0;
    bool haveFirst = false;
    for (SQLSMALLINT record = 1;; ++record) {
      std::array<SQLCHAR, 6> state{};
      SQLINTEGER native = 0;
      std::string text(1024, '\0');
      SQLSMALLINT length = 0;
      SQLRETURN drc = SQLGetDiagRec(handleType, handle, record, state.data(), &native,
                                    reinterpret_cast<SQLCHAR*>(text.data()),
                                    static_cast<SQLSMALLINT>(text.size()), &length);
      if (drc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        drc = SQLGetDiagRec(handleType, handle, record, state.data(), &native,
                            reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()), &length);
      }
      if (!SQL_SUCCEEDED(drc)) break;
      text.resize(std::min<std::size_t>(static_cast<std::size_t>(length), text.size() - 1));
      std::string stateText(reinterpret_cast<const char*>(state.data()), 5);
      // Warnings (class 01) may precede the error that matters.
      if (!haveFirst) {
        firstState = stateText;
        firstNative = native;
        firstMessage = text;
        haveFirst = true;
      }
      if (stateText.compare(0, 2, "01") != 0) {
        std::string origin = OriginOf(text);
        return DatabaseError(NormaliseState(stateText, native, origin), native, origin, text);
      }
    }
    if (haveFirst) {
      std::string origin = OriginOf(firstMessage);
      return DatabaseError(NormaliseState(firstState, firstNative, origin), firstNative, origin, firstMessage);
    }
  }
  return DatabaseError("HY000", 0, "[ODBC]",
                       std::string(call) + " failed with return code " + std::to_string(rc) + " and no diagnostics");
}

void ThrowUsage(const char* state, const std::string& message) {
  throw DatabaseError(state, 0, "[ODBC]", "[ODBC]" + message);
}

}  // namespace detail
}  // namespace platform::odbc
