// The dates the recurrence dialog's panels start from for an event's date,
// and the dates it offers in list slots that a loaded rule leaves over.
#pragma once

#include <vector>

#include "calendar/store/qm_date.h"

inline constexpr int kDateSlotCount = 20;

struct DateRange {
  CQmDate from;
  CQmDate to;
};

// Six years on, at most to 9999.
int StartingToYear(int year);
// From the first of the event's month to the first of the month 6 (event on
// the 1st) or 7 months later.
DateRange MonthStartingRange(const CQmDate& event);
// From the event's date over six weeks, to the same weekday.
DateRange WeekStartingRange(const CQmDate& event);
// From the event's date to six days later.
DateRange DayStartingRange(const CQmDate& event);
// The twenty slots: the event's month and day in twenty consecutive years.
std::vector<CQmDate> ListStartingDates(const CQmDate& event);
// The loaded dates followed, up to twenty, by the last of them moved on by
// 1, 2, ... years; past 9999 the year stays 9999.
std::vector<CQmDate> ListDatesFilledUp(const std::vector<CQmDate>& loaded);
