/*
 * Derives the values one saved event shares across its rows, then fills the fields of a new row
 * for each date. RowValuesOf runs once per save and StartEventRow once per occurrence, reusing the
 * same values and the same now.
 */
#include "calendar/events/event_rows.h"

#include "calendar/events/reminder_list.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/qm_date.h"

namespace {

// Reads two decimal digits at pos without checking them, so the euro time must hold digits there.
int TwoDigits(const std::string& text, std::size_t pos) { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); }

}  // namespace

std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TimeBoxText(const std::string& usaTime) {
  return usaTime.empty() || usaTime == kStoredAllDay ? std::string(kAllDayTime) : usaTime;
}

EventRowValues RowValuesOf(const EventFields& event, std::string stamp) {
  EventRowValues values;
  values.subject = WithoutLeadingBlanks(event.subject);
  // The time box's all-day entry is stored as "----"; any other text is stored as typed.
  values.usaTime = event.time == kAllDayTime ? kStoredAllDay : event.time;
  values.euroTime = CCalendarSet::EuroTime(values.usaTime);
  values.startHour = TwoDigits(values.euroTime, 0);
  values.startMinute = TwoDigits(values.euroTime, 2);
  values.rule = event.rule;
  values.stamp = std::move(stamp);
  values.text = event.text;
  values.reminderList = event.reminderList;
  values.reminder = event.reminderList.empty() ? 0 : 1;
  values.holidaysFile = event.holidaysFile;
  // Taken once, so the reminders of every occurrence are trimmed against the same moment.
  values.now = platform::CurrentClock().LocalNow();
  return values;
}

void StartEventRow(CCalendarSet& set, const EventRowValues& values, const CQmDate& date, bool first) {
  set.AddNew();
  set.m_Year = date.GetYear();
  set.m_Month = date.GetMonth();
  set.m_Day = date.GetDay();
  set.m_Date = CCalendarSet::StoredDate(date.GetYear(), date.GetMonth(), date.GetDay());
  set.m_Subject = values.subject;
  set.m_USA_Time = values.usaTime;
  set.m_Euro_Time = values.euroTime;
  set.m_Categories = "other";
  set.m_Occurrence = values.rule;
  set.m_Creation_Timestamp = values.stamp;
  set.m_Text = first ? values.text : std::string();
  set.m_Find = first ? 1 : 0;
  platform::DateTime start;
  start.year = date.GetYear();
  start.month = date.GetMonth();
  start.day = date.GetDay();
  start.hour = values.startHour;
  start.minute = values.startMinute;
  // The start is the occurrence's date at the event's hour and minute, so a past occurrence stores
  // an empty list and a near one drops the lead times already passed.
  set.m_ReminderString = StoredReminderList(values.reminderList, start, values.now);
  set.m_Reminder = values.reminder;
  set.m_HolidaysFile = values.holidaysFile;
}
