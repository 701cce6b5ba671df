// The record set: a query over one table read in full into memory, the
// current row copied into the derived class's bound fields, and writes by
// the table's primary key through statements prepared once per set.
#include <algorithm>
#include <map>
#include <string>

#include "platform/odbc/odbc_call.h"
#include "platform/odbc/record_set.h"
#include "platform/odbc/row_reader.h"

namespace platform::odbc {

using detail::Check;

namespace {

struct Column {
  std::string name;
  std::string* text = nullptr;  // exactly one of text and number is set
  std::int32_t* number = nullptr;
  SQLULEN maxLength = 0;
  std::size_t slot = 0;  // index into Row::texts or Row::numbers
};

struct Row {
  std::int64_t key = 0;
  std::vector<std::string> texts;
  std::vector<std::int32_t> numbers;
  bool deleted = false;
};

// A statement prepared once and executed many times. Parameters point
// straight at the bound fields; a field is bound again only when its
// buffer moved (a std::string that grew) or outgrew the bound size, so a
// row costs the driver little more than SQLExecute.
struct PreparedWrite {
  struct Slot {
    const void* buffer = nullptr;
    SQLULEN size = 0;
    SQLLEN indicator = 0;
  };
  detail::StmtHandle stmt;
  std::vector<Slot> slots;
  bool keyBound = false;
  // Values of a statement that writes many rows, one per parameter.
  std::vector<std::string> texts;
  std::vector<std::int32_t> numbers;
};

enum class EditMode { kNone, kAdd, kEdit };

}  // namespace

struct RecordSet::Impl {
  std::string table;
  std::string keyColumn;
  std::vector<Column> columns;
  std::size_t textCount = 0;
  std::size_t numberCount = 0;

  // The connection is declared before the statements so that they are
  // freed first. A set over another set's connection owns none.
  RecordSet* connectionOf = nullptr;
  std::unique_ptr<Connection> ownConnection;
  Connection* connection = nullptr;
  PreparedWrite insert;
  // Rows kept by QueueAdd, and the INSERT of a full statement's worth of
  // them, prepared once; a shorter last part gets a statement of its own.
  std::vector<Row> queued;
  PreparedWrite batchInsert;
  // One UPDATE per set of changed columns.
  std::map<std::vector<bool>, PreparedWrite> updates;
  PreparedWrite remove;
  std::int64_t keyParameter = 0;

  bool open = false;
  std::vector<Row> rows;
  // -1 before the first row, rows.size() after the last.
  std::ptrdiff_t position = 0;

  EditMode mode = EditMode::kNone;
  // The field values before AddNew, put back by Update and CancelUpdate.
  Row saved;

  // Statements prepared on a connection that is made again.
  void FreeStatements() {
    insert = {};
    batchInsert = {};
    updates.clear();
    remove = {};
  }

  std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(rows.size()); }
  bool OnRow() const { return open && position >= 0 && position < Count(); }

  SQLHDBC Dbc() const { return static_cast<SQLHDBC>(connection->NativeHandle()); }

  void LoadFields(const Row& row) {
    for (const Column& column : columns) {
      if (column.text)
        *column.text = row.texts[column.slot];
      else
        *column.number = row.numbers[column.slot];
    }
  }

  void StoreFields(Row& row) const {
    row.texts.resize(textCount);
    row.numbers.resize(numberCount);
    for (const Column& column : columns) {
      if (column.text)
        row.texts[column.slot] = *column.text;
      else
        row.numbers[column.slot] = *column.number;
    }
  }

  // Moves the fields into row; they are put back from elsewhere after.
  void TakeFields(Row& row) const {
    row.texts.resize(textCount);
    row.numbers.resize(numberCount);
    for (const Column& column : columns) {
      if (column.text)
        row.texts[column.slot] = std::move(*column.text);
      else
        row.numbers[column.slot] = *column.number;
    }
  }

  // Leaves add or edit mode, putting back the fields of the current row
  // (or, without one, what the fields held before AddNew).
  void DropPendingEdit() {
    if (mode == EditMode::kNone) return;
    if (OnRow())
      LoadFields(rows[static_cast<std::size_t>(position)]);
    else if (mode == EditMode::kAdd)
      LoadFields(saved);
    mode = EditMode::kNone;
  }

  // LIMIT and OFFSET are the same on SQLite and PostgreSQL.
  // A forward read goes without the key: it writes nothing back.
  std::string SelectSql(const std::string& filter, const std::string& sort, const RowWindow& window,
                        bool withKey) const {
    std::string names = withKey ? keyColumn : std::string();
    for (const Column& column : columns) names += (names.empty() ? "" : ", ") + column.name;
    std::string sql = "SELECT " + names + " FROM " + table;
    if (!filter.empty()) sql += " WHERE " + filter;
    if (!sort.empty()) sql += " ORDER BY " + sort;
    if (window.limit > 0) sql += " LIMIT " + std::to_string(window.limit) + " OFFSET " + std::to_string(window.offset);
    return sql;
  }

  void Prepare(PreparedWrite& write, const std::string& sql, std::size_t parameterCount) {
    if (write.stmt) return;
    detail::StmtHandle stmt(Dbc());
    Check(SQLPrepare(stmt.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
          SQL_HANDLE_STMT, stmt.get(), "SQLPrepare");
    write.stmt = std::move(stmt);
    write.slots.assign(parameterCount, {});
    write.keyBound = false;
  }

  // INSERT of `rows` rows with a marker for every field.
  std::string InsertSql(std::size_t rowCount) const {
    std::string names, markers;
    for (const Column& column : columns) {
      if (!names.empty()) {
        names += ", ";
        markers += ", ";
      }
      names += column.name;
      markers += "?";
    }
    std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES ";
    for (std::size_t row = 0; row < rowCount; ++row) sql += (row == 0 ? "(" : ", (") + markers + ")";
    return sql;
  }

  void PrepareInsert() { Prepare(insert, InsertSql(1), columns.size()); }

  // Rows per INSERT of kept rows. psqlODBC loses its place in the protocol
  // somewhere above ten thousand markers; a few thousand are safe on every
  // engine and leave little to gain.
  std::size_t RowsPerStatement() const {
    constexpr std::size_t kMarkers = 4000;
    return std::max<std::size_t>(1, kMarkers / columns.size());
  }

  // Writes rows [first, first + count) of `kept` with one statement. The
  // values are copied into buffers of the statement, which keep their place
  // from one execution to the next, so that a parameter is bound again only
  // when its buffer moved: binding costs the driver manager more than the
  // copy.
  void InsertRows(const std::vector<const Row*>& kept, std::size_t first, std::size_t count) {
    PreparedWrite oneOff;
    PreparedWrite& write = count == RowsPerStatement() ? batchInsert : oneOff;
    const std::size_t parameters = count * columns.size();
    Prepare(write, InsertSql(count), parameters);
    write.texts.resize(parameters);
    write.numbers.resize(parameters);
    SQLHSTMT stmt = write.stmt.get();
    std::size_t p = 0;
    for (std::size_t r = 0; r < count; ++r) {
      const Row& row = *kept[first + r];
      for (const Column& column : columns) {
        PreparedWrite::Slot& slot = write.slots[p];
        const auto number = static_cast<SQLUSMALLINT>(p + 1);
        if (column.text) {
          std::string& buffer = write.texts[p];
          buffer = row.texts[column.slot];
          slot.indicator = static_cast<SQLLEN>(buffer.size());
          const SQLULEN size = std::max<SQLULEN>(column.maxLength, buffer.size());
          if (slot.buffer != buffer.data() || slot.size != size) {
            Check(SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0, buffer.data(),
                                   static_cast<SQLLEN>(size), &slot.indicator),
                  SQL_HANDLE_STMT, stmt, "SQLBindParameter");
            slot.buffer = buffer.data();
            slot.size = size;
          }
        } else {
          write.numbers[p] = row.numbers[column.slot];
          if (slot.buffer != &write.numbers[p]) {
            slot.indicator = 0;
            Check(SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &write.numbers[p], 0,
                                   &slot.indicator),
                  SQL_HANDLE_STMT, stmt, "SQLBindParameter");
            slot.buffer = &write.numbers[p];
          }
        }
        ++p;
      }
    }
    Check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "SQLExecute");
  }

  // The columns whose field differs from the row as read.
  std::vector<bool> ChangedColumns(const Row& row) const {
    std::vector<bool> changed(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Column& column = columns[i];
      changed[i] = column.text ? *column.text != row.texts[column.slot] : *column.number != row.numbers[column.slot];
    }
    return changed;
  }

  PreparedWrite& PrepareUpdate(const std::vector<bool>& changed) {
    PreparedWrite& update = updates[changed];
    std::string assignments;
    std::size_t count = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!changed[i]) continue;
      if (!assignments.empty()) assignments += ", ";
      assignments += columns[i].name + " = ?";
      ++count;
    }
    Prepare(update, "UPDATE " + table + " SET " + assignments + " WHERE " + keyColumn + " = ?", count + 1);
    return update;
  }

  void PrepareDelete() { Prepare(remove, "DELETE FROM " + table + " WHERE " + keyColumn + " = ?", 1); }

  // Points parameters 1..n of the statement at the fields, in column order;
  // with `only`, at the fields of those columns.
  void BindFields(PreparedWrite& write, const std::vector<bool>* only = nullptr) {
    SQLHSTMT stmt = write.stmt.get();
    std::size_t parameter = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (only != nullptr && !(*only)[i]) continue;
      const Column& column = columns[i];
      PreparedWrite::Slot& slot = write.slots[parameter];
      auto number = static_cast<SQLUSMALLINT>(++parameter);
      if (column.text) {
        const std::string& text = *column.text;
        slot.indicator = static_cast<SQLLEN>(text.size());
        SQLULEN size = std::max<SQLULEN>(column.maxLength, text.size());
        if (slot.buffer == text.data() && slot.size == size) continue;
        Check(SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0,
                               const_cast<char*>(text.data()), static_cast<SQLLEN>(size), &slot.indicator),
              SQL_HANDLE_STMT, stmt, "SQLBindParameter");
        slot.buffer = text.data();
        slot.size = size;
      } else {
        if (slot.buffer == column.number) continue;
        slot.indicator = 0;
        Check(SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, column.number, 0,
                               &slot.indicator),
              SQL_HANDLE_STMT, stmt, "SQLBindParameter");
        slot.buffer = column.number;
      }
    }
  }

  void BindKey(PreparedWrite& write, SQLUSMALLINT number) {
    if (write.keyBound) return;
    PreparedWrite::Slot& slot = write.slots[number - 1];
    slot.indicator = 0;
    Check(SQLBindParameter(write.stmt.get(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &keyParameter,
                           0, &slot.indicator),
          SQL_HANDLE_STMT, write.stmt.get(), "SQLBindParameter");
    write.keyBound = true;
  }

  // Runs a prepared write. Statements that name a row by its key must
  // change exactly that row; none changed means the row is gone.
  void Execute(PreparedWrite& write, bool byKey) {
    SQLHSTMT stmt = write.stmt.get();
    Check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "SQLExecute");
    if (!byKey) return;
    SQLLEN changed = 0;
    Check(SQLRowCount(stmt, &changed), SQL_HANDLE_STMT, stmt, "SQLRowCount");
    if (changed == 0) throw RowGoneError();
  }

  // Binds the key and every column to the slots of row, or without one
  // every column to the fields.
  void BindReader(RowReader& reader, Row* row) {
    if (row) reader.BindBigInt(&row->key);
    for (const Column& column : columns) {
      const int maxLength = static_cast<int>(column.maxLength);
      if (column.text)
        reader.BindText(row ? &row->texts[column.slot] : column.text, maxLength);
      else
        reader.BindInt(row ? &row->numbers[column.slot] : column.number);
    }
  }

  void RequireRow(const char* operation) const {
    if (!open) detail::ThrowUsage("HY010", std::string(operation) + ": the record set is not open.");
    if (!OnRow()) detail::ThrowUsage("24000", std::string(operation) + ": there is no current row.");
    if (rows[static_cast<std::size_t>(position)].deleted)
      detail::ThrowUsage("HY109", std::string(operation) + ": the current row has been deleted.");
  }
};

RecordSet::RecordSet(std::string connectString, std::string table, std::string keyColumn)
    : connectString_(std::move(connectString)), impl_(std::make_unique<Impl>()) {
  impl_->table = std::move(table);
  impl_->keyColumn = std::move(keyColumn);
}

RecordSet::RecordSet(RecordSet& connectionOf, std::string table, std::string keyColumn)
    : RecordSet(connectionOf.connectString_, std::move(table), std::move(keyColumn)) {
  impl_->connectionOf = &connectionOf;
}

RecordSet::~RecordSet() {
  if (impl_->connection) impl_->connection->RemoveStatementHolder(this);
}

void RecordSet::BindText(std::string column, std::string* field, int maxLength) {
  Column c;
  c.name = std::move(column);
  c.text = field;
  c.maxLength = static_cast<SQLULEN>(std::max(maxLength, 1));
  c.slot = impl_->textCount++;
  impl_->columns.push_back(std::move(c));
}

void RecordSet::BindInt(std::string column, std::int32_t* field) {
  Column c;
  c.name = std::move(column);
  c.number = field;
  c.slot = impl_->numberCount++;
  impl_->columns.push_back(std::move(c));
}

Connection& RecordSet::GetConnection() {
  Impl& d = *impl_;
  if (!d.connection) {
    if (d.connectionOf) {
      d.connection = &d.connectionOf->GetConnection();
    } else {
      d.ownConnection = std::make_unique<Connection>(connectString_);
      d.connection = d.ownConnection.get();
    }
    d.connection->AddStatementHolder(this, [&d] { d.FreeStatements(); });
  }
  d.connection->ReconnectIfLost();
  return *d.connection;
}

void RecordSet::Open() {
  Connection& connection = GetConnection();
  try {
    connection.Watched([this] { OpenOnce(); });
  } catch (const DatabaseError& error) {
    // A read whose session a server restart ended is read again on a new
    // one, unseen; a read inside a transaction goes down with it.
    if (!error.IsConnectionLost() || !connection.ReconnectIfLost()) throw;
    connection.Watched([this] { OpenOnce(); });
  }
}

// Open has connected, or connected again, just before.
void RecordSet::OpenOnce() {
  Impl& d = *impl_;
  Connection& connection = *d.connection;
  d.DropPendingEdit();
  // A failed query leaves the set closed and empty rather than on the rows
  // of the previous one.
  d.rows.clear();
  d.open = false;
  d.position = 0;

  // Each row lands in a scratch row whose slots stay where they are, and
  // is copied from there.
  Row scratch;
  scratch.texts.resize(d.textCount);
  scratch.numbers.resize(d.numberCount);
  RowReader reader(connection, d.SelectSql(m_strFilter, m_strSort, m_window, true), m_parameters);
  d.BindReader(reader, &scratch);
  std::vector<Row> rows;
  while (reader.Next()) rows.push_back(scratch);

  d.rows = std::move(rows);
  d.open = true;
  d.position = 0;
  if (!d.rows.empty()) d.LoadFields(d.rows.front());
}

std::unique_ptr<RowReader> RecordSet::ReadForward() {
  Impl& d = *impl_;
  auto reader = std::make_unique<RowReader>(GetConnection(), d.SelectSql(m_strFilter, m_strSort, m_window, false),
                                            m_parameters);
  d.BindReader(*reader, nullptr);
  return reader;
}

void RecordSet::Requery() { Open(); }

void RecordSet::Close() {
  impl_->DropPendingEdit();
  impl_->rows.clear();
  impl_->open = false;
  impl_->position = 0;
}

bool RecordSet::IsOpen() const { return impl_->open; }

bool RecordSet::IsBOF() const { return !impl_->open || impl_->rows.empty() || impl_->position < 0; }

bool RecordSet::IsEOF() const { return !impl_->open || impl_->rows.empty() || impl_->position >= impl_->Count(); }

bool RecordSet::IsDeleted() const {
  return impl_->OnRow() && impl_->rows[static_cast<std::size_t>(impl_->position)].deleted;
}

void RecordSet::MoveFirst() {
  Impl& d = *impl_;
  if (!d.open) detail::ThrowUsage("HY010", "MoveFirst: the record set is not open.");
  d.mode = EditMode::kNone;
  if (d.rows.empty()) return;
  d.position = 0;
  d.LoadFields(d.rows.front());
}

void RecordSet::MoveLast() {
  Impl& d = *impl_;
  if (!d.open) detail::ThrowUsage("HY010", "MoveLast: the record set is not open.");
  d.mode = EditMode::kNone;
  if (d.rows.empty()) return;
  d.position = d.Count() - 1;
  d.LoadFields(d.rows.back());
}

void RecordSet::MoveNext() {
  Impl& d = *impl_;
  if (!d.open) detail::ThrowUsage("HY010", "MoveNext: the record set is not open.");
  d.mode = EditMode::kNone;
  if (d.rows.empty() || d.position >= d.Count()) return;
  ++d.position;
  if (d.position < d.Count()) d.LoadFields(d.rows[static_cast<std::size_t>(d.position)]);
}

void RecordSet::MovePrev() {
  Impl& d = *impl_;
  if (!d.open) detail::ThrowUsage("HY010", "MovePrev: the record set is not open.");
  d.mode = EditMode::kNone;
  if (d.rows.empty() || d.position < 0) return;
  --d.position;
  if (d.position >= 0) d.LoadFields(d.rows[static_cast<std::size_t>(d.position)]);
}

long RecordSet::GetRecordCount() const { return impl_->open ? static_cast<long>(impl_->rows.size()) : 0; }

void RecordSet::AddNew() {
  Impl& d = *impl_;
  if (!d.open) detail::ThrowUsage("HY010", "AddNew: the record set is not open.");
  // A second AddNew (after a failed Update, say) keeps the first snapshot.
  if (d.mode != EditMode::kAdd) d.StoreFields(d.saved);
  d.mode = EditMode::kAdd;
  for (const Column& column : d.columns) {
    if (column.text)
      column.text->clear();
    else
      *column.number = 0;
  }
}

void RecordSet::Edit() {
  Impl& d = *impl_;
  d.DropPendingEdit();
  d.RequireRow("Edit");
  d.mode = EditMode::kEdit;
}

void RecordSet::Update() {
  GetConnection().Watched([this] { UpdateOnce(); });
}

void RecordSet::UpdateOnce() {
  Impl& d = *impl_;
  switch (d.mode) {
    case EditMode::kNone:
      detail::ThrowUsage("HY010", "Update: neither AddNew nor Edit is pending.");
    case EditMode::kAdd:
      d.PrepareInsert();
      d.BindFields(d.insert);
      d.Execute(d.insert, false);
      d.mode = EditMode::kNone;
      d.LoadFields(d.OnRow() ? d.rows[static_cast<std::size_t>(d.position)] : d.saved);
      return;
    case EditMode::kEdit: {
      d.RequireRow("Update");
      Row& row = d.rows[static_cast<std::size_t>(d.position)];
      // Columns left alone keep what the table holds now, even when another
      // connection changed them after this set read the row.
      const std::vector<bool> changed = d.ChangedColumns(row);
      if (std::find(changed.begin(), changed.end(), true) != changed.end()) {
        PreparedWrite& update = d.PrepareUpdate(changed);
        d.BindFields(update, &changed);
        d.BindKey(update, static_cast<SQLUSMALLINT>(update.slots.size()));
        d.keyParameter = row.key;
        d.Execute(update, true);
      }
      d.StoreFields(row);
      d.mode = EditMode::kNone;
      return;
    }
  }
}

void RecordSet::QueueAdd() {
  Impl& d = *impl_;
  if (d.mode != EditMode::kAdd) detail::ThrowUsage("HY010", "QueueAdd: no AddNew is pending.");
  d.TakeFields(d.queued.emplace_back());
  d.mode = EditMode::kNone;
  d.LoadFields(d.OnRow() ? d.rows[static_cast<std::size_t>(d.position)] : d.saved);
}

std::size_t RecordSet::QueuedCount() const { return impl_->queued.size(); }

void RecordSet::WriteQueued(const std::vector<bool>* keep) {
  Impl& d = *impl_;
  std::vector<Row> queued = std::move(d.queued);
  d.queued.clear();
  std::vector<const Row*> rows;
  rows.reserve(queued.size());
  for (std::size_t i = 0; i < queued.size(); ++i) {
    if (keep == nullptr || (i < keep->size() && (*keep)[i])) rows.push_back(&queued[i]);
  }
  if (rows.empty()) return;
  GetConnection().Watched([&] {
    const std::size_t perStatement = d.RowsPerStatement();
    for (std::size_t first = 0; first < rows.size(); first += perStatement) {
      d.InsertRows(rows, first, std::min(perStatement, rows.size() - first));
    }
  });
}

void RecordSet::AcceptFieldsAsStored() {
  Impl& d = *impl_;
  if (d.OnRow()) d.StoreFields(d.rows[static_cast<std::size_t>(d.position)]);
}

void RecordSet::CancelUpdate() { impl_->DropPendingEdit(); }

void RecordSet::Delete() {
  Impl& d = *impl_;
  d.DropPendingEdit();
  d.RequireRow("Delete");
  Row& row = d.rows[static_cast<std::size_t>(d.position)];
  GetConnection().Watched([&] {
    d.PrepareDelete();
    d.BindKey(d.remove, 1);
    d.keyParameter = row.key;
    d.Execute(d.remove, true);
  });
  row.deleted = true;
}

void RecordSet::BeginTrans() { GetConnection().BeginTrans(); }

void RecordSet::CommitTrans() { GetConnection().CommitTrans(); }

void RecordSet::Rollback() {
  impl_->DropPendingEdit();
  impl_->queued.clear();
  GetConnection().Rollback();
}

}  // namespace platform::odbc
