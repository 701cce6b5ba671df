// Builds the long and short date headings from the name tables.
#include "calendar/views/date_header.h"

#include "calendar/store/qm_date.h"
#include "calendar/views/calendar_names.h"
#include "platform/text/text.h"

namespace {

std::string WeekdayOf(int month, int day, int year) {
  return std::string(views::WeekdayName(CQmDate::DayOfWeek(year, month, day)));
}

}  // namespace

// Both headings overwrite the single text_ member and return a reference to it. A held reference
// therefore shows the next heading after any later call; copy it to keep it.
const std::string& CDateHeader::LongHeading(int month, int day, int year) {
  text_ = platform::text::Format("%s  %s %d   %d/%d/%d", WeekdayOf(month, day, year).c_str(),
                                 std::string(views::MonthName(month)).c_str(), day, month, day,
                                 year);
  return text_;
}

const std::string& CDateHeader::ShortHeading(int month, int day, int year) {
  text_ = platform::text::Format("%s  %s %d", WeekdayOf(month, day, year).c_str(),
                                 std::string(views::MonthName(month)).c_str(), day);
  return text_;
}
