// The program's own calendar date: years 100 to 9999, proleptic Gregorian.
#pragma once

#include <compare>

class CQmDate {
 public:
  CQmDate() = default;
  CQmDate(int year, int month, int day);

  bool SetDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);

  void AddDays(int count);
  void SubtractDays(int count);
  void NextWeekday(int weekday);
  void PreviousWeekday(int weekday);

  int DayOfWeek() const;
  static int DayOfWeek(int year, int month, int day);

  int GetYear() const { return year_; }
  int GetMonth() const { return month_; }
  int GetDay() const { return day_; }

  // Members in year, month, day order: dates order as the days do.
  bool operator==(const CQmDate&) const = default;
  auto operator<=>(const CQmDate&) const = default;

 private:
  bool StepForward();
  bool StepBack();

  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
};
