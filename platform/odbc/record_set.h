// A record set over one table: the current row as typed fields bound by the
// derived class, a filter and a sort as text with bound parameters, moves,
// add/edit/update/delete keyed by the table's primary key, and transactions
// on the set's own connection. The result of a query, or of the window of it
// asked for, is read in full when it runs, so moves never touch the database
// and record count is exact.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/odbc/database_error.h"

namespace platform::odbc {

class Connection;
class RowReader;

// A value handed to the data source as a bound parameter.
using Parameter = std::variant<std::int32_t, std::string>;

// A run of a query's sorted rows: from the 0-based offset on, at most limit
// of them; a limit of 0 takes the whole result. Windows of one query tile it
// only when the sort orders every row: name a key last.
struct RowWindow {
  long offset = 0;
  long limit = 0;

  bool operator==(const RowWindow&) const = default;
};

class RecordSet {
 public:
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;
  virtual ~RecordSet();

  // WHERE condition and ORDER BY list of the next Open or Requery. The
  // filter may hold "?" markers, filled in order from the parameters.
  std::string m_strFilter;
  std::string m_strSort;
  std::vector<Parameter> m_parameters;
  // The rows of the next Open or Requery.
  RowWindow m_window;

  const std::string& ConnectString() const { return connectString_; }

  // Connects on first use. Throws DatabaseError; a failed query leaves the
  // set closed and empty.
  void Open();
  void Requery();
  void Close();
  bool IsOpen() const;

  // Moving past either end sets BOF or EOF and leaves the fields as they
  // were; an empty result is both. A deleted row stays in the result (and
  // in the record count) with IsDeleted true while it is the current row.
  bool IsBOF() const;
  bool IsEOF() const;
  bool IsDeleted() const;
  void MoveFirst();
  void MoveNext();
  void MovePrev();
  void MoveLast();
  long GetRecordCount() const;

  // AddNew resets the fields to "" and 0; Edit keeps them. Update writes the
  // row (INSERT or UPDATE by primary key) and leaves the set on the row it
  // was on before; an added row joins the result only at the next Requery.
  // An edited row's UPDATE sets only the columns whose fields changed, so
  // that indexes over the others are left alone and a change another
  // connection made to them stays; with none changed nothing is written.
  void AddNew();
  void Edit();
  void Update();
  void CancelUpdate();
  void Delete();

  // Keeps the row that AddNew started instead of writing it, and leaves the
  // set as Update does. Kept rows go in by WriteQueued, many to one INSERT:
  // a row then costs the driver a share of one statement instead of a
  // statement of its own (the SQLite driver compiles every statement it
  // runs afresh; a server answers each one).
  void QueueAdd();
  std::size_t QueuedCount() const;
  // Writes the kept rows in the order they were kept, only those whose flag
  // in keep is set when keep is given, and forgets every kept row, also when
  // the write fails. Throws DatabaseError.
  void WriteQueued(const std::vector<bool>* keep = nullptr);

  // A transaction on this set's connection; Rollback also drops a pending
  // AddNew or Edit and the kept rows. Rows read before the rollback keep what was written to
  // them: requery to see the table as it is. Destroying the set inside a
  // transaction rolls it back.
  void BeginTrans();
  void CommitTrans();
  void Rollback();

  // The set's own connection, for statements that are not a query of the
  // set (opens the connection when needed).
  Connection& GetConnection();

  // The query of the filter, sort, parameters and window, read forward
  // into the fields by a RowReader of its own over the set's connection:
  // for a job that walks more rows than it should hold. The set neither
  // moves nor opens; the reader must not outlive it.
  std::unique_ptr<RowReader> ReadForward();

 protected:
  RecordSet(std::string connectString, std::string table, std::string keyColumn);
  // A cursor of its own over another set's connection, which must outlive
  // it: its queries never move the other set, while its writes share the
  // other set's transactions.
  RecordSet(RecordSet& connectionOf, std::string table, std::string keyColumn);

  // Called by the derived class's constructor, in column order. The column
  // name is written as it stands into SQL ("[Euro Time]", "Year").
  void BindText(std::string column, std::string* field, int maxLength);
  void BindInt(std::string column, std::int32_t* field);

  // Takes the fields as the current row's stored values, for a change that
  // another statement wrote; nothing without a current row.
  void AcceptFieldsAsStored();

 private:
  void OpenOnce();
  void UpdateOnce();

  struct Impl;
  std::string connectString_;
  std::unique_ptr<Impl> impl_;
};

// One connection to a data source, for statements of their own.
class Connection {
 public:
  explicit Connection(const std::string& connectString);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Execute(const std::string& sql, const std::vector<Parameter>& parameters = {});
  // Every row of a query that only reads, each column as text (nullopt for
  // NULL). Outside a transaction, a query whose session the server ended
  // runs once more on a new connection.
  std::vector<std::vector<std::optional<std::string>>> Query(const std::string& sql,
                                                             const std::vector<Parameter>& parameters = {});
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  bool InTransaction() const;
  // Whether the database holds a table of exactly that name (no pattern
  // characters), asked of the catalog: no statement fails when it does not.
  bool HasTable(const std::string& name);
  // True when a statement that fails inside a transaction is undone alone
  // and the transaction goes on (SQLite); false when the server refuses
  // the rest of the transaction (PostgreSQL) or the engine is unknown.
  bool KeepsTransactionAfterError();

  // The raw handle, for code that drives ODBC itself (benchmarks): the
  // connection's SQLHDBC.
  void* NativeHandle() const;

  // A server that restarts ends every session; the driver then knows the
  // connection is gone. Outside a transaction this connects again, on the
  // same handle, and returns true; inside one the transaction is lost
  // and the owner's rollback ends it first. Every statement and query does
  // this before it runs. Throws DatabaseError when the server cannot be
  // reached; the next call tries again.
  bool ReconnectIfLost();
  // Holders of statements prepared on the connection: each frees them when
  // the connection is made again.
  void AddStatementHolder(const void* holder, std::function<void()> freeStatements);
  void RemoveStatementHolder(const void* holder);

 private:
  friend class RecordSet;
  // Runs one step on the connection; a failure after which the driver
  // knows the session is gone is marked so.
  template <typename Step>
  decltype(auto) Watched(Step&& step) {
    try {
      return step();
    } catch (DatabaseError& error) {
      if (IsLost()) error.MarkConnectionLost();
      throw;
    }
  }
  bool IsLost() const;
  std::vector<std::vector<std::optional<std::string>>> QueryOnce(const std::string& sql,
                                                                 const std::vector<Parameter>& parameters);
  friend class RowReader;
  // Readers still stepping through a result. The SQLite driver ends such a
  // statement when a transaction begins or ends on its connection, so each
  // reader takes the rest of its rows before that.
  void AddReader(RowReader* reader);
  void RemoveReader(RowReader* reader);
  void LetReadersFinish();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One statement of a transaction that may fail without ending the
// transaction: a failed statement is undone alone and the transaction goes
// on. PostgreSQL refuses every later statement of a transaction in which
// one failed, so there the step is a savepoint, gone back to on
// destruction unless Done ran. SQLite undoes a failed statement alone
// anyway, and two more statements per row would cost an import there about
// two thirds of its speed, so there the step costs nothing. Only a failed
// statement is undone on every engine: hold one statement in a step.
class StatementStep final {
 public:
  explicit StatementStep(Connection& connection);  // throws DatabaseError
  ~StatementStep();
  StatementStep(const StatementStep&) = delete;
  StatementStep& operator=(const StatementStep&) = delete;

  // The statement succeeded: it stays part of the transaction.
  void Done();

 private:
  Connection& connection_;
  bool savepoint_ = false;
};

}  // namespace platform::odbc
