// Private to platform_odbc: the RAII handles and the one place that checks
// the return code of every ODBC call. Kept out of the public headers so that
// sql.h never reaches the rest of the program.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/odbc/database_error.h"
#include "platform/odbc/record_set.h"

namespace platform::odbc::detail {

// Builds the exception from the handle's first diagnostic record (the
// first that is not a warning, when there are several), normalising the
// state. `call` names the failed function for errors without a record.
DatabaseError ErrorFromHandle(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, const char* call);

// Throws unless rc is SQL_SUCCESS, SQL_SUCCESS_WITH_INFO or (for statements
// that change no row) SQL_NO_DATA.
inline void Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* call) {
  if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA) return;
  throw ErrorFromHandle(handleType, handle, rc, call);
}

// An error raised by this layer itself (misuse of a record set), reported
// with the same exception type and origin "[ODBC]".
[[noreturn]] void ThrowUsage(const char* state, const std::string& message);

// Owns one handle of the given type; freeing never throws.
template <SQLSMALLINT Type>
class Handle final {
 public:
  Handle() = default;
  // Allocates a handle under `parent` (SQL_NULL_HANDLE for an environment).
  explicit Handle(SQLHANDLE parent) {
    SQLRETURN rc = SQLAllocHandle(Type, parent, &handle_);
    if (!SQL_SUCCEEDED(rc)) {
      handle_ = SQL_NULL_HANDLE;
      if (parent != SQL_NULL_HANDLE) throw ErrorFromHandle(ParentType(), parent, rc, "SQLAllocHandle");
      throw ErrorFromHandle(Type, SQL_NULL_HANDLE, rc, "SQLAllocHandle");
    }
  }
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = SQL_NULL_HANDLE; }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.handle_;
      other.handle_ = SQL_NULL_HANDLE;
    }
    return *this;
  }

  SQLHANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }

  void Reset() noexcept {
    if (handle_ != SQL_NULL_HANDLE) {
      SQLFreeHandle(Type, handle_);  // failures of cleanup are swallowed
      handle_ = SQL_NULL_HANDLE;
    }
  }

 private:
  static constexpr SQLSMALLINT ParentType() {
    return Type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
  }
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

using EnvHandle = Handle<SQL_HANDLE_ENV>;
using DbcHandle = Handle<SQL_HANDLE_DBC>;
using StmtHandle = Handle<SQL_HANDLE_STMT>;

// Binds parameter values to the markers of a statement, in order. The
// values and `indicators` (resized here) must outlive the execution.
void BindParameters(SQLHSTMT stmt, const std::vector<Parameter>& parameters, std::vector<SQLLEN>& indicators);

// Reads one column of the current row; false when it is NULL (the text is
// then empty, the number 0). Text of any length is read in pieces.
bool ReadText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& text);

}  // namespace platform::odbc::detail
