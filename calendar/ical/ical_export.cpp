// Times are written floating, as the calendar keeps them: wall-clock time
// with no zone, so that they read back unchanged wherever they are opened.
#include "calendar/ical/ical_export.h"

#include "calendar/events/event_rows.h"
#include "calendar/events/reminder_list.h"
#include "calendar/ical/ical_import.h"
#include "calendar/ical/ical_rule.h"
#include "calendar/store/calendar_set.h"
#include "platform/clock/clock.h"

namespace {

// An all-day event is marked by usaTime holding kStoredAllDay. Any other event takes its hour and
// minute from euroTime.
bool IsAllDay(const ExportedEvent& event) { return event.usaTime == kStoredAllDay; }

// Reads two decimal digits at pos, returning 0 when the text is too short or either character is
// not a digit. For "0930", pos 0 gives 9 and pos 2 gives 30.
int Digits(const std::string& text, std::size_t pos) {
  if (text.size() < pos + 2 || text[pos] < '0' || text[pos] > '9' || text[pos + 1] < '0' || text[pos + 1] > '9') {
    return 0;
  }
  return (text[pos] - '0') * 10 + (text[pos + 1] - '0');
}

// The zone stays unset, so the time is written floating. The modulo keeps odd stored digits in
// range: "2575" gives 01:15.
icaltimetype StartOn(const ExportedEvent& event, const CQmDate& date) {
  icaltimetype time = icaltime_null_time();
  time.year = date.GetYear();
  time.month = date.GetMonth();
  time.day = date.GetDay();
  if (IsAllDay(event)) {
    time.is_date = 1;
  } else {
    time.hour = Digits(event.euroTime, 0) % 24;
    time.minute = Digits(event.euroTime, 2) % 60;
  }
  return time;
}

void AddAlarms(icalcomponent* vevent, const ExportedEvent& event) {
  // reminderList is a run of three-character codes. Each match adds one display alarm that fires
  // the code's lead time before the start. Alarms follow the order of ReminderCodes(), and a code
  // listed twice yields two alarms.
  for (const ReminderCode& code : ReminderCodes()) {
    for (std::size_t at = 0; at + 3 <= event.reminderList.size(); at += 3) {
      if (event.reminderList.compare(at, 3, code.code) != 0) continue;
      icaltriggertype trigger{};
      trigger.time = icaltime_null_time();
      trigger.duration = icaldurationtype_from_int(-static_cast<int>(code.LeadSeconds()));
      icalcomponent_add_component(
          vevent, icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                                      icalproperty_new_trigger(trigger),
                                      icalproperty_new_description(event.subject.c_str()), nullptr));
    }
  }
}

void AddDates(icalcomponent* vevent, const ExportedEvent& event) {
  // The first date is already DTSTART, so only the later dates are written as RDATEs.
  for (std::size_t i = 1; i < event.dates.size(); ++i) {
    icaldatetimeperiodtype rdate{};
    rdate.time = StartOn(event, event.dates[i]);
    rdate.period = icalperiodtype_null_period();
    icalcomponent_add_property(vevent, icalproperty_new_rdate(rdate));
  }
}

// iCalendar has one line break, and libical writes none for a carriage
// return: a line that one ends alone would run into the next.
std::string WithLineFeeds(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "\r\n" pair keeps only its "\n", and a lone "\r" becomes "\n". For example, "a\rb\r\nc"
    // becomes "a\nb\nc".
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return lines;
}

// True when the RRULE yields exactly the event's dates.
bool AddRule(icalcomponent* vevent, const ExportedEvent& event) {
  const std::optional<std::string> text = RecurrenceOfRule(event.rule);
  if (!text) return false;
  icalrecurrencetype recurrence = icalrecurrencetype_from_string(text->c_str());
  // UNTIL is set to the last stored date so the expansion stops there.
  recurrence.until = StartOn(event, event.dates.back());
  icalproperty* rrule = icalproperty_new_rrule(recurrence);
  icalcomponent_add_property(vevent, rrule);
  std::vector<CQmDate> yielded;
  // The RRULE is checked by expanding the component again. If it does not reproduce the stored
  // dates exactly, the rule is removed and freed, and the caller writes RDATEs instead.
  for (const LocalStart& start : OccurrencesOf(vevent).starts) yielded.push_back(start.date);
  if (yielded == event.dates) return true;
  icalcomponent_remove_property(vevent, rrule);
  icalproperty_free(rrule);
  return false;
}

}  // namespace

// The caller owns the returned component. event.dates must not be empty, because its first date
// becomes DTSTART.
icalcomponent* VeventOf(const ExportedEvent& event, const icaltimetype& dtstamp) {
  icalcomponent* vevent = icalcomponent_vanew(
      ICAL_VEVENT_COMPONENT, icalproperty_new_uid(event.uid.c_str()), icalproperty_new_dtstamp(dtstamp),
      icalproperty_new_dtstart(StartOn(event, event.dates.front())), nullptr);
  // An empty SUMMARY is valid, but libical-based readers note it as an error.
  if (!event.subject.empty()) icalcomponent_add_property(vevent, icalproperty_new_summary(event.subject.c_str()));
  // For an all-day event, DTEND is the following day, so the event covers exactly its one date.
  if (IsAllDay(event)) {
    CQmDate next = event.dates.front();
    next.AddDays(1);
    icalcomponent_add_property(vevent, icalproperty_new_dtend(StartOn(event, next)));
  }
  if (!event.text.empty()) {
    icalcomponent_add_property(vevent, icalproperty_new_description(WithLineFeeds(event.text).c_str()));
  }
  // A one-time event with a single date needs neither an RRULE nor RDATEs.
  if ((event.dates.size() > 1 || event.rule != "none") && !AddRule(vevent, event)) AddDates(vevent, event);
  if (!event.holidaysFile.empty()) {
    icalproperty* holidays = icalproperty_new_x(event.holidaysFile.c_str());
    icalproperty_set_x_name(holidays, "X-TAVLO-HOLIDAYS-FILE");
    icalcomponent_add_property(vevent, holidays);
  }
  AddAlarms(vevent, event);
  return vevent;
}

std::optional<GatheredEvent> CEventGatherer::Add(const CCalendarSet& row) {
  constexpr const char* kOneTime = "none";
  const bool series = row.m_Occurrence != kOneTime;
  std::optional<GatheredEvent> done;
  // Rows of one series arrive one after another with the same creation stamp. Any other row closes
  // the open event. For rows S, S of one series followed by a one-time row T, the third call
  // returns the series with two dates.
  if (open_ && !(series && open_->event.rule != kOneTime && row.m_Creation_Timestamp == open_->stamp)) {
    done = std::move(open_);
    open_.reset();
  }
  if (!open_) {
    open_ = GatheredEvent{row.m_Creation_Timestamp,
                          ExportedEvent{UidOfStamp(row.m_Creation_Timestamp), row.m_Subject, row.m_USA_Time,
                                        row.m_Euro_Time, series ? row.m_Occurrence : kOneTime, {}, {},
                                        row.m_HolidaysFile, {}}};
  }
  ExportedEvent& event = open_->event;
  // The text lives on the series' [Find] row; the longest reminder list is
  // the one the scan and the passing days have cut least.
  if (row.m_Find > 0 && event.text.empty()) event.text = row.m_Text;
  // Keeping the longest list means the reminders that survive are those of the least-cut row.
  if (row.m_ReminderString.size() > event.reminderList.size()) event.reminderList = row.m_ReminderString;
  CQmDate date;
  // A row whose stored date is invalid adds no date, and the event keeps the others.
  if (date.SetDate(row.m_Year, row.m_Month, row.m_Day)) event.dates.push_back(date);
  return done;
}

// Must be called after the last row to get the event still open. It returns nothing if no row was
// added.
std::optional<GatheredEvent> CEventGatherer::Finish() {
  std::optional<GatheredEvent> done = std::move(open_);
  open_.reset();
  return done;
}

// DTSTAMP is written in UTC, taken from the platform clock, unlike the floating event times.
icaltimetype IcalNow() {
  const platform::DateTime utc = platform::CurrentClock().UtcNow();
  icaltimetype now = icaltime_null_time();
  now.year = utc.year;
  now.month = utc.month;
  now.day = utc.day;
  now.hour = utc.hour;
  now.minute = utc.minute;
  now.second = utc.second;
  now.zone = icaltimezone_get_utc_timezone();
  return now;
}

// The caller owns the new calendar and adds the events to it.
icalcomponent* NewVcalendar() {
  return icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                             icalproperty_new_prodid("-//TavloCalendar//TavloCalendar//EN"), nullptr);
}
