// One stored event as a VEVENT: a series once, with the RRULE of its rule
// or, where the rule has none that yields exactly its rows, their dates.
#pragma once

#include <libical/ical.h>

#include <optional>
#include <string>
#include <vector>

#include "calendar/store/qm_date.h"

class CCalendarSet;

// An event gathered from its rows.
struct ExportedEvent {
  std::string uid;
  std::string subject;
  std::string usaTime;   // "----" for all day
  std::string euroTime;  // HHMM
  std::string rule;      // "none" or a rule text
  std::string text;
  std::string reminderList;  // the longest left on any of its rows
  std::string holidaysFile;
  std::vector<CQmDate> dates;  // of its rows, ascending
};

// A new VEVENT the caller owns; dtstamp is the time of the export.
icalcomponent* VeventOf(const ExportedEvent& event, const icaltimetype& dtstamp);
// A new VCALENDAR of this program, without components; the caller owns it.
icalcomponent* NewVcalendar();
// The clock's time in UTC, for a DTSTAMP.
icaltimetype IcalNow();

// An event with the creation timestamp its rows share.
struct GatheredEvent {
  std::string stamp;
  ExportedEvent event;
};

// Rows in the order CCalendarSet::ExportAll gives them, by stamp, gathered
// into events: the rows of a series follow each other, and one-time rows
// are events of their own even where they share a stamp.
class CEventGatherer final {
 public:
  // Takes the row the set is on; the event before it when the row starts
  // another.
  std::optional<GatheredEvent> Add(const CCalendarSet& row);
  // The last event.
  std::optional<GatheredEvent> Finish();

 private:
  std::optional<GatheredEvent> open_;
};
