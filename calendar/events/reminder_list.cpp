// Lead times are compared in whole units of the time left: whole days for a
// day code, whole hours for an hour code, whole minutes for a minute code.
#include "calendar/events/reminder_list.h"

#include <array>
#include <string_view>

namespace {

constexpr long long kMinute = 60;
constexpr long long kHour = 60 * kMinute;
constexpr long long kDay = 24 * kHour;
constexpr std::size_t kCodeLength = 3;

constexpr std::array<ReminderCode, 12> kCodes = {{
    {"90d", 90, kDay},
    {"60d", 60, kDay},
    {"30d", 30, kDay},
    {"07d", 7, kDay},
    {"02d", 2, kDay},
    {"01d", 1, kDay},
    {"08h", 8, kHour},
    {"04h", 4, kHour},
    {"01h", 1, kHour},
    {"30m", 30, kMinute},
    {"15m", 15, kMinute},
    {"05m", 5, kMinute},
}};

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(int year, int month, int day) {
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

long long SecondsOf(const platform::DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kDay + t.hour * kHour + t.minute * kMinute + t.second;
}

}  // namespace

std::span<const ReminderCode> ReminderCodes() { return kCodes; }

std::string StoredReminderList(const std::string& reminderList, const platform::DateTime& start,
                               const platform::DateTime& now) {
  // A start to the minute is reached at its first instant.
  const long long left = SecondsOf(start) - start.second - SecondsOf(now);
  if (reminderList.empty() || left <= 0) return "";
  std::string_view list = reminderList;
  for (const ReminderCode& code : kCodes) {
    if (list.starts_with(code.code) && left / code.secondsPerUnit < code.leadUnits) list.remove_prefix(kCodeLength);
  }
  return std::string(list);
}
