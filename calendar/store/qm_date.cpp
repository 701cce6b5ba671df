// Calendar date arithmetic for the month grid, the year view and the
// recurrence engine: validation, month lengths, weekdays and day walks.
#include "calendar/store/qm_date.h"

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

}  // namespace

CQmDate::CQmDate(int year, int month, int day) {
  // Callers never pass an invalid triple; if one did, the date stays unset.
  SetDate(year, month, day);
}

bool CQmDate::SetDate(int year, int month, int day) {
  if (day < 1 || day > DaysInMonth(year, month)) {
    return false;  // also covers a year or month out of range: 0 days
  }
  year_ = year;
  month_ = month;
  day_ = day;
  return true;
}

int CQmDate::DaysInMonth(int year, int month) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) {
    return 0;
  }
  const bool leap = ((year % 4 == 0) != (year % 100 == 0)) != (year % 400 == 0);
  switch (month) {
    case 2:
      return leap ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// False when the walk cannot go on: at 9999-12-31, or on an unset date.
bool CQmDate::StepForward() {
  if (SetDate(year_, month_, day_ + 1)) {
    return true;
  }
  int year = year_;
  int month = month_ + 1;
  if (month > 12) {
    if (year + 1 > kLastYear) {
      return false;
    }
    ++year;
    month = 1;
  }
  return SetDate(year, month, 1);
}

// False when the walk cannot go on: at 0100-01-01, or on an unset date.
bool CQmDate::StepBack() {
  if (SetDate(year_, month_, day_ - 1)) {
    return true;
  }
  int year = year_;
  int month = month_ - 1;
  if (month < 1) {
    if (year - 1 < kFirstYear) {
      return false;
    }
    --year;
    month = 12;
  }
  return SetDate(year, month, DaysInMonth(year, month));
}

void CQmDate::AddDays(int count) {
  for (int i = 0; i < count && StepForward(); ++i) {
  }
}

void CQmDate::SubtractDays(int count) {
  for (int i = 0; i < count && StepBack(); ++i) {
  }
}

// The weekday is tested only after a step, so a date already on that
// weekday moves a whole week.
void CQmDate::NextWeekday(int weekday) {
  while (StepForward() && DayOfWeek() != weekday) {
  }
}

void CQmDate::PreviousWeekday(int weekday) {
  while (StepBack() && DayOfWeek() != weekday) {
  }
}

int CQmDate::DayOfWeek() const { return DayOfWeek(year_, month_, day_); }

// Counts January and February as months 11 and 12 of the year before, so
// that the leap day falls at the end of the counted year.
int CQmDate::DayOfWeek(int year, int month, int day) {
  const int a = (14 - month) / 12;
  const int y = year - a;
  const int m = month + 12 * a - 2;
  return (day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12) % 7;
}
