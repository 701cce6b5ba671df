// Name tables for month blocks and date headings.
#include "calendar/views/calendar_names.h"

#include <array>

namespace views {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr std::array<std::string_view, 7> kWeekdayAbbreviations = {
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Returns an empty view for any index outside the table instead of reading past it. For example,
// -1 or 12 on the month table both give empty.
template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int index) {
  if (index < 0 || index >= static_cast<int>(N)) {
    return {};
  }
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Months are 1-based and shifted here: MonthName(1) reads index 0, "January", while MonthName(0)
// reads -1 and gives empty.
std::string_view MonthName(int month) { return Lookup(kMonthNames, month - 1); }

// The index is used as given, 0 being Sunday, matching the column order of the month grid.
std::string_view WeekdayName(int weekday) { return Lookup(kWeekdayNames, weekday); }

std::string_view WeekdayAbbreviation(int weekday) {
  return Lookup(kWeekdayAbbreviations, weekday);
}

}  // namespace views
