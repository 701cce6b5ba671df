// The month and weekday names the views print, in the program's own words.
#pragma once

#include <string_view>

namespace views {

// "January" .. "December" for 1..12; empty for any other month.
std::string_view MonthName(int month);

// "Sunday" .. "Saturday" for 0..6 (0 = Sunday); empty otherwise.
std::string_view WeekdayName(int weekday);

// "Sun" .. "Sat" for 0..6, the heads of the month grid's columns.
std::string_view WeekdayAbbreviation(int weekday);

}  // namespace views
