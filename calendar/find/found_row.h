// What the results list shows for one found event, and the dates of a
// series that it shows them by.
#pragma once

#include <optional>
#include <string>

#include "calendar/store/qm_date.h"

class CCalendarSet;

struct FoundRow {
  // Selects the shown occurrence's row; empty for an empty row.
  std::string rowFilter;
  std::string heading;
  std::string detail;
  // The date "Go To Event" moves the year view to.
  CQmDate date;

  bool IsEmpty() const { return rowFilter.empty(); }
};

struct SeriesDates {
  CQmDate first;
  CQmDate last;
  // The first occurrence after today, else the last one.
  CQmDate next;
};

// None when the rule yields no date at all.
std::optional<SeriesDates> WalkSeries(const std::string& rule, const CQmDate& today);

// The row for the set's current row, a one-time event or a series' [Find]
// row, as of today.
FoundRow FoundRowOf(const CCalendarSet& set, const CQmDate& today);
