// [Appointment] and its query catalogue. Numbers, dates and creation stamps
// that the program made itself are written into the condition; anything a
// user or a file supplied travels as a bound parameter.
#include "calendar/store/calendar_set.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calendar/store/data_source.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

constexpr const char* kTable = "Appointment";
constexpr const char* kKeyColumn = "AppointmentID";
constexpr int kShortText = CCalendarSet::kSubjectCharacters;
constexpr int kLongText = CCalendarSet::kTextCharacters;
// The rows of a series lie together, which an import relies on.
constexpr const char* kSortExport =
    "\"Creation Timestamp\" ASC, Year ASC, Month ASC, Day ASC, \"Euro Time\" ASC, Subject ASC";

// Not special in our LIKE syntax, so it escapes the two wildcards and itself.
constexpr char kLikeEscape = '\\';

struct SearchCondition {
  std::string filter;
  std::vector<platform::odbc::Parameter> parameters;
};

// ASCII case is ignored on both engines: SQLite's LIKE ignores it,
// PostgreSQL's not, so the columns are upper-cased in SQL and the pattern
// here. UPPER(?) will not do: on PostgreSQL a parameter takes the server's
// language, which upper-cases accented letters too, while the schema's
// bytewise columns keep them, so that a search typed in lower case would
// miss them.
SearchCondition TextSearchCondition(const std::string& pattern) {
  std::string like = "%" + pattern + "%";
  for (char& c : like) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string escape = CCalendarSet::Quote(std::string(1, kLikeEscape));
  return {"(UPPER(Subject) LIKE ? ESCAPE " + escape + " OR UPPER(Text) LIKE ? ESCAPE " + escape + ") AND Find > 0",
          {like, like}};
}

int ParseNumber(const std::string& text, std::size_t pos, std::size_t length) {
  int value = 0;
  if (pos + length > text.size()) return -1;
  const char* first = text.data() + pos;
  const auto [end, error] = std::from_chars(first, first + length, value);
  return error == std::errc() && end == first + length ? value : -1;
}

// The first column of a query's first row; none for no row or NULL.
std::optional<std::string> FirstValue(const std::vector<std::vector<std::optional<std::string>>>& rows) {
  return rows.empty() || rows.front().empty() ? std::nullopt : rows.front().front();
}

// The number a count(*) query answered.
long CountOf(const std::vector<std::vector<std::optional<std::string>>>& rows) {
  const std::optional<std::string> count = FirstValue(rows);
  return count ? std::stol(*count) : 0;
}

}  // namespace

CCalendarSet::CCalendarSet() : RecordSet(CalendarConnectString(), kTable, kKeyColumn) { BindColumns(); }

CCalendarSet::CCalendarSet(CCalendarSet& shared) : RecordSet(shared, kTable, kKeyColumn) { BindColumns(); }

void CCalendarSet::BindColumns() {
  BindInt("Year", &m_Year);
  BindInt("Month", &m_Month);
  BindInt("Day", &m_Day);
  BindText("Subject", &m_Subject, kShortText);
  BindText("\"USA Time\"", &m_USA_Time, kShortText);
  BindText("Categories", &m_Categories, kShortText);
  BindText("Occurrence", &m_Occurrence, kShortText);
  BindText("\"Creation Timestamp\"", &m_Creation_Timestamp, kShortText);
  BindText("Text", &m_Text, kLongText);
  BindText("\"Euro Time\"", &m_Euro_Time, kShortText);
  BindInt("Reminder", &m_Reminder);
  BindText("Date", &m_Date, kShortText);
  BindInt("Find", &m_Find);
  BindText("ReminderString", &m_ReminderString, kShortText);
  BindText("HolidaysFile", &m_HolidaysFile, kShortText);
  BindText("Column3", &m_Column3, kShortText);
  BindText("Column4", &m_Column4, kShortText);
  BindInt("Column5", &m_Column5);
  BindInt("Column6", &m_Column6);
  BindInt("Column7", &m_Column7);
  BindInt("Column8", &m_Column8);
}

std::string CCalendarSet::Quote(const std::string& value) {
  std::string quoted = "'";
  for (char c : value) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::string CCalendarSet::EventsOfDayFilter(int year, int month, int day) {
  return Format("Year = %d AND Month = %d AND Day = %d", year, month, day);
}

std::string CCalendarSet::OneOccurrenceFilter(int year, int month, int day, const std::string& stamp) {
  return EventsOfDayFilter(year, month, day) + " AND \"Creation Timestamp\" = " + Quote(stamp);
}

std::string CCalendarSet::SearchPattern(const std::string& searchText) {
  std::string pattern;
  for (char c : searchText) {
    if (c == '%' || c == '_' || c == kLikeEscape) {
      pattern += kLikeEscape;
      pattern += c;
    } else if (c == ' ') {
      pattern += '%';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

std::string CCalendarSet::EuroTime(const std::string& usaTime) {
  if (usaTime == "----") return "0000";
  const std::string time = usaTime.size() == 7 ? "0" + usaTime : usaTime;
  int hour = ParseNumber(time, 0, 2);
  const int minute = ParseNumber(time, 3, 2);
  if (hour < 0 || minute < 0) return "0000";  // not a time this program wrote
  const bool morning = (time.size() > 5 && time[5] == 'a') || (time.size() > 6 && time[6] == 'a');
  if (morning) {
    if (hour == 12) hour = 0;
  } else if (hour < 12) {
    hour += 12;
  }
  return Format("%.2d%.2d", hour, minute);
}

void CCalendarSet::SetQuery(std::string filter, std::string sort, std::vector<platform::odbc::Parameter> parameters,
                            platform::odbc::RowWindow window) {
  m_strFilter = std::move(filter);
  m_strSort = std::move(sort);
  m_parameters = std::move(parameters);
  m_window = window;
}

void CCalendarSet::Run(std::string filter, std::string sort, std::vector<platform::odbc::Parameter> parameters,
                       platform::odbc::RowWindow window) {
  SetQuery(std::move(filter), std::move(sort), std::move(parameters), window);
  if (IsOpen()) {
    Requery();
  } else {
    Open();
  }
}

void CCalendarSet::CheckShape() {
  Run("1 = 0", "");
  Close();
}

void CCalendarSet::EventsOfDay(int year, int month, int day, const std::string& sort) {
  Run(EventsOfDayFilter(year, month, day), sort);
}

void CCalendarSet::EventAtTime(int year, int month, int day, const std::string& usaTime) {
  Run(EventsOfDayFilter(year, month, day) + " AND \"USA Time\" = " + Quote(usaTime), "");
}

void CCalendarSet::OneOccurrence(int year, int month, int day, const std::string& stamp) {
  Run(OneOccurrenceFilter(year, month, day, stamp), "");
}

void CCalendarSet::ByRowFilter(const std::string& rowFilter) { Run(rowFilter, ""); }

void CCalendarSet::WholeSeries(const std::string& stamp) { Run("\"Creation Timestamp\" = " + Quote(stamp), ""); }

void CCalendarSet::TextSearch(const std::string& pattern, platform::odbc::RowWindow window) {
  SearchCondition condition = TextSearchCondition(pattern);
  // An all-day event and one at midnight share the sort's time; the key
  // orders them, so that the windows of one search tile it.
  Run(std::move(condition.filter), std::string(kSortByDate) + ", " + kKeyColumn + " ASC",
      std::move(condition.parameters), window);
}

long CCalendarSet::TextSearchCount(const std::string& pattern) {
  const SearchCondition condition = TextSearchCondition(pattern);
  const auto rows = GetConnection().Query(std::string("SELECT count(*) FROM ") + kTable + " WHERE " + condition.filter,
                                          condition.parameters);
  return CountOf(rows);
}

// The dates come from the print dialog's pickers; bound all the same, so
// that no text of a dialog is ever written into a condition.
void CCalendarSet::DateRange(const std::string& fromDate, const std::string& toDate) {
  Run("Date >= ? AND Date <= ?", kSortByDate, {fromDate, toDate});
}

void CCalendarSet::DueReminders(const std::string& lastDate) {
  Run("Reminder > 0 AND Date <= " + Quote(lastDate), "Date ASC, \"Euro Time\" ASC");
}


void CCalendarSet::ExportAll() { Run("", kSortExport); }

std::unique_ptr<platform::odbc::RowReader> CCalendarSet::ExportRows() {
  SetQuery("", kSortExport);
  return ReadForward();
}

long CCalendarSet::RowCount() {
  const auto rows = GetConnection().Query(kRowCountQuery);
  return CountOf(rows);
}

void CCalendarSet::ImportTarget() { Run("1 = 0", "Year ASC, Month ASC, Day ASC"); }

void CCalendarSet::OneEvent(const std::string& date, const std::string& usaTime, const std::string& subject) {
  Run("Date = ? AND \"USA Time\" = ? AND Subject = ?", "", {date, usaTime, subject});
}

void CCalendarSet::HolidaySet(const std::string& name) { Run("HolidaysFile = ?", "", {name}); }

std::string CCalendarSet::SeriesText(const std::string& stamp) {
  const auto rows =
      GetConnection().Query("SELECT Text FROM Appointment WHERE \"Creation Timestamp\" = ? AND Find > 0", {stamp});
  return FirstValue(rows).value_or("");
}

std::string CCalendarSet::KeysOnDatesQuery(std::size_t dates) {
  std::string markers;
  for (std::size_t i = 0; i < dates; ++i) markers += i == 0 ? "?" : ", ?";
  return "SELECT Date, \"USA Time\", Subject FROM Appointment WHERE Date IN (" + markers + ")";
}

std::vector<CCalendarSet::RowKey> CCalendarSet::KeysOnDates(const std::vector<std::string>& dates) {
  // Few enough markers for every driver, many enough that a batch of rows
  // costs a query or two.
  constexpr std::size_t kDatesPerQuery = 500;
  std::vector<RowKey> keys;
  for (std::size_t first = 0; first < dates.size(); first += kDatesPerQuery) {
    const std::size_t count = std::min(kDatesPerQuery, dates.size() - first);
    const std::vector<platform::odbc::Parameter> parameters(dates.begin() + static_cast<std::ptrdiff_t>(first),
                                                            dates.begin() + static_cast<std::ptrdiff_t>(first + count));
    for (auto& row : GetConnection().Query(KeysOnDatesQuery(count), parameters)) {
      keys.push_back({row[0].value_or(""), row[1].value_or(""), row[2].value_or("")});
    }
  }
  return keys;
}

std::vector<CCalendarSet::DayEvents> CCalendarSet::DaysOfYear(int year) {
  std::vector<DayEvents> days;
  for (const auto& row : GetConnection().Query(kDaysOfYearQuery, {StoredDate(year, 1, 1), StoredDate(year, 12, 31)})) {
    DayEvents day;
    if (row[0] && row[1] && std::sscanf(row[0]->c_str(), "%*4d-%2d-%2d", &day.month, &day.day) == 2) {
      const std::string& count = *row[1];
      std::from_chars(count.data(), count.data() + count.size(), day.events);
      days.push_back(day);
    }
  }
  std::sort(days.begin(), days.end());
  return days;
}

void CCalendarSet::AddToEventCount(int delta) {
  if (delta == 0) return;
  // The row the settings set stands on: the first one, by key.
  GetConnection().Execute(
      "UPDATE Format SET EventCount = EventCount + ? WHERE FormatID = (SELECT MIN(FormatID) FROM Format)",
      {static_cast<std::int32_t>(delta)});
}
