// Another program holding the whole private calendar locked: an SQLite
// write transaction, or psql's LOCK TABLE on the server's tables.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/record_set.h"

class CalendarLock final {
 public:
  // Holds the lock until destroyed, or until the hang guard has passed: a
  // program that waits for it forever then goes on and fails its test
  // instead of hanging it. The program gives up after about three seconds;
  // the guard is twenty times that, so a busy machine does not reach it.
  explicit CalendarLock(Engine engine, std::chrono::seconds hangGuard = std::chrono::seconds(60));
  ~CalendarLock();

  // False once the hang guard has let go: a call that returns while this is
  // still true gave up on the lock rather than waiting it out.
  bool Held();
  CalendarLock(const CalendarLock&) = delete;
  CalendarLock& operator=(const CalendarLock&) = delete;

 private:
  platform::odbc::Connection holder_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool ending_ = false;
  bool released_ = false;
  // Ends the lock, on its own thread so that a test blocked on it is freed.
  std::thread guard_;
};
