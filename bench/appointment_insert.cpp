/*
 * Writes rows of the Appointment table through plain ODBC in two ways. AppointmentInsert prepares
 * a single-row INSERT once and binds every parameter to buffers it owns; each Add copies one row
 * into those buffers and executes. AppointmentBatchInsert prepares an INSERT of rowsPerStatement
 * value groups once and, for each chunk of rows, binds the parameters straight to the rows'
 * strings and to integer arrays it refills. A shorter last chunk gets a statement of its own,
 * prepared and freed on that call. Both use the column tables below, and CheckRc turns any failed
 * ODBC call into std::runtime_error.
 */
#include "bench/appointment_insert.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/odbc/record_set.h"

namespace {

// One entry per column of kInsert and per marker in kMarkers; the tables and loops below are all
// indexed by this zero-based column.
constexpr int kColumns = 21;
// True binds the column as character data and false as a 32-bit integer. The order must match
// kInsert's column list and the field order in both Add and Execute.
constexpr bool kIsText[kColumns] = {false, false, false, true,  true,  true,  true,  true,  true,  true, false,
                                    true,  false, true,  true,  true,  true,  false, false, false, false};
// Index of the Text column, the only one bound with kLongText.
constexpr int kTextColumn = 8;
// Column sizes declared to the driver; single-row buffers hold one more byte, so the Text buffer
// is 65501 bytes and the others 256.
constexpr SQLULEN kShortText = 255;
constexpr SQLULEN kLongText = 65500;

// Ends at VALUES so that either one marker group or several comma-joined groups can follow.
constexpr const char* kInsert =
    "INSERT INTO Appointment (Year, Month, Day, Subject, \"USA Time\", Categories, Occurrence, "
    "\"Creation Timestamp\", Text, \"Euro Time\", Reminder, Date, Find, ReminderString, HolidaysFile, "
    "Column3, Column4, Column5, Column6, Column7, Column8) VALUES ";
constexpr const char* kMarkers = "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// SQL_SUCCEEDED accepts SQL_SUCCESS and SQL_SUCCESS_WITH_INFO; anything else throws, and the
// message names only the call given in what.
void CheckRc(SQLRETURN rc, const char* what) {
  if (!SQL_SUCCEEDED(rc)) throw std::runtime_error(std::string("ODBC call failed: ") + what);
}

}  // namespace

// SQLBindParameter keeps the addresses of these buffers until the handle is freed, so the struct
// lives on the heap behind statement_ and its buffers are never resized after binding.
struct AppointmentInsert::Statement {
  SQLHSTMT stmt = nullptr;
  // Values of the integer columns; the slots at text columns are never read.
  SQLINTEGER ints[kColumns] = {};
  // One buffer per column, sized in the constructor for text columns and left empty for integer
  // ones.
  std::vector<std::vector<char>> texts = std::vector<std::vector<char>>(kColumns);
  // Byte counts of the text values, set by SetText. Integer columns keep 0, which is not
  // SQL_NULL_DATA, so they are sent as values; unset text columns send empty strings.
  SQLLEN lengths[kColumns] = {};

  // Cuts the value to the bound size without a warning: a 300-byte subject is sent as its first
  // 255 bytes. No terminator is written because the length goes in lengths. Only text columns,
  // whose buffers are non-empty, are passed here.
  void SetText(int column, const std::string& value) {
    std::vector<char>& buffer = texts[column];
    const std::size_t length = std::min(value.size(), buffer.size() - 1);
    std::copy_n(value.begin(), length, buffer.begin());
    lengths[column] = static_cast<SQLLEN>(length);
  }
};

AppointmentInsert::AppointmentInsert(platform::odbc::Connection& connection)
    : statement_(std::make_unique<Statement>()) {
  Statement& s = *statement_;
  // The statement is allocated on the connection's own handle, so it runs inside whatever
  // transaction the caller opened on that connection.
  CheckRc(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection.NativeHandle()), &s.stmt), "alloc");
  const std::string sql = std::string(kInsert) + kMarkers;
  // SQLPrepare takes a non-const pointer; SQL_NTS tells the driver that the text ends at its
  // terminator.
  CheckRc(SQLPrepare(s.stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS), "prepare");
  for (int c = 0; c < kColumns; ++c) {
    // ODBC numbers parameters from 1.
    const auto parameter = static_cast<SQLUSMALLINT>(c + 1);
    if (kIsText[c]) {
      const SQLULEN size = c == kTextColumn ? kLongText : kShortText;
      // One byte past the declared size.
      s.texts[c].resize(size + 1);
      CheckRc(SQLBindParameter(s.stmt, parameter, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0,
                               s.texts[c].data(), 0, &s.lengths[c]),
              "bind text");
    } else {
      // Column size and digits are ignored for SQL_INTEGER, hence 0.
      CheckRc(SQLBindParameter(s.stmt, parameter, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &s.ints[c], 0,
                               &s.lengths[c]),
              "bind integer");
    }
  }
}

// statement_ is non-null here because the constructor finished.
AppointmentInsert::~AppointmentInsert() { SQLFreeHandle(SQL_HANDLE_STMT, statement_->stmt); }

// Only the buffers change here, since the binding was done once. Columns 15 to 20 are never
// written and keep their empty text or zero.
void AppointmentInsert::Add(const AppointmentRow& row) {
  Statement& s = *statement_;
  s.ints[0] = row.year;
  s.ints[1] = row.month;
  s.ints[2] = row.day;
  s.SetText(3, row.subject);
  s.SetText(4, row.usaTime);
  s.SetText(5, row.categories);
  s.SetText(6, row.occurrence);
  s.SetText(7, row.stamp);
  s.SetText(kTextColumn, row.text);
  s.SetText(9, row.euroTime);
  s.ints[10] = row.reminder;
  s.SetText(11, row.date);
  s.ints[12] = row.find;
  s.SetText(13, row.reminderString);
  s.SetText(14, row.holidaysFile);
  // The driver reads the bound buffers at this point, so the row's values are already copied.
  CheckRc(SQLExecute(s.stmt), "execute");
}

// Holds the connection handle, the prepared full-batch statement and the per-parameter arrays that
// Execute refills for every batch.
struct AppointmentBatchInsert::Statements {
  SQLHDBC dbc = nullptr;
  std::size_t rowsPerStatement = 0;
  SQLHSTMT full = nullptr;
  // Both arrays have one slot per parameter of the batch, at r * kColumns + c, and are bound by
  // address.
  std::vector<SQLLEN> lengths;
  std::vector<SQLINTEGER> ints;
  // Bound for the reserved text columns 15 and 16, giving each a length of 0.
  const std::string empty;

  // The caller owns and frees the returned handle. For rows = 3 the SQL ends in three marker
  // groups joined by commas, 63 parameters in all; for 190 rows there are 3990.
  SQLHSTMT Prepare(std::size_t rows) const {
    SQLHSTMT stmt = nullptr;
    CheckRc(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), "alloc");
    std::string sql = kInsert;
    for (std::size_t r = 0; r < rows; ++r) sql += (r == 0 ? "" : ",") + std::string(kMarkers);
    CheckRc(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), "prepare");
    return stmt;
  }

  void Execute(SQLHSTMT stmt, const AppointmentRow* rows, std::size_t count) {
    // Resized before any binding so that the addresses bound below stay valid until SQLExecute.
    lengths.assign(count * kColumns, 0);
    ints.assign(count * kColumns, 0);
    for (std::size_t r = 0; r < count; ++r) {
      const AppointmentRow& row = rows[r];
      // Maps each column to the row's string, null at integer columns; the null positions must
      // line up with the false entries of kIsText.
      const std::string* texts[kColumns] = {nullptr,       nullptr,       nullptr,         &row.subject,
                                            &row.usaTime,  &row.categories, &row.occurrence, &row.stamp,
                                            &row.text,     &row.euroTime, nullptr,         &row.date,
                                            nullptr,       &row.reminderString, &row.holidaysFile, &empty,
                                            &empty,        nullptr,       nullptr,         nullptr,
                                            nullptr};
      // Integer values per column, 0 at text positions and at the reserved columns 17 to 20.
      const int numbers[kColumns] = {row.year, row.month, row.day, 0, 0, 0, 0, 0, 0, 0, row.reminder,
                                     0,        row.find,  0,       0, 0, 0, 0, 0, 0, 0};
      for (int c = 0; c < kColumns; ++c) {
        // Column 0 of row 2 gives p = 42, which becomes parameter 43.
        const std::size_t p = r * kColumns + static_cast<std::size_t>(c);
        const auto parameter = static_cast<SQLUSMALLINT>(p + 1);
        if (kIsText[c]) {
          const std::string& text = *texts[c];
          lengths[p] = static_cast<SQLLEN>(text.size());
          // Unlike SetText, nothing is cut: a 300-byte subject is bound with size 300, and a
          // shorter one with the column's size.
          const SQLULEN size = std::max<SQLULEN>(c == kTextColumn ? kLongText : kShortText, text.size());
          // The row's own string is bound, so the rows must stay alive and unchanged until
          // SQLExecute returns.
          CheckRc(SQLBindParameter(stmt, parameter, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0,
                                   const_cast<char*>(text.data()), static_cast<SQLLEN>(size), &lengths[p]),
                  "bind text");
        } else {
          ints[p] = numbers[c];
          CheckRc(SQLBindParameter(stmt, parameter, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &ints[p], 0,
                                   &lengths[p]),
                  "bind integer");
        }
      }
    }
    CheckRc(SQLExecute(stmt), "execute");
  }
};

AppointmentBatchInsert::AppointmentBatchInsert(platform::odbc::Connection& connection, std::size_t rowsPerStatement)
    : statements_(std::make_unique<Statements>()) {
  statements_->dbc = static_cast<SQLHDBC>(connection.NativeHandle());
  // A 0 is raised to 1 so that the loop in Add always advances.
  statements_->rowsPerStatement = std::max<std::size_t>(rowsPerStatement, 1);
  statements_->full = statements_->Prepare(statements_->rowsPerStatement);
}

// Tail statements are freed in Add, so only the full one is left here.
AppointmentBatchInsert::~AppointmentBatchInsert() { SQLFreeHandle(SQL_HANDLE_STMT, statements_->full); }

// With 100000 rows and 190 per statement this gives 526 full executions of 99940 rows, then a tail
// of 60 rows on a freshly prepared statement. An empty vector executes nothing.
void AppointmentBatchInsert::Add(const std::vector<AppointmentRow>& rows) {
  Statements& s = *statements_;
  for (std::size_t first = 0; first < rows.size(); first += s.rowsPerStatement) {
    const std::size_t count = std::min(s.rowsPerStatement, rows.size() - first);
    if (count == s.rowsPerStatement) {
      s.Execute(s.full, &rows[first], count);
      continue;
    }
    SQLHSTMT tail = s.Prepare(count);
    try {
      s.Execute(tail, &rows[first], count);
    } catch (...) {
      SQLFreeHandle(SQL_HANDLE_STMT, tail);
      throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, tail);
  }
}
