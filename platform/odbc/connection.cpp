// One connection to a data source: connect with the driver manager's
// connect string, run statements of their own, and transactions by switching
// autocommit off and ending them with SQLEndTran.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "platform/odbc/odbc_call.h"
#include "platform/odbc/record_set.h"
#include "platform/odbc/row_reader.h"

namespace platform::odbc {

namespace detail {

void BindParameters(SQLHSTMT stmt, const std::vector<Parameter>& parameters, std::vector<SQLLEN>& indicators) {
  indicators.assign(parameters.size(), 0);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc;
    if (const auto* value = std::get_if<std::int32_t>(&parameters[i])) {
      rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                            const_cast<std::int32_t*>(value), 0, &indicators[i]);
    } else {
      const std::string& text = std::get<std::string>(parameters[i]);
      indicators[i] = static_cast<SQLLEN>(text.size());
      SQLULEN size = std::max<SQLULEN>(text.size(), 1);
      rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0,
                            const_cast<char*>(text.data()), static_cast<SQLLEN>(size), &indicators[i]);
    }
    Check(rc, SQL_HANDLE_STMT, stmt, "SQLBindParameter");
  }
}

bool ReadText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& text) {
  text.clear();
  std::array<char, 1024> buffer;
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(stmt, column, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
    if (rc == SQL_NO_DATA) return true;  // the previous piece was the last
    if (!SQL_SUCCEEDED(rc)) throw ErrorFromHandle(SQL_HANDLE_STMT, stmt, rc, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return false;
    if (indicator != SQL_NO_TOTAL && indicator < static_cast<SQLLEN>(buffer.size())) {
      text.append(buffer.data(), static_cast<std::size_t>(indicator));
      return true;
    }
    // Truncated: the buffer holds a full piece and its terminator.
    text.append(buffer.data(), buffer.size() - 1);
  }
}

}  // namespace detail

using detail::Check;

struct Connection::Impl {
  // Declared in this order so that the connection goes before its
  // environment.
  detail::EnvHandle env;
  detail::DbcHandle dbc;
  std::string connectString;
  bool connected = false;
  bool inTransaction = false;
  std::optional<bool> keepsTransactionAfterError;
  std::vector<RowReader*> readers;
  std::vector<std::pair<const void*, std::function<void()>>> statementHolders;

  void Connect() {
    std::array<SQLCHAR, 1024> completed{};
    SQLSMALLINT completedLength = 0;
    Check(SQLDriverConnect(dbc.get(), nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectString.c_str())),
                           SQL_NTS, completed.data(), static_cast<SQLSMALLINT>(completed.size()), &completedLength,
                           SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, dbc.get(), "SQLDriverConnect");
    connected = true;
  }

  // What the driver knows of the session since its last statement; a
  // driver that cannot tell has a live one.
  bool Dead() const {
    if (!connected) return true;
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(dbc.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return SQL_SUCCEEDED(rc) && dead == SQL_CD_TRUE;
  }

  ~Impl() {
    if (!connected) return;
    // Disconnecting inside a transaction fails; what was not committed is
    // given up, as a crash would.
    if (inTransaction) SQLEndTran(SQL_HANDLE_DBC, dbc.get(), SQL_ROLLBACK);
    SQLDisconnect(dbc.get());
  }

  void SetAutocommit(bool on) {
    Check(SQLSetConnectAttr(dbc.get(), SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                            SQL_IS_UINTEGER),
          SQL_HANDLE_DBC, dbc.get(), "SQLSetConnectAttr");
  }

  void EndTransaction(SQLSMALLINT completion) {
    if (!inTransaction) detail::ThrowUsage("HY010", "No transaction is in progress.");
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc.get(), completion);
    if (!SQL_SUCCEEDED(rc)) {
      DatabaseError error = detail::ErrorFromHandle(SQL_HANDLE_DBC, dbc.get(), rc, "SQLEndTran");
      // A failed commit leaves the transaction open so that the caller can
      // roll back; a failed rollback has nothing left to offer.
      if (completion == SQL_ROLLBACK) {
        inTransaction = false;
        SQLSetConnectAttr(dbc.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                          SQL_IS_UINTEGER);
      }
      throw error;
    }
    inTransaction = false;
    SetAutocommit(true);
  }

  detail::StmtHandle Run(const std::string& sql, const std::vector<Parameter>& parameters,
                         std::vector<SQLLEN>& indicators) {
    detail::StmtHandle stmt(dbc.get());
    detail::BindParameters(stmt.get(), parameters, indicators);
    Check(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
          SQL_HANDLE_STMT, stmt.get(), "SQLExecDirect");
    return stmt;
  }
};

Connection::Connection(const std::string& connectString) : impl_(std::make_unique<Impl>()) {
  impl_->env = detail::EnvHandle(SQL_NULL_HANDLE);
  Check(SQLSetEnvAttr(impl_->env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        SQL_HANDLE_ENV, impl_->env.get(), "SQLSetEnvAttr");
  impl_->dbc = detail::DbcHandle(impl_->env.get());
  impl_->connectString = connectString;
  impl_->Connect();
}

Connection::~Connection() = default;

bool Connection::ReconnectIfLost() {
  Impl& d = *impl_;
  if (d.inTransaction || !d.Dead()) return false;
  LetReadersFinish();
  // The driver frees a connection's statements as it disconnects; their
  // holders free them first, so that no handle outlives its statement.
  for (const auto& holder : d.statementHolders) holder.second();
  if (d.connected) {
    d.connected = false;
    SQLDisconnect(d.dbc.get());
  }
  d.Connect();
  return true;
}

void Connection::AddStatementHolder(const void* holder, std::function<void()> freeStatements) {
  impl_->statementHolders.emplace_back(holder, std::move(freeStatements));
}

void Connection::RemoveStatementHolder(const void* holder) {
  std::erase_if(impl_->statementHolders, [holder](const auto& entry) { return entry.first == holder; });
}

bool Connection::IsLost() const { return impl_->Dead(); }

void Connection::Execute(const std::string& sql, const std::vector<Parameter>& parameters) {
  ReconnectIfLost();
  std::vector<SQLLEN> indicators;
  Watched([&] { impl_->Run(sql, parameters, indicators); });
}

std::vector<std::vector<std::optional<std::string>>> Connection::Query(const std::string& sql,
                                                                       const std::vector<Parameter>& parameters) {
  ReconnectIfLost();
  try {
    return Watched([&] { return QueryOnce(sql, parameters); });
  } catch (const DatabaseError& error) {
    // A read whose session a server restart ended is read again on a new
    // one, unseen; a read inside a transaction goes down with it.
    if (!error.IsConnectionLost() || !ReconnectIfLost()) throw;
    return Watched([&] { return QueryOnce(sql, parameters); });
  }
}

std::vector<std::vector<std::optional<std::string>>> Connection::QueryOnce(const std::string& sql,
                                                                           const std::vector<Parameter>& parameters) {
  std::vector<SQLLEN> indicators;
  detail::StmtHandle stmt = impl_->Run(sql, parameters, indicators);
  SQLSMALLINT columns = 0;
  Check(SQLNumResultCols(stmt.get(), &columns), SQL_HANDLE_STMT, stmt.get(), "SQLNumResultCols");
  std::vector<std::vector<std::optional<std::string>>> rows;
  if (columns <= 0) return rows;
  for (;;) {
    SQLRETURN rc = SQLFetch(stmt.get());
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, stmt.get(), "SQLFetch");
    auto& row = rows.emplace_back();
    row.reserve(static_cast<std::size_t>(columns));
    std::string text;
    for (SQLSMALLINT column = 1; column <= columns; ++column) {
      if (detail::ReadText(stmt.get(), static_cast<SQLUSMALLINT>(column), text))
        row.emplace_back(text);
      else
        row.emplace_back(std::nullopt);
    }
  }
  return rows;
}

void Connection::BeginTrans() {
  if (impl_->inTransaction) detail::ThrowUsage("HY010", "A transaction is already in progress.");
  ReconnectIfLost();
  LetReadersFinish();
  Watched([&] { impl_->SetAutocommit(false); });
  impl_->inTransaction = true;
}

void Connection::CommitTrans() {
  LetReadersFinish();
  Watched([&] { impl_->EndTransaction(SQL_COMMIT); });
}

void Connection::Rollback() {
  LetReadersFinish();
  Watched([&] { impl_->EndTransaction(SQL_ROLLBACK); });
}

void Connection::AddReader(RowReader* reader) { impl_->readers.push_back(reader); }

void Connection::RemoveReader(RowReader* reader) { std::erase(impl_->readers, reader); }

void Connection::LetReadersFinish() {
  // Each reader removes itself.
  while (!impl_->readers.empty()) impl_->readers.back()->TakeRest();
}

bool Connection::InTransaction() const { return impl_->inTransaction; }

bool Connection::HasTable(const std::string& name) {
  ReconnectIfLost();
  detail::StmtHandle stmt(impl_->dbc.get());
  static char kTable[] = "TABLE";
  Check(SQLTables(stmt.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(const_cast<char*>(name.c_str())),
                  SQL_NTS, reinterpret_cast<SQLCHAR*>(kTable), SQL_NTS),
        SQL_HANDLE_STMT, stmt.get(), "SQLTables");
  const SQLRETURN rc = SQLFetch(stmt.get());
  if (rc == SQL_NO_DATA) return false;
  Check(rc, SQL_HANDLE_STMT, stmt.get(), "SQLFetch");
  return true;
}

bool Connection::KeepsTransactionAfterError() {
  if (!impl_->keepsTransactionAfterError) {
    std::array<SQLCHAR, 64> name{};
    SQLSMALLINT length = 0;
    Check(SQLGetInfo(impl_->dbc.get(), SQL_DBMS_NAME, name.data(), static_cast<SQLSMALLINT>(name.size()), &length),
          SQL_HANDLE_DBC, impl_->dbc.get(), "SQLGetInfo");
    const std::string dbms(reinterpret_cast<const char*>(name.data()));
    impl_->keepsTransactionAfterError = dbms.find("SQLite") != std::string::npos;
  }
  return *impl_->keepsTransactionAfterError;
}

void* Connection::NativeHandle() const { return impl_->dbc.get(); }

namespace {

// One name serves: a savepoint of the same name made later hides the
// earlier one until it is released.
constexpr const char* kSavepointName = "tavlo_step";

}  // namespace

StatementStep::StatementStep(Connection& connection) : connection_(connection) {
  if (connection_.KeepsTransactionAfterError()) return;
  connection_.Execute(std::string("SAVEPOINT ") + kSavepointName);
  savepoint_ = true;
}

StatementStep::~StatementStep() {
  if (!savepoint_) return;
  try {
    connection_.Execute(std::string("ROLLBACK TO SAVEPOINT ") + kSavepointName);
    connection_.Execute(std::string("RELEASE SAVEPOINT ") + kSavepointName);
  } catch (const DatabaseError&) {
    // The transaction can then only be rolled back, which its owner does
    // when its next statement fails.
  }
}

void StatementStep::Done() {
  if (!savepoint_) return;
  connection_.Execute(std::string("RELEASE SAVEPOINT ") + kSavepointName);
  savepoint_ = false;
}

}  // namespace platform::odbc
