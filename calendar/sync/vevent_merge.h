// What the server gets for an event it already has: the resource both
// sides agreed on, with what the calendar changed written into its VEVENT.
// Every property the calendar does not keep (location, attendees, the end
// time, categories, alarms it cannot hold, changed occurrences, a rule
// without an end) stays as the server had it.
#pragma once

#include <libical/ical.h>

#include <string>
#include <vector>

#include "calendar/ical/ical_export.h"
#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"

// agreed: the resource's VCALENDAR, whose VEVENT without RECURRENCE-ID is
// the event. dtstamp: now, in UTC. None when the resource has no such
// VEVENT.
IcalComponent MergedResource(icalcomponent* agreed, const ExportedEvent& local, const icaltimetype& dtstamp);

// A copy of a VEVENT whose rule has no end, starting days later: the same
// series from a later occurrence on. The calendar holds such a series over
// a window of its dates that moves on as time passes.
IcalComponent ShiftedSeries(icalcomponent* vevent, int days);
// The plan of the VEVENT, or of the window of its series without an end
// that starts on the date from, where that is one of its occurrences.
IcalEventPlan PlanOfWindow(const std::vector<icalcomponent*>& vevents, icalcomponent* vevent, const CQmDate& from);

// Whether the local reminder list holds a reminder the agreed one lacks:
// reminders that have come leave the list, which is no edit.
bool RemindersEdited(const std::string& agreed, const std::string& local);
