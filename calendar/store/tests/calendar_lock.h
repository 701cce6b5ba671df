// Another program holding the whole private calendar locked: an SQLite
// write transaction, or psql's LOCK TABLE on the server's tables.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/record_set.h"

// A statement of the program gives up on such a lock after about three
// seconds. A bound ten times that still tells a bounded wait from the
// driver's own 100 seconds or a server's endless one, on a busy machine too.
inline constexpr auto kLockWaitBound = std::chrono::seconds(30);

class CalendarLock final {
 public:
  // Holds the lock until destroyed, or until the hang guard has passed: a
  // program that waits for it forever then goes on and fails its test
  // instead of hanging it.
  explicit CalendarLock(Engine engine, std::chrono::seconds hangGuard = 2 * kLockWaitBound);
  ~CalendarLock();
  CalendarLock(const CalendarLock&) = delete;
  CalendarLock& operator=(const CalendarLock&) = delete;

 private:
  platform::odbc::Connection holder_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool ending_ = false;
  // Ends the lock, on its own thread so that a test blocked on it is freed.
  std::thread guard_;
};
