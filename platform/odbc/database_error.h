// The one exception for every failing ODBC call.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::odbc {

// Why a connection to a database server failed, in the terms a user can act
// on; None for every other error, and for an SQLite file that cannot be read.
enum class ConnectFault {
  None,
  ServerUnreachable,  // nothing answered at the address, or not in time
  NoSuchDatabase,     // the server answered but has no database of that name
  LoginRefused,       // the server does not know the user or took no password
};

class DatabaseError : public std::runtime_error {
 public:
  // state is the normalised five-character SQL state: constraint violations
  // become "23000" and rejected syntax "37000", whatever the driver said.
  DatabaseError(std::string state, int native, std::string origin, std::string message);

  const std::string& State() const { return state_; }
  int Native() const { return native_; }
  // "State:XXXXX,Native:N,Origin:[...]": the state stands in characters 7 to 11.
  std::string StateText() const;
  // The driver's own message, as shown after "SQL error: ".
  const std::string& Message() const { return message_; }
  // True when the statement gave up waiting for a lock another connection
  // holds: the SQLite driver's busy and locked results, PostgreSQL's
  // lock_not_available.
  bool IsLockTimeout() const;
  // True for RowGoneError: a row this connection read was changed or
  // deleted by another one before this one wrote it.
  bool IsRowGone() const;
  ConnectFault GetConnectFault() const;
  // True when the connection was gone after the failure: a server that
  // restarted or ended the session. Drivers report it in words and states
  // of their own; the connection that ran the statement marks it.
  bool IsConnectionLost() const { return connectionLost_; }
  void MarkConnectionLost() { connectionLost_ = true; }

 private:
  std::string state_;
  int native_;
  std::string origin_;
  std::string message_;
  bool connectionLost_ = false;
};

// What a write by key meets when its row is gone: another connection
// deleted it after this one read it.
DatabaseError RowGoneError();

// The state callers see for a driver's state, native code and message
// origin: class 23 and the SQLite driver's HY000 with native code 19 give
// "23000"; class 42 or 37 and SQLite's HY000 with native code 1 give "37000";
// every other state is returned unchanged.
std::string NormaliseState(const std::string& state, int native, const std::string& origin);

}  // namespace platform::odbc
