// System clock and the fixed clock used by tests.
#include "platform/clock/clock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

DateTime FromEpochMs(long long ms, bool local) {
  // C++ division truncates toward zero, so a negative ms is pulled down first to floor it: ms = -1
  // gives seconds = -1000/1000 = -1 and millisecond = -1 - (-1000) = 999, that is 1969-12-31
  // 23:59:59.999 rather than a millisecond of -1.
  const auto seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm parts{};
  if (local) {
    localtime_r(&seconds, &parts);
  } else {
    gmtime_r(&seconds, &parts);
  }
  // std::tm counts years from 1900 and months from 0; tm_wday already uses 0 = Sunday, as DateTime
  // does.
  return DateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                  parts.tm_sec, static_cast<int>(ms - static_cast<long long>(seconds) * 1000), parts.tm_wday};
}

long long ToEpochMs(const DateTime& utc) {
  using namespace std::chrono;
  // The fields are taken as UTC with no zone lookup and dayOfWeek is ignored; the time of day is
  // added as a plain count, so an out-of-range hour simply rolls into the next day.
  const sys_days days = year{utc.year} / utc.month / utc.day;
  return duration_cast<milliseconds>(days.time_since_epoch()).count() +
         ((utc.hour * 60LL + utc.minute) * 60 + utc.second) * 1000 + utc.millisecond;
}

// Wall-clock seconds counted as if the time were UTC.
long long CivilSeconds(const DateTime& t) {
  // Rebuilding the value drops millisecond, so the division is exact.
  return ToEpochMs(DateTime{t.year, t.month, t.day, t.hour, t.minute, t.second}) / 1000;
}

long long ZoneToEpochSeconds(const DateTime& local) {
  std::tm parts{};
  parts.tm_year = local.year - 1900;
  parts.tm_mon = local.month - 1;
  parts.tm_mday = local.day;
  parts.tm_hour = local.hour;
  parts.tm_min = local.minute;
  parts.tm_sec = local.second;
  // A value of -1 lets mktime decide from the process's TZ whether daylight saving applies, which
  // is what makes a span across a change real elapsed time.
  parts.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&parts));
}

class SystemClock final : public Clock {
 public:
  DateTime LocalNow() const override { return FromEpochMs(NowMs(), true); }
  DateTime UtcNow() const override { return FromEpochMs(NowMs(), false); }
  long long LocalToEpochSeconds(const DateTime& local) const override { return ZoneToEpochSeconds(local); }

 private:
  static long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

const SystemClock kSystemClock;
const Clock* gCurrent = &kSystemClock;

}  // namespace

long long Clock::NowEpochMilliseconds() const { return ToEpochMs(UtcNow()); }

const Clock& CurrentClock() { return *gCurrent; }

// Each scope remembers the clock it replaced, so nested scopes restore correctly only if they end
// in reverse order.
ScopedClock::ScopedClock(const Clock& clock) : previous_(gCurrent) { gCurrent = &clock; }
ScopedClock::~ScopedClock() { gCurrent = previous_; }

FixedClock::FixedClock(DateTime utc, int localOffsetMinutes)
    : utcMs_(ToEpochMs(utc)), localOffsetMinutes_(localOffsetMinutes) {}

FixedClock::FixedClock(DateTime utc, LocalZone) : utcMs_(ToEpochMs(utc)), localZone_(true) {}

void FixedClock::Set(DateTime utc) { utcMs_ = ToEpochMs(utc); }
void FixedClock::AdvanceMilliseconds(long long ms) { utcMs_ += ms; }
DateTime FixedClock::UtcNow() const { return FromEpochMs(utcMs_, false); }

DateTime FixedClock::LocalNow() const {
  if (localZone_) return FromEpochMs(utcMs_, true);
  // Shifts the instant and reads it as UTC: 2003-12-31 23:59:59.999 UTC with offset 60 becomes
  // 2004-01-01 00:59:59.999.
  return FromEpochMs(utcMs_ + localOffsetMinutes_ * 60000LL, false);
}

long long FixedClock::LocalToEpochSeconds(const DateTime& local) const {
  if (localZone_) return ZoneToEpochSeconds(local);
  // The inverse of LocalNow's shift: local 10:00 with offset 120 gives 08:00 UTC.
  return CivilSeconds(local) - localOffsetMinutes_ * 60LL;
}

}  // namespace platform
