// What the server gets for an event it already has: the resource both
// sides agreed on, with what the calendar changed written into its VEVENT.
// Every property the calendar does not keep (location, attendees, the end
// time, categories, alarms it cannot hold, changed occurrences, a rule
// without an end) stays as the server had it.
#pragma once

#include <libical/ical.h>

#include <string>

#include "calendar/ical/ical_export.h"
#include "calendar/ical/ical_file.h"

// agreed: the resource's VCALENDAR, whose VEVENT without RECURRENCE-ID is
// the event. dtstamp: now, in UTC. None when the resource has no such
// VEVENT.
IcalComponent MergedResource(icalcomponent* agreed, const ExportedEvent& local, const icaltimetype& dtstamp);

// Whether the local reminder list holds a reminder the agreed one lacks:
// reminders that have come leave the list, which is no edit.
bool RemindersEdited(const std::string& agreed, const std::string& local);
