// The scan runs on the window's message loop; a message box it shows runs
// a nested loop in which a timer may ask for another scan. That scan, or
// one asked for while another writer holds a transaction on the shared set,
// waits for a timer of its own instead of moving the set under its user.
#include "calendar/reminders/reminder_scan.h"

#include <cstdlib>
#include <ctime>

#include "calendar/reminders/reminder_check.h"
#include "calendar/store/calendar_set.h"
#include "platform/clock/clock.h"

namespace {

constexpr int kDaysAhead = 90;

// Today plus 90 days as YYYY-MM-DD.
std::string LastWatchedDate() {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  std::tm day{};
  day.tm_year = now.year - 1900;
  day.tm_mon = now.month - 1;
  day.tm_mday = now.day + kDaysAhead;
  day.tm_hour = 12;
  day.tm_isdst = -1;
  std::mktime(&day);
  return CCalendarSet::StoredDate(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
}

// A two-character piece of [Euro Time] read as a number, as atoi reads it.
int Piece(const std::string& euroTime, std::size_t pos) {
  return pos < euroTime.size() ? std::atoi(euroTime.substr(pos, 2).c_str()) : 0;
}

// Rolls back a scan that ends without its commit.
class ScanTransaction final {
 public:
  explicit ScanTransaction(CCalendarSet& set) : set_(set) { set_.BeginTrans(); }
  ~ScanTransaction() {
    if (open_) {
      try {
        set_.Rollback();
      } catch (const platform::odbc::DatabaseError&) {
        // The connection gives the transaction up either way.
      }
    }
  }
  ScanTransaction(const ScanTransaction&) = delete;
  ScanTransaction& operator=(const ScanTransaction&) = delete;

  void Commit() {
    set_.CommitTrans();
    open_ = false;
  }

 private:
  CCalendarSet& set_;
  bool open_ = true;
};

// Resets a flag however the scope is left.
class Raised final {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

CReminderScan::CReminderScan(CCalendarSet& set, CReminderHost& host) : set_(set), host_(host) {}

bool CReminderScan::SetInUse() {
  if (scanning_) return true;
  try {
    return set_.GetConnection().InTransaction();
  } catch (const platform::odbc::DatabaseError&) {
    return false;  // the query below reports what is wrong with the data source
  }
}

void CReminderScan::ScanReminders() {
  if (SetInUse()) {
    StartTimer(kBusyRetryMs);
    return;
  }
  Raised scanning(scanning_);
  try {
    set_.DueReminders(LastWatchedDate());
    if (set_.IsEOF()) return;
    // One commit for the whole scan: a crash before it shows these
    // reminders again, which is the safe side.
    ScanTransaction transaction(set_);
    set_.MoveFirst();
    for (long done = 0; done < set_.GetRecordCount(); ++done) {
      CheckReminder();
      set_.MoveNext();
    }
    transaction.Commit();
  } catch (const platform::odbc::DatabaseError& error) {
    host_.ReportDatabaseError(error);
  }
}

void CReminderScan::CheckReminder() {
  const platform::Clock& clock = platform::CurrentClock();
  const platform::DateTime moment{set_.m_Year,           set_.m_Month, set_.m_Day, Piece(set_.m_Euro_Time, 0),
                                  Piece(set_.m_Euro_Time, 2), 0};
  const long long leftMs = clock.LocalToEpochSeconds(moment) * 1000 - clock.NowEpochMilliseconds();
  const ReminderDecision decision = ::CheckReminder(set_.m_ReminderString, leftMs);
  const DueReminder reminder{set_.m_Year, set_.m_Month, set_.m_Day, set_.m_USA_Time, set_.m_Subject};
  for (int i = 0; i < decision.shows; ++i) host_.ShowReminder(reminder);
  // A row the decision leaves as it is costs no write (nor, on a server,
  // the round trips of its savepoint).
  if (decision.store &&
      (decision.store->flag != set_.m_Reminder || decision.store->list != set_.m_ReminderString)) {
    StoreReminder(decision.store->flag, decision.store->list);
  }
  if (decision.timerDelayMs) StartTimer(*decision.timerDelayMs);
}

// Each row in a step of its own: a row that cannot be written is reported
// and the scan's transaction goes on with the next one, which PostgreSQL
// would otherwise refuse.
void CReminderScan::StoreReminder(int flag, const std::string& list) {
  try {
    platform::odbc::StatementStep row(set_.GetConnection());
    set_.Edit();
    set_.m_Reminder = flag;
    set_.m_ReminderString = list;
    set_.Update();
    row.Done();
  } catch (const platform::odbc::DatabaseError& error) {
    set_.CancelUpdate();
    host_.ReportDatabaseError(error);
  }
}

void CReminderScan::StartTimer(long long delayMs) {
  host_.StartReminderTimer(++timerCounter_, static_cast<int>(delayMs));
}
