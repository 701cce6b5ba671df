/*
 * Parses the tab-separated holiday table into rules, and turns the rules into the dated holidays
 * of a year. A rule is either a fixed "MM-DD" date or "month nth weekday", where nth is 1 to 4 or
 * "last". HolidaysOf keeps the table's order. For fixed dates from kObservedFrom on, it adds an
 * observed day whenever the date falls on a weekend.
 */
#include "data/holidays/holiday_rules.h"

#include <array>
#include <sstream>

#include "calendar/store/qm_date.h"

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kSaturday = 6;
constexpr int kSunday = 0;

// An empty field between two tabs is kept, so "2000\t\t01-01\tX" gives four fields with an empty
// last year.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A trailing character rejects the whole text, so "12a" throws even though stoi alone would read
// 12.
int Number(const std::string& text) {
  std::size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size()) throw std::invalid_argument(text);
  return value;
}

void ParseRule(const std::string& text, HolidayRule& rule) {
  // Only a text of five characters with '-' at index 2 is a fixed date. A text such as "1-1" falls
  // through to the word form and fails there.
  if (text.size() == 5 && text[2] == '-') {
    rule.month = Number(text.substr(0, 2));
    rule.day = Number(text.substr(3, 2));
    return;
  }
  std::istringstream words(text);
  std::string month, nth, weekday, rest;
  if (!(words >> month >> nth >> weekday) || (words >> rest)) throw std::invalid_argument(text);
  rule.month = Number(month);
  rule.nth = nth == "last" ? -1 : Number(nth);
  rule.weekday = -1;
  for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
    if (weekday == kWeekdays[i]) rule.weekday = static_cast<int>(i);
  }
  if (rule.weekday < 0 || rule.nth == 0 || rule.nth < -1 || rule.nth > 4) throw std::invalid_argument(text);
}

}  // namespace

std::vector<HolidayRule> ParseHolidayTable(const std::string& text) {
  std::vector<HolidayRule> rules;
  std::istringstream lines(text);
  std::string line;
  // The number counts every line, including skipped ones, so an error names the line as it stands
  // in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = SplitTabs(line);
    try {
      if (fields.size() != 4 || fields[3].empty()) throw std::invalid_argument(line);
      HolidayRule rule;
      rule.firstYear = Number(fields[0]);
      if (!fields[1].empty()) rule.lastYear = Number(fields[1]);
      ParseRule(fields[2], rule);
      rule.subject = fields[3];
      if (rule.month < 1 || rule.month > 12 || (rule.day != 0 && (rule.day < 1 || rule.day > 31))) {
        throw std::invalid_argument(line);
      }
      rules.push_back(std::move(rule));
    } catch (const std::logic_error&) {
      throw HolidayTableError("line " + std::to_string(number) + " is not a holiday rule: " + line);
    }
  }
  return rules;
}

std::vector<HolidayDate> HolidaysOf(const std::vector<HolidayRule>& rules, int year) {
  std::vector<HolidayDate> dates;
  for (const HolidayRule& rule : rules) {
    if (year < rule.firstYear || year > rule.lastYear) continue;
    CQmDate date;
    if (rule.day != 0) {
      date = CQmDate(year, rule.month, rule.day);
    } else if (rule.nth > 0) {
      // This starts on the 1st, moves to the first matching weekday, and then adds whole weeks.
      // For 2000, 1 January is a Saturday, the first Monday is the 3rd, and the third Monday is 3
      // + 14 = 17 January.
      date = CQmDate(year, rule.month, 1);
      if (date.DayOfWeek() != rule.weekday) date.NextWeekday(rule.weekday);
      date.AddDays(7 * (rule.nth - 1));
    } else {
      date = CQmDate(year, rule.month, CQmDate::DaysInMonth(year, rule.month));
      if (date.DayOfWeek() != rule.weekday) date.PreviousWeekday(rule.weekday);
    }
    dates.push_back({date.GetYear(), date.GetMonth(), date.GetDay(), rule.subject});
    // A Saturday is observed the day before and a Sunday the day after. So 1 January 2000, a
    // Saturday, lists 31 December 1999 among the holidays of 2000.
    if (rule.day == 0 || year < kObservedFrom) continue;
    CQmDate observed = date;
    if (date.DayOfWeek() == kSaturday) observed.SubtractDays(1);
    if (date.DayOfWeek() == kSunday) observed.AddDays(1);
    if (!(observed == date)) {
      dates.push_back({observed.GetYear(), observed.GetMonth(), observed.GetDay(), rule.subject + " (observed)"});
    }
  }
  return dates;
}
