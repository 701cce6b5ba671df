// Public holidays from a table of rules: the dates a rule gives in a year,
// with the observed day of a fixed date that falls on a weekend.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct HolidayRule {
  int firstYear = 0;
  int lastYear = 9999;
  int month = 0;
  int day = 0;      // a fixed date when not 0
  int nth = 0;      // 1 to 4 for the nth weekday, -1 for the last
  int weekday = 0;  // 0 = Sunday to 6 = Saturday
  std::string subject;
};

class HolidayTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The table's rules; lines starting with "#" and empty ones are skipped.
// Throws HolidayTableError naming the line that does not parse.
std::vector<HolidayRule> ParseHolidayTable(const std::string& text);

struct HolidayDate {
  int year = 0, month = 0, day = 0;
  std::string subject;
  bool operator==(const HolidayDate&) const = default;
};

// Fixed dates that fall on a weekend are observed on the nearest weekday
// from this year on.
inline constexpr int kObservedFrom = 1971;

// The holidays of one year, in the table's order: each on its own date,
// followed by "<subject> (observed)" on the day off when that differs (for
// New Year's Day that may be 31 December of the year before).
std::vector<HolidayDate> HolidaysOf(const std::vector<HolidayRule>& rules, int year);
