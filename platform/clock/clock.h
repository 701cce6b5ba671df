// The one source of "now" for the whole program. Tests replace it with a
// fixed clock through ScopedClock.
#pragma once

namespace platform {

struct DateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime LocalNow() const = 0;
  virtual DateTime UtcNow() const = 0;
  // Seconds since 1970-01-01 UTC of a local wall-clock time (its seconds
  // count, its milliseconds not), through the local time zone, so that a
  // span across a daylight-saving change is real elapsed time. A time that
  // a change skips or repeats resolves as the C library's mktime does.
  virtual long long LocalToEpochSeconds(const DateTime& local) const = 0;
  // Milliseconds since 1970-01-01 UTC of now.
  long long NowEpochMilliseconds() const;
};

// The clock in force: the system clock unless a test installed another.
const Clock& CurrentClock();

// Installs a clock for its own lifetime and restores the previous one.
class ScopedClock final {
 public:
  explicit ScopedClock(const Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

// A clock that says what it is told. Local and UTC differ by a fixed
// offset, or, made with LocalZone, by the process's own time zone (TZ).
class FixedClock final : public Clock {
 public:
  struct LocalZone {};

  explicit FixedClock(DateTime utc, int localOffsetMinutes = 0);
  FixedClock(DateTime utc, LocalZone);
  void Set(DateTime utc);
  void AdvanceMilliseconds(long long ms);
  DateTime LocalNow() const override;
  DateTime UtcNow() const override;
  long long LocalToEpochSeconds(const DateTime& local) const override;

 private:
  long long utcMs_;
  int localOffsetMinutes_ = 0;
  bool localZone_ = false;
};

}  // namespace platform
