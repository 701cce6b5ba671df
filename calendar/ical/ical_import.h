// What one VEVENT becomes in the calendar: the events to store (one, a
// series, or one-time events for each occurrence) and, when that is not
// exactly what the file says, why. Needs no database.
#pragma once

#include <libical/ical.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/recurrence/rule_builder.h"
#include "calendar/store/qm_date.h"

// One start of an event in local time.
struct LocalStart {
  CQmDate date;
  bool allDay = false;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const LocalStart&) const = default;
};

// One event as the calendar stores it.
struct IcalStoredEvent {
  std::string time;  // a [USA Time] form, or the all-day time box text
  std::string rule;  // "none" or a rule text
  std::vector<CQmDate> dates;
};

struct IcalEventPlan {
  std::string subject;
  std::string text;
  std::string reminderList;
  std::string holidaysFile;
  std::string firstDate;              // YYYY-MM-DD, or as the file gave it
  std::optional<std::string> stamp;   // from a UID this calendar wrote
  std::vector<IcalStoredEvent> events;  // none when left out
  std::vector<std::string> changes;     // why it differs from the file
};

// The most occurrences an event keeps, the event writer's own limit; a
// series with more keeps its first ones.
inline constexpr int kMaxOccurrences = kMaxRuleDates;

// The starts of an event: DTSTART, RRULE, RDATE less EXDATE, in local time
// and ascending; at most kMaxOccurrences + 1 of them.
struct Occurrences {
  std::vector<LocalStart> starts;
  // When EXDATE or replaced take any out: the starts before they do.
  std::vector<LocalStart> whole;
  // The rule goes on after the last year libical's iterator reaches.
  bool pastLastYearWalked = false;
  // Why an RRULE's dates were not read (WhyRuleIsNotWalked), one per rule.
  std::vector<std::string> rulesNotRead;
};
Occurrences OccurrencesOf(icalcomponent* event, const std::set<std::string>& replaced = {});

// Plans every VEVENT of one file; knows the occurrences that other VEVENTs
// of the file replace (RECURRENCE-ID).
class CIcalPlanner final {
 public:
  explicit CIcalPlanner(const std::vector<icalcomponent*>& events);
  IcalEventPlan Plan(icalcomponent* event) const;

 private:
  // An occurrence of a series that another VEVENT changes or cancels.
  struct Replacement {
    icaltimetype id;  // its RECURRENCE-ID, in the zone it is given in
    bool cancelled;
  };
  std::map<std::string, std::vector<Replacement>> replaced_;  // by UID
};

// Whether the event's recurrence rule has neither COUNT nor UNTIL.
bool RuleHasNoEnd(icalcomponent* event);

// The creation timestamp in a UID this calendar wrote, else none.
std::optional<std::string> StampOfUid(const std::string& uid);
// The UID export writes for a creation timestamp.
std::string UidOfStamp(const std::string& stamp);
