// The record set over [Appointment] and the catalogue of every query the
// program runs against it. Callers pick a query by name; no caller writes
// SQL of its own.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/store/qm_date.h"
#include "platform/odbc/record_set.h"
#include "platform/odbc/row_reader.h"
#include "platform/text/text.h"

class CCalendarSet final : public platform::odbc::RecordSet {
 public:
  // The characters the subject (and every other short text) and the note
  // hold; a server refuses more, the SQLite file would keep it.
  static constexpr int kSubjectCharacters = 255;
  static constexpr int kTextCharacters = 65500;

  CCalendarSet();
  // A cursor of its own over the shared set's connection, for a job that
  // walks rows while it pumps events: a timer's query on the shared set
  // cannot move it, and its changes join the shared connection's
  // transaction, which the reminder scan waits for. The shared set must
  // outlive it.
  explicit CCalendarSet(CCalendarSet& shared);

  // Fields in column order.
  std::int32_t m_Year = 0;
  std::int32_t m_Month = 0;
  std::int32_t m_Day = 0;
  std::string m_Subject;
  std::string m_USA_Time;
  std::string m_Categories;
  std::string m_Occurrence;
  std::string m_Creation_Timestamp;
  std::string m_Text;
  std::string m_Euro_Time;
  std::int32_t m_Reminder = 0;
  std::string m_Date;
  std::int32_t m_Find = 0;
  std::string m_ReminderString;
  std::string m_HolidaysFile;
  std::string m_Column3;
  std::string m_Column4;
  std::int32_t m_Column5 = 0;
  std::int32_t m_Column6 = 0;
  std::int32_t m_Column7 = 0;
  std::int32_t m_Column8 = 0;

  // Filters of the catalogue, also used on their own as row identities.
  static std::string EventsOfDayFilter(int year, int month, int day);
  static std::string OneOccurrenceFilter(int year, int month, int day, const std::string& stamp);
  // A text value between single quotes with every quote inside doubled.
  static std::string Quote(const std::string& value);
  // The LIKE pattern for a search text: "%", "_", "[", "]" and the escape
  // character match themselves and each blank matches any run of characters.
  static std::string SearchPattern(const std::string& searchText);

  // Reads no row but names every column, so that a table of another shape
  // fails here rather than at the first real query. Leaves the set closed.
  void CheckShape();

  // Each query sets filter, sort and parameters, then opens or requeries.
  void EventsOfDay(int year, int month, int day, const std::string& sort);
  void EventAtTime(int year, int month, int day, const std::string& usaTime);
  void OneOccurrence(int year, int month, int day, const std::string& stamp);
  // Selects the row named by a filter made with OneOccurrenceFilter.
  void ByRowFilter(const std::string& rowFilter);
  void WholeSeries(const std::string& stamp);
  // Rows whose subject or text contains the pattern, one per event, in
  // date order; the window takes a run of them.
  void TextSearch(const std::string& pattern, platform::odbc::RowWindow window = {});
  // How many rows TextSearch finds, counted by the engine on the set's
  // connection without moving the set.
  long TextSearchCount(const std::string& pattern);
  void DateRange(const std::string& fromDate, const std::string& toDate);
  void DueReminders(const std::string& lastDate);
  void ExportAll();
  // The rows of ExportAll, read forward into this set's fields as they
  // arrive, on a statement of its own: an export of any size holds one row.
  std::unique_ptr<platform::odbc::RowReader> ExportRows();
  // How many rows the table holds, counted by the engine on the set's
  // connection without moving the set.
  long RowCount();
  static constexpr const char* kRowCountQuery = "SELECT count(*) FROM Appointment";
  // Opens the set to add rows to, on a condition that selects none: an
  // import never reads the table it adds to.
  void ImportTarget();
  // The one row with this date, start time and subject, the columns of the
  // unique index; the values travel as parameters.
  void OneEvent(const std::string& date, const std::string& usaTime, const std::string& subject);
  void HolidaySet(const std::string& name);
  // Date, start time and subject (the columns of the unique index) of every
  // row on one of the dates, read on the set's connection without moving
  // the set: what a batch of new rows would meet. Any number of dates.
  struct RowKey {
    std::string date;
    std::string usaTime;
    std::string subject;
    auto operator<=>(const RowKey&) const = default;
  };
  std::vector<RowKey> KeysOnDates(const std::vector<std::string>& dates);
  // Its query for `dates` dates.
  static std::string KeysOnDatesQuery(std::size_t dates);
  // The text of a series, read from its [Find] row; empty when there is none.
  std::string SeriesText(const std::string& stamp);
  // A day of a year that holds events, and how many.
  struct DayEvents {
    int month = 0;
    int day = 0;
    int events = 0;
    friend auto operator<=>(const DayEvents&, const DayEvents&) = default;
  };
  // The days of a year that hold events, ascending. Read from the date
  // index alone, on the set's connection without moving the set, so that
  // it costs what the year holds whatever the table holds.
  std::vector<DayEvents> DaysOfYear(int year);
  // Its query: the dates from the first to the last of the year.
  static constexpr const char* kDaysOfYearQuery =
      "SELECT Date, COUNT(*) FROM Appointment WHERE Date >= ? AND Date <= ? GROUP BY Date";

  // Adds delta to [EventCount] of the settings row through this set's
  // connection, so that the count joins the transaction of the rows it
  // counts. Nothing for 0 or without a settings row; throws DatabaseError.
  void AddToEventCount(int delta);

  // [Date] for a day: "YYYY-MM-DD", which sorts as the days do.
  static std::string StoredDate(int year, int month, int day) {
    return platform::text::Format("%.4d-%.2d-%.2d", year, month, day);
  }
  static std::string StoredDate(const CQmDate& date) {
    return StoredDate(date.GetYear(), date.GetMonth(), date.GetDay());
  }
  // [Euro Time] for a [USA Time] value ("----" gives "0000").
  static std::string EuroTime(const std::string& usaTime);

  // Names with blanks are written in double quotes, which SQLite and
  // PostgreSQL both accept.
  static constexpr const char* kSortDayMenu = "\"Euro Time\" ASC, Subject ASC";
  static constexpr const char* kSortTimeList = "\"Euro Time\" ASC";
  static constexpr const char* kSortByDate = "Year ASC, Month ASC, Day ASC, \"Euro Time\" ASC, Subject ASC";

 private:
  void BindColumns();
  // The filter, sort, parameters and window of the next read.
  void SetQuery(std::string filter, std::string sort, std::vector<platform::odbc::Parameter> parameters = {},
                platform::odbc::RowWindow window = {});
  void Run(std::string filter, std::string sort, std::vector<platform::odbc::Parameter> parameters = {},
           platform::odbc::RowWindow window = {});
};
