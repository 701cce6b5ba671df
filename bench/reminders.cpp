// How long a reminder scan takes on a large calendar: 100,000 events of
// which 10,000 are watched within the next 90 days and 1,000 are due,
// through CReminderScan against the same rows read by one raw prepared
// SELECT and updated by one raw prepared UPDATE in one transaction.
#include <sql.h>
#include <sqlext.h>

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/appointment_insert.h"
#include "calendar/reminders/reminder_check.h"
#include "calendar/reminders/reminder_scan.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/clock/clock.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"

namespace {

constexpr int kRows = 100000;
constexpr int kWatched = 10000;
constexpr int kDue = 1000;
// Thursday 1 January 2026, 10:00; the scan watches up to 1 April.
const platform::DateTime kNow{2026, 1, 1, 10, 0, 0};
constexpr const char* kLastWatched = "2026-04-01";
constexpr const char* kDueList = "30d07d";
constexpr const char* kWaitingList = "07d";

void CheckRc(SQLRETURN rc, const char* what) {
  if (!SQL_SUCCEEDED(rc)) throw std::runtime_error(std::string("ODBC call failed: ") + what);
}

// Row i: watched rows are the first kWatched, spread over the next 90
// days; the due ones are 20 days ahead, the others 30 to 89 days ahead,
// where a "07d" waits without being written. The rest lie in other years.
AppointmentRow Row(int i) {
  AppointmentRow e;
  if (i < kWatched) {
    const int ahead = i < kDue ? 20 : 30 + i % 60;
    const std::tm day = [&] {
      std::tm t{};
      t.tm_year = kNow.year - 1900;
      t.tm_mon = kNow.month - 1;
      t.tm_mday = kNow.day + ahead;
      t.tm_hour = 12;
      std::mktime(&t);
      return t;
    }();
    e.year = day.tm_year + 1900;
    e.month = day.tm_mon + 1;
    e.day = day.tm_mday;
    e.reminder = 1;
    e.reminderString = i < kDue ? kDueList : kWaitingList;
  } else {
    e.year = 2000 + i % 20;
    e.month = 1 + i / 20 % 12;
    e.day = 1 + i / 240 % 28;
  }
  e.subject = platform::text::Format("Event %d", i);
  const int hour = i % 12 + 1;
  e.usaTime = platform::text::Format("%d:%.2d %s", hour, i % 2 * 30, i % 24 < 12 ? "am" : "pm");
  e.euroTime = CCalendarSet::EuroTime(e.usaTime);
  e.date = platform::text::Format("%.4d-%.2d-%.2d", e.year, e.month, e.day);
  e.stamp = platform::text::Format("2025-12-01-10-00-00-%.6d", i);
  e.text = "Notes about the day";
  return e;
}

void FillCalendar() {
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  connection.BeginTrans();
  {
    AppointmentInsert insert(connection);
    for (int i = 0; i < kRows; ++i) insert.Add(Row(i));
  }
  connection.CommitTrans();
}

// Puts the due rows' lists back between runs: they are all the rows of
// their day.
void ResetDueRows(platform::odbc::Connection& connection) {
  const AppointmentRow due = Row(0);
  connection.Execute("UPDATE Appointment SET Reminder = 1, ReminderString = ? WHERE Date = ?",
                     {std::string(kDueList), due.date});
}

class CountingHost final : public CReminderHost {
 public:
  void ShowReminder(const DueReminder&) override { ++shown; }
  void StartReminderTimer(int, int) override { ++timers; }
  void ReportDatabaseError(const platform::odbc::DatabaseError& error) override {
    throw std::runtime_error(error.Message());
  }
  long shown = 0;
  long timers = 0;
};

void BM_ScanCalendarSet(benchmark::State& state) {
  platform::FixedClock clock(kNow);
  platform::ScopedClock scope(clock);
  platform::odbc::Connection reset(CBlackBox().BuiltInConnectString());
  CCalendarSet set;
  CountingHost host;
  CReminderScan scan(set, host);
  for (auto _ : state) {
    scan.ScanReminders();
    state.PauseTiming();
    ResetDueRows(reset);
    state.ResumeTiming();
  }
  if (host.shown != kDue * static_cast<long>(state.iterations())) state.SkipWithError("wrong number of reminders");
  state.counters["rows/s"] = benchmark::Counter(kWatched, benchmark::Counter::kIsIterationInvariantRate);
}

// The columns the record set reads beside the ones the check needs.
constexpr const char* kOtherColumns =
    ", Categories, Occurrence, \"Creation Timestamp\", Text, Reminder, Date, Find, HolidaysFile, Column3, Column4, "
    "Column5, Column6, Column7, Column8";
constexpr int kOtherColumnCount = 14;

// The yardstick: what the scan reads and writes, with nothing between the
// benchmark and ODBC but the same decision per row. fullRow reads every
// column into bound buffers, as many as the record set reads; otherwise
// only the eight the check and the message need.
void RawScan(SQLHDBC dbc, bool fullRow, long& shown) {
  SQLHSTMT select = nullptr;
  SQLHSTMT update = nullptr;
  CheckRc(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &select), "alloc select");
  CheckRc(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &update), "alloc update");
  const std::string query =
      std::string("SELECT AppointmentID, Year, Month, Day, \"Euro Time\", ReminderString, \"USA Time\", Subject") +
      (fullRow ? kOtherColumns : "") +
      " FROM Appointment WHERE Reminder > 0 AND Date <= ? ORDER BY Date ASC, \"Euro Time\" ASC";
  const char* change = "UPDATE Appointment SET Reminder = ?, ReminderString = ? WHERE AppointmentID = ?";
  CheckRc(SQLPrepare(select, reinterpret_cast<SQLCHAR*>(const_cast<char*>(query.c_str())), SQL_NTS),
          "prepare select");
  CheckRc(SQLPrepare(update, reinterpret_cast<SQLCHAR*>(const_cast<char*>(change)), SQL_NTS), "prepare update");

  std::array<char, 11> lastDate{};
  std::copy_n(kLastWatched, 10, lastDate.begin());
  SQLLEN lastDateLength = 10;
  CheckRc(SQLBindParameter(select, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, lastDate.data(), 0,
                           &lastDateLength),
          "bind date");
  SQLBIGINT key = 0;
  SQLINTEGER year = 0, month = 0, day = 0, flag = 0;
  std::array<char, 256> euro{}, list{}, usa{}, subject{}, newList{};
  SQLLEN lengths[8] = {}, newListLength = 0;
  CheckRc(SQLBindCol(select, 1, SQL_C_SBIGINT, &key, 0, &lengths[0]), "col");
  CheckRc(SQLBindCol(select, 2, SQL_C_SLONG, &year, 0, &lengths[1]), "col");
  CheckRc(SQLBindCol(select, 3, SQL_C_SLONG, &month, 0, &lengths[2]), "col");
  CheckRc(SQLBindCol(select, 4, SQL_C_SLONG, &day, 0, &lengths[3]), "col");
  CheckRc(SQLBindCol(select, 5, SQL_C_CHAR, euro.data(), euro.size(), &lengths[4]), "col");
  CheckRc(SQLBindCol(select, 6, SQL_C_CHAR, list.data(), list.size(), &lengths[5]), "col");
  CheckRc(SQLBindCol(select, 7, SQL_C_CHAR, usa.data(), usa.size(), &lengths[6]), "col");
  CheckRc(SQLBindCol(select, 8, SQL_C_CHAR, subject.data(), subject.size(), &lengths[7]), "col");
  std::vector<std::vector<char>> others(kOtherColumnCount, std::vector<char>(256));
  others[3].resize(65501);  // Text
  std::vector<SQLLEN> otherLengths(kOtherColumnCount);
  for (int c = 0; fullRow && c < kOtherColumnCount; ++c) {
    CheckRc(SQLBindCol(select, static_cast<SQLUSMALLINT>(9 + c), SQL_C_CHAR, others[c].data(),
                       static_cast<SQLLEN>(others[c].size()), &otherLengths[c]),
            "col");
  }
  CheckRc(SQLBindParameter(update, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &flag, 0, nullptr), "bind");
  CheckRc(SQLBindParameter(update, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, newList.data(), 0,
                           &newListLength),
          "bind");
  CheckRc(SQLBindParameter(update, 3, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &key, 0, nullptr), "bind");

  // Rows are read in full before any is written, as the record set does.
  struct Pending {
    SQLBIGINT key;
    int flag;
    std::string list;
  };
  std::vector<Pending> writes;
  const platform::Clock& clock = platform::CurrentClock();
  CheckRc(SQLExecute(select), "select");
  for (SQLRETURN rc; (rc = SQLFetch(select)) != SQL_NO_DATA;) {
    CheckRc(rc, "fetch");
    const std::string e(euro.data());
    const platform::DateTime moment{year, month, day, std::atoi(e.substr(0, 2).c_str()),
                                    std::atoi(e.substr(2, 2).c_str()), 0};
    const ReminderDecision d =
        CheckReminder(list.data(), clock.LocalToEpochSeconds(moment) * 1000 - clock.NowEpochMilliseconds());
    shown += d.shows;
    if (d.store) writes.push_back({key, d.store->flag, d.store->list});
  }
  SQLFreeHandle(SQL_HANDLE_STMT, select);
  CheckRc(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0), "begin");
  for (const Pending& w : writes) {
    key = w.key;
    flag = w.flag;
    std::copy(w.list.begin(), w.list.end(), newList.begin());
    newListLength = static_cast<SQLLEN>(w.list.size());
    CheckRc(SQLExecute(update), "update");
  }
  CheckRc(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
  CheckRc(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0), "end");
  SQLFreeHandle(SQL_HANDLE_STMT, update);
}

// Argument 0: only the columns the check needs; 1: every column.
void BM_ScanRawStatements(benchmark::State& state) {
  platform::FixedClock clock(kNow);
  platform::ScopedClock scope(clock);
  platform::odbc::Connection reset(CBlackBox().BuiltInConnectString());
  platform::odbc::Connection connection(CBlackBox().BuiltInConnectString());
  long shown = 0;
  for (auto _ : state) {
    RawScan(static_cast<SQLHDBC>(connection.NativeHandle()), state.range(0) == 1, shown);
    state.PauseTiming();
    ResetDueRows(reset);
    state.ResumeTiming();
  }
  if (shown != kDue * static_cast<long>(state.iterations())) state.SkipWithError("wrong number of reminders");
  state.counters["rows/s"] = benchmark::Counter(kWatched, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ScanRawStatements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanCalendarSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  PrivateCalendar calendar;
  FillCalendar();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
