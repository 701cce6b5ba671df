/*
 * Locks the calendar from a second connection: an exclusive SQLite transaction, or a PostgreSQL
 * table lock inside a transaction, and either ends with a rollback. The guard thread waits until
 * the destructor sets ending_ or the hang guard runs out. It then marks released_ under the mutex
 * and rolls back. The destructor signals it and joins it.
 */
#include "calendar/store/tests/calendar_lock.h"

#include "calendar/store/black_box.h"

CalendarLock::CalendarLock(Engine engine, std::chrono::seconds hangGuard)
    : holder_(CBlackBox().BuiltInConnectString()) {
  if (engine == Engine::SQLite) {
    holder_.Execute("BEGIN EXCLUSIVE");
  } else {
    holder_.BeginTrans();
    holder_.Execute("LOCK TABLE Appointment, Format");
  }
  guard_ = std::thread([this, engine, hangGuard] {
    {
      std::unique_lock lock(mutex_);
      done_.wait_for(lock, hangGuard, [this] { return ending_; });
      released_ = true;
    }
    try {
      if (engine == Engine::SQLite) {
        holder_.Execute("ROLLBACK");
      } else {
        holder_.Rollback();
      }
    } catch (const platform::odbc::DatabaseError&) {
      // The lock ends with the connection all the same.
    }
  });
}

bool CalendarLock::Held() {
  std::lock_guard lock(mutex_);
  return !released_;
}

CalendarLock::~CalendarLock() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  done_.notify_one();
  guard_.join();
}
