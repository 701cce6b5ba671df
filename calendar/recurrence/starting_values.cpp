// Starting dates of the recurrence dialog's panels; every walk stops at
// 31 December 9999 so no panel starts on a date that does not exist.
#include "calendar/recurrence/starting_values.h"

#include <algorithm>

namespace {

constexpr int kLastYear = 9999;
// Twenty consecutive years must fit before the end of 9999.
constexpr int kLastListStartYear = kLastYear - kDateSlotCount + 1;
constexpr int kYearsShown = 6;
constexpr int kWeeksShown = 6;
constexpr int kDaysShown = 6;

// The month and day in another year; the day before when it does not exist
// there (29 February).
CQmDate SameDayIn(int year, const CQmDate& date) {
  CQmDate moved;
  if (!moved.SetDate(year, date.GetMonth(), date.GetDay())) {
    moved.SetDate(year, date.GetMonth(), date.GetDay() - 1);
  }
  return moved;
}

CQmDate FirstOfMonthsLater(const CQmDate& date, int months) {
  const int index = date.GetYear() * 12 + (date.GetMonth() - 1) + months;
  if (index / 12 > kLastYear) {
    return CQmDate(kLastYear, 12, 31);
  }
  return CQmDate(index / 12, index % 12 + 1, 1);
}

}  // namespace

int StartingToYear(int year) { return std::min(year + kYearsShown, kLastYear); }

DateRange MonthStartingRange(const CQmDate& event) {
  const CQmDate from(event.GetYear(), event.GetMonth(), 1);
  return {from, FirstOfMonthsLater(from, event.GetDay() == 1 ? 6 : 7)};
}

DateRange WeekStartingRange(const CQmDate& event) {
  CQmDate to = event;
  for (int week = 0; week < kWeeksShown; ++week) {
    to.NextWeekday(event.DayOfWeek());
  }
  return {event, to};
}

DateRange DayStartingRange(const CQmDate& event) {
  CQmDate to = event;
  to.AddDays(kDaysShown);
  return {event, to};
}

std::vector<CQmDate> ListStartingDates(const CQmDate& event) {
  const int first = std::min(event.GetYear(), kLastListStartYear);
  std::vector<CQmDate> dates;
  for (int k = 0; k < kDateSlotCount; ++k) {
    dates.push_back(SameDayIn(first + k, event));
  }
  return dates;
}

std::vector<CQmDate> ListDatesFilledUp(const std::vector<CQmDate>& loaded) {
  std::vector<CQmDate> dates(loaded.begin(), loaded.begin() + std::min<std::ptrdiff_t>(loaded.size(), kDateSlotCount));
  if (dates.empty()) {
    return dates;
  }
  const CQmDate last = dates.back();
  for (int years = 1; dates.size() < static_cast<std::size_t>(kDateSlotCount); ++years) {
    dates.push_back(SameDayIn(std::min(last.GetYear() + years, kLastYear), last));
  }
  return dates;
}
