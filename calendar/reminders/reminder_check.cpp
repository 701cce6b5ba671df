// Only the first code of a list can be due: the codes come longest lead
// time first and are consumed from the front.
#include "calendar/reminders/reminder_check.h"

#include <array>
#include <string_view>

namespace {

constexpr long long kSecondMs = 1000;
constexpr long long kMinuteMs = 60 * kSecondMs;
constexpr long long kHourMs = 60 * kMinuteMs;
constexpr long long kDayMs = 24 * kHourMs;
constexpr std::size_t kCodeLength = 3;

struct DayCode {
  std::string_view code;
  long long days;
};
constexpr std::array<DayCode, 6> kDayCodes = {{
    {"90d", 90}, {"60d", 60}, {"30d", 30}, {"07d", 7}, {"02d", 2}, {"01d", 1}}};

enum class Step { Fire, SetTimer, Wait };

// An hour code of n hours fires up to a minute past its moment (timer
// lateness), gets a timer within the two hours before, and waits earlier.
struct HourCode {
  std::string_view code;
  int hours;
};
// A minute code of n minutes fires inside its minutes and gets a timer up
// to and including hour `lastTimerHour`.
struct MinuteCode {
  std::string_view code;
  int minutes;
  int lastTimerHour;
};
constexpr std::array<HourCode, 3> kHourCodes = {{{"08h", 8}, {"04h", 4}, {"01h", 1}}};
constexpr std::array<MinuteCode, 3> kMinuteCodes = {{{"30m", 30, 2}, {"15m", 15, 2}, {"05m", 5, 1}}};

Step HourStep(int n, const TimeLeft& t) {
  if (t.hours < n || (t.hours == n && t.minutes <= 1)) return Step::Fire;
  if (t.hours <= n + 1) return Step::SetTimer;
  return Step::Wait;
}

Step MinuteStep(const MinuteCode& c, const TimeLeft& t) {
  if (t.hours == 0 && t.minutes <= c.minutes) return Step::Fire;
  if (t.hours <= c.lastTimerHour) return Step::SetTimer;
  return Step::Wait;
}

}  // namespace

TimeLeft SplitTimeLeft(long long milliseconds) {
  const long long seconds = (milliseconds + kSecondMs / 2) / kSecondMs;
  return TimeLeft{milliseconds / kDayMs, static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60)};
}

std::string DropPassedDayCodes(const std::string& list, long long days) {
  if (days <= 0 || list.empty()) return "";
  if (days > 90) return list;
  std::string_view rest = list;
  for (const DayCode& code : kDayCodes) {
    if (rest.starts_with(code.code) && days <= code.days) rest.remove_prefix(kCodeLength);
  }
  return std::string(rest);
}

ReminderDecision CheckReminder(const std::string& list, long long leftMs) {
  ReminderDecision decision;
  if (list.empty()) {
    decision.store = {0, ""};
    return decision;
  }
  if (leftMs <= 0) {
    decision.shows = 1;
    decision.store = {0, ""};
    return decision;
  }
  const TimeLeft left = SplitTimeLeft(leftMs);
  for (const DayCode& code : kDayCodes) {
    if (!list.starts_with(code.code)) continue;
    if (left.days < code.days || (left.days == code.days && left.hours == 0)) {
      decision.shows = 1;
      decision.store = {1, DropPassedDayCodes(list, left.days)};
    }
    return decision;
  }

  std::string rest = list;
  const auto step = [&](std::string_view code, Step kind, long long leadMs) {
    if (!rest.starts_with(code) || left.days > 0) return false;
    if (kind == Step::Fire) {
      ++decision.shows;
      rest.erase(0, kCodeLength);
      return false;
    }
    if (kind == Step::SetTimer) {
      decision.timerDelayMs = (leftMs - leadMs) / kSecondMs * kSecondMs;
      // Codes that fired in this pass are consumed now, so that the timer's
      // scan does not show them a second time.
      if (decision.shows > 0) decision.store = {1, rest};
      return true;
    }
    return false;
  };
  for (const HourCode& code : kHourCodes) {
    if (step(code.code, HourStep(code.hours, left), code.hours * kHourMs)) return decision;
  }
  for (const MinuteCode& code : kMinuteCodes) {
    if (step(code.code, MinuteStep(code, left), code.minutes * kMinuteMs)) return decision;
  }
  decision.store = {rest.empty() ? 0 : 1, rest};
  return decision;
}
