// A synced event on each side: the digest of a local event, what the import
// makes of a resource, and the plan that stores a local event again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/ical/ical_export.h"
#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"

// The event's first date as the calendar writes dates, or "-".
std::string FirstDate(const ExportedEvent& event);
std::optional<CQmDate> FirstOf(const ExportedEvent& event);
// Today's date, moved on by plusDays.
CQmDate Today(int plusDays);

// A hex digest of everything of the event the server sees, with reminders
// as the list given.
std::string Digest(const ExportedEvent& event, const std::string& reminders);
// The digest of an event measured against the agreed plan of its resource.
std::string AgreedDigest(const ExportedEvent& local, const IcalEventPlan& agreed);

// A resource as the import plans it.
struct PlannedResource {
  IcalComponent root;
  std::vector<IcalEventPlan> plans;  // one per VEVENT
  int events = 0;                    // the local events they make

  // The one plan of a resource that is one local event.
  const IcalEventPlan* Single() const {
    if (events != 1) return nullptr;
    for (const IcalEventPlan& plan : plans) {
      if (!plan.events.empty()) return &plan;
    }
    return nullptr;
  }
};


// from: the first date of the window the calendar holds of a series
// without an end.
PlannedResource PlanResource(const std::string& data, const std::optional<CQmDate>& from = std::nullopt);
// Whether the resource is one VEVENT whose rule has no end.
bool IsSeriesWithoutEnd(icalcomponent* root);
// The event the import stores for a plan of one event, as its rows read back.
ExportedEvent StoredForm(const IcalEventPlan& plan);
// A plan that stores the event as it is, under a new stamp.
IcalEventPlan PlanOf(const ExportedEvent& event);
