// The rows of one saved event as the store keeps them: what every row of
// the event shares, and the fields of the row for one date. The event
// writer and the iCalendar import write events the same way.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/events/event_writer.h"
#include "platform/clock/clock.h"

class CCalendarSet;
class CQmDate;

// The [USA Time] of an all-day event.
inline constexpr const char* kStoredAllDay = "----";

// The time box text for a stored [USA Time]: "----" and empty are all day.
std::string TimeBoxText(const std::string& usaTime);

// The subject as stored: leading white space removed.
std::string WithoutLeadingBlanks(const std::string& text);

struct EventRowValues {
  std::string subject;
  std::string usaTime;
  std::string euroTime;
  int startHour = 0;
  int startMinute = 0;
  std::string rule;
  std::string stamp;
  std::string text;
  std::string reminderList;
  std::int32_t reminder = 0;
  std::string holidaysFile;
  platform::DateTime now;
};

// The shared values of an event saved now under stamp; the date and the
// identity of the fields are not used.
EventRowValues RowValuesOf(const EventFields& event, std::string stamp);

// Starts a new row of the event on date in the set (AddNew and every
// field); the caller writes it with Update. Only the first row of a series
// carries the text and [Find] 1.
void StartEventRow(CCalendarSet& set, const EventRowValues& values, const CQmDate& date, bool first);
