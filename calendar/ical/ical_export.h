// One stored event as a VEVENT: a series once, with the RRULE of its rule
// or, where the rule has none that yields exactly its rows, their dates.
#pragma once

#include <libical/ical.h>

#include <string>
#include <vector>

#include "calendar/store/qm_date.h"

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
