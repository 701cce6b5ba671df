// The forward reader: the columns bound once to buffers of the reader, one
// SQLFetch a row, and a text longer than its buffer (a long note) read in
// full with SQLGetData. Bound buffers beat SQLGetData into reused strings
// with the SQLite driver: every SQLGetData is a call through the driver
// manager, and a row of twenty columns makes twenty of them.
#include "platform/odbc/row_reader.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/odbc/odbc_call.h"

namespace platform::odbc {

using detail::Check;

namespace {

enum class Kind { kInt, kBigInt, kText };

struct BoundColumn {
  Kind kind;
  void* field;
  std::size_t bufferSize = 0;  // texts only
  std::size_t offset = 0;      // into Impl::texts
};

// Room for the column's longest UTF-8 text and its terminator, but no more
// than a few kilobytes.
std::size_t BufferSize(int maxLength) {
  constexpr std::size_t kMaxBuffer = 4096;
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(maxLength, 1)) * 4, kMaxBuffer - 1) + 1;
}

}  // namespace

struct RowReader::Impl {
  Connection& connection;
  std::string sql;
  std::vector<Parameter> parameters;
  std::vector<SQLLEN> parameterIndicators;
  std::vector<BoundColumn> columns;
  // The fetched row: every number as a 64-bit one, texts side by side.
  std::vector<std::int64_t> numbers;
  std::vector<char> texts;
  std::vector<SQLLEN> indicators;
  detail::StmtHandle stmt;
  bool started = false;
  // Rows taken into memory for a transaction, column by column, and how
  // far Next has handed them over.
  std::vector<std::int64_t> restNumbers;
  std::vector<std::string> restTexts;
  std::size_t restRows = 0;
  std::size_t restNext = 0;
  std::optional<DatabaseError> restFailure;

  Impl(Connection& c, std::string s, std::vector<Parameter> p)
      : connection(c), sql(std::move(s)), parameters(std::move(p)) {}

  void Start() {
    started = true;
    detail::StmtHandle handle(static_cast<SQLHDBC>(connection.NativeHandle()));
    detail::BindParameters(handle.get(), parameters, parameterIndicators);
    Check(SQLExecDirect(handle.get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT,
          handle.get(), "SQLExecDirect");
    std::size_t size = 0;
    for (BoundColumn& column : columns) {
      column.offset = size;
      size += column.bufferSize;
    }
    texts.resize(size);
    numbers.resize(columns.size());
    indicators.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const BoundColumn& column = columns[i];
      const auto number = static_cast<SQLUSMALLINT>(i + 1);
      const SQLRETURN rc =
          column.kind == Kind::kText
              ? SQLBindCol(handle.get(), number, SQL_C_CHAR, &texts[column.offset],
                           static_cast<SQLLEN>(column.bufferSize), &indicators[i])
              : SQLBindCol(handle.get(), number, SQL_C_SBIGINT, &numbers[i], sizeof numbers[i], &indicators[i]);
      Check(rc, SQL_HANDLE_STMT, handle.get(), "SQLBindCol");
    }
    stmt = std::move(handle);
  }

  // False after the last row, the statement then freed.
  bool Fetch() {
    const SQLRETURN rc = SQLFetch(stmt.get());
    if (rc == SQL_NO_DATA) {
      stmt.Reset();
      return false;
    }
    Check(rc, SQL_HANDLE_STMT, stmt.get(), "SQLFetch");
    return true;
  }

  // Column i of the fetched row; NULL reads as 0 and "".
  std::int64_t Number(std::size_t i) const { return indicators[i] == SQL_NULL_DATA ? 0 : numbers[i]; }
  void Text(std::size_t i, std::string& text) const {
    const SQLLEN indicator = indicators[i];
    if (indicator == SQL_NULL_DATA) {
      text.clear();
    } else if (indicator != SQL_NO_TOTAL && indicator < static_cast<SQLLEN>(columns[i].bufferSize)) {
      text.assign(&texts[columns[i].offset], static_cast<std::size_t>(indicator));
    } else {
      detail::ReadText(stmt.get(), static_cast<SQLUSMALLINT>(i + 1), text);
    }
  }

  static void SetNumber(const BoundColumn& column, std::int64_t value) {
    if (column.kind == Kind::kInt)
      *static_cast<std::int32_t*>(column.field) = static_cast<std::int32_t>(value);
    else
      *static_cast<std::int64_t*>(column.field) = value;
  }

  void TakeFetched() {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].kind == Kind::kText)
        Text(i, *static_cast<std::string*>(columns[i].field));
      else
        SetNumber(columns[i], Number(i));
    }
  }

  void KeepFetched() {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].kind == Kind::kText)
        Text(i, restTexts.emplace_back());
      else
        restNumbers.push_back(Number(i));
    }
    ++restRows;
  }

  void TakeKept() {
    const auto textColumns = static_cast<std::size_t>(
        std::count_if(columns.begin(), columns.end(), [](const BoundColumn& c) { return c.kind == Kind::kText; }));
    std::size_t text = restNext * textColumns;
    std::size_t number = restNext * (columns.size() - textColumns);
    for (const BoundColumn& column : columns) {
      if (column.kind == Kind::kText)
        static_cast<std::string*>(column.field)->swap(restTexts[text++]);
      else
        SetNumber(column, restNumbers[number++]);
    }
    ++restNext;
  }
};

RowReader::RowReader(Connection& connection, std::string sql, std::vector<Parameter> parameters)
    : impl_(std::make_unique<Impl>(connection, std::move(sql), std::move(parameters))) {}

RowReader::~RowReader() {
  if (impl_->stmt) impl_->connection.RemoveReader(this);
}

void RowReader::BindInt(std::int32_t* field) { impl_->columns.push_back({Kind::kInt, field}); }

void RowReader::BindBigInt(std::int64_t* field) { impl_->columns.push_back({Kind::kBigInt, field}); }

void RowReader::BindText(std::string* field, int maxLength) {
  impl_->columns.push_back({Kind::kText, field, BufferSize(maxLength)});
}

bool RowReader::Next() {
  Impl& d = *impl_;
  if (!d.started) {
    d.Start();
    d.connection.AddReader(this);
  }
  if (d.stmt) {
    bool fetched = false;
    try {
      fetched = d.Fetch();
    } catch (const DatabaseError&) {
      d.stmt.Reset();
      d.connection.RemoveReader(this);
      throw;
    }
    if (!fetched) {
      d.connection.RemoveReader(this);
      return false;
    }
    d.TakeFetched();
    return true;
  }
  if (d.restNext < d.restRows) {
    d.TakeKept();
    return true;
  }
  if (d.restFailure) {
    const DatabaseError failure = *d.restFailure;
    d.restFailure.reset();
    throw failure;
  }
  return false;
}

void RowReader::TakeRest() noexcept {
  Impl& d = *impl_;
  try {
    while (d.Fetch()) d.KeepFetched();
  } catch (const DatabaseError& error) {
    d.restFailure = error;
    d.stmt.Reset();
  } catch (const std::bad_alloc&) {
    d.restFailure = DatabaseError("HY001", 0, "[ODBC]", "[ODBC]The rest of the rows do not fit in memory.");
    d.stmt.Reset();
  }
  d.connection.RemoveReader(this);
}

}  // namespace platform::odbc
