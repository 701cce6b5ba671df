#include "bench/appointment_insert.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/odbc/record_set.h"

namespace {

constexpr int kColumns = 21;
constexpr bool kIsText[kColumns] = {false, false, false, true,  true,  true,  true,  true,  true,  true, false,
                                    true,  false, true,  true,  true,  true,  false, false, false, false};
constexpr int kTextColumn = 8;
constexpr SQLULEN kShortText = 255;
constexpr SQLULEN kLongText = 65500;

void CheckRc(SQLRETURN rc, const char* what) {
  if (!SQL_SUCCEEDED(rc)) throw std::runtime_error(std::string("ODBC call failed: ") + what);
}

}  // namespace

struct AppointmentInsert::Statement {
  SQLHSTMT stmt = nullptr;
  SQLINTEGER ints[kColumns] = {};
  std::vector<std::vector<char>> texts = std::vector<std::vector<char>>(kColumns);
  SQLLEN lengths[kColumns] = {};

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
  CheckRc(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection.NativeHandle()), &s.stmt), "alloc");
  const char* sql =
      "INSERT INTO Appointment (Year, Month, Day, Subject, \"USA Time\", Categories, Occurrence, "
      "\"Creation Timestamp\", Text, \"Euro Time\", Reminder, Date, Find, ReminderString, HolidaysFile, "
      "Column3, Column4, Column5, Column6, Column7, Column8) "
      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  CheckRc(SQLPrepare(s.stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS), "prepare");
  for (int c = 0; c < kColumns; ++c) {
    const auto parameter = static_cast<SQLUSMALLINT>(c + 1);
    if (kIsText[c]) {
      const SQLULEN size = c == kTextColumn ? kLongText : kShortText;
      s.texts[c].resize(size + 1);
      CheckRc(SQLBindParameter(s.stmt, parameter, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, size, 0,
                               s.texts[c].data(), 0, &s.lengths[c]),
              "bind text");
    } else {
      CheckRc(SQLBindParameter(s.stmt, parameter, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &s.ints[c], 0,
                               &s.lengths[c]),
              "bind integer");
    }
  }
}

AppointmentInsert::~AppointmentInsert() { SQLFreeHandle(SQL_HANDLE_STMT, statement_->stmt); }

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
  CheckRc(SQLExecute(s.stmt), "execute");
}
