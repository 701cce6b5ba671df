// Row texts of the results list: the long date heading of a one-time event,
// "recurs from ... to ..." of a series, and the time and subject below.
#include "calendar/find/found_row.h"


#include "calendar/recurrence/recurrence_module.h"
#include "calendar/store/calendar_set.h"
#include "calendar/views/date_header.h"
#include "platform/text/text.h"

namespace {

constexpr const char* kNoRule = "none";
constexpr const char* kAllDay = "----";

std::string SeriesHeading(const SeriesDates& dates) {
  return platform::text::Format("%s%d%s%d%s%d%s%d%s%d%s%d", "recurs from ", dates.first.GetMonth(), "/",
                                dates.first.GetDay(), "/", dates.first.GetYear(), " to ", dates.last.GetMonth(), "/",
                                dates.last.GetDay(), "/", dates.last.GetYear());
}

}  // namespace

std::optional<SeriesDates> WalkSeries(const std::string& rule, const CQmDate& today) {
  CRecurrenceModule walk;
  walk.SetRule(rule);
  std::optional<SeriesDates> dates;
  bool nextFound = false;
  while (!walk.IsEnd()) {
    const std::optional<CQmDate> date = walk.NextDate();
    if (walk.IsEnd() || !date) break;
    if (!dates) dates = SeriesDates{*date, *date, *date};
    dates->last = *date;
    // An occurrence counts from its midnight, so one dated today is past.
    if (!nextFound && *date > today) {
      dates->next = *date;
      nextFound = true;
    }
  }
  if (dates && !nextFound) dates->next = dates->last;
  return dates;
}

FoundRow FoundRowOf(const CCalendarSet& set, const CQmDate& today) {
  FoundRow row;
  std::optional<SeriesDates> series;
  if (set.m_Occurrence != kNoRule) series = WalkSeries(set.m_Occurrence, today);
  if (series) {
    row.date = series->next;
    row.heading = SeriesHeading(*series);
    row.rowFilter = CCalendarSet::OneOccurrenceFilter(row.date.GetYear(), row.date.GetMonth(), row.date.GetDay(),
                                                      set.m_Creation_Timestamp);
  } else {
    // A one-time event, or a series whose rule no longer yields a date:
    // its own row is all there is to show.
    row.date = CQmDate(set.m_Year, set.m_Month, set.m_Day);
    row.heading = CDateHeader().LongHeading(set.m_Month, set.m_Day, set.m_Year);
    row.rowFilter =
        CCalendarSet::OneOccurrenceFilter(set.m_Year, set.m_Month, set.m_Day, set.m_Creation_Timestamp);
  }
  row.detail = set.m_USA_Time == kAllDay
                   ? set.m_Subject
                   : platform::text::Format("%s  %s", set.m_USA_Time.c_str(), set.m_Subject.c_str());
  return row;
}
