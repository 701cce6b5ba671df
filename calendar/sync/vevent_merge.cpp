// A field is written back only where the event differs from what the
// import makes of the agreed VEVENT, so that an untouched field keeps the
// form the server gave it (its zone, its rule without an end). A changed
// start is written as the calendar keeps it, floating, as the export does.
#include "calendar/sync/vevent_merge.h"

#include <chrono>
#include <string_view>
#include <vector>

#include "calendar/events/event_rows.h"
#include "calendar/events/event_writer.h"
#include "calendar/events/reminder_list.h"
#include "calendar/ical/ical_import.h"
#include "calendar/ical/ical_rule.h"

namespace {

// Gathers every property of the kind first and removes them afterwards, so the first/next walk
// over the component is not changed while properties are taken out. Each removed property is freed
// here.
void RemoveAll(icalcomponent* from, icalproperty_kind kind) {
  std::vector<icalproperty*> found;
  for (icalproperty* p = icalcomponent_get_first_property(from, kind); p != nullptr;
       p = icalcomponent_get_next_property(from, kind)) {
    found.push_back(p);
  }
  for (icalproperty* p : found) {
    icalcomponent_remove_property(from, p);
    icalproperty_free(p);
  }
}

// Leaves into with exactly the properties of this kind that from has, as clones, so from is
// untouched. When from has none, the kind simply disappears from into.
void Replace(icalcomponent* into, icalcomponent* from, icalproperty_kind kind) {
  RemoveAll(into, kind);
  for (icalproperty* p = icalcomponent_get_first_property(from, kind); p != nullptr;
       p = icalcomponent_get_next_property(from, kind)) {
    icalcomponent_add_property(into, icalproperty_new_clone(p));
  }
}

// An alarm the calendar reads into its reminder list: shown or sounded a
// while before the start.
bool IsReminder(icalcomponent* alarm) {
  icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
  icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
  // An alarm lacking either ACTION or TRIGGER is never taken for a reminder.
  if (action == nullptr || trigger == nullptr) return false;
  const icalproperty_action kind = icalproperty_get_action(action);
  // Only DISPLAY and AUDIO alarms with a relative trigger (null absolute time) count. The EMAIL
  // alarm in the test's agreed resource, or any alarm at a fixed time, is therefore kept by
  // ReplaceReminders.
  return (kind == ICAL_ACTION_DISPLAY || kind == ICAL_ACTION_AUDIO) &&
         icaltime_is_null_time(icalproperty_get_trigger(trigger).time);
}

// Takes off the server's reminder alarms and then adds clones of the alarms in fresh, the VEVENT
// built from the local event. Alarms that are not reminders stay where they were.
void ReplaceReminders(icalcomponent* into, icalcomponent* from) {
  std::vector<icalcomponent*> found;
  for (icalcomponent* c = icalcomponent_get_first_component(into, ICAL_VALARM_COMPONENT); c != nullptr;
       c = icalcomponent_get_next_component(into, ICAL_VALARM_COMPONENT)) {
    if (IsReminder(c)) found.push_back(c);
  }
  // Removal waits until the walk is over, as in RemoveAll, and each removed alarm is freed.
  for (icalcomponent* c : found) {
    icalcomponent_remove_component(into, c);
    icalcomponent_free(c);
  }
  for (icalcomponent* c = icalcomponent_get_first_component(from, ICAL_VALARM_COMPONENT); c != nullptr;
       c = icalcomponent_get_next_component(from, ICAL_VALARM_COMPONENT)) {
    icalcomponent_add_component(into, icalcomponent_new_clone(c));
  }
}

// Tests the list only at offsets that are multiples of the code's length. For list "01h15m" and
// code "15m", offsets 0 ("01h") and 3 ("15m") are compared, and the match is found. A code
// straddling two entries never matches.
bool Holds(const std::string& list, std::string_view code) {
  for (std::size_t at = 0; at + code.size() <= list.size(); at += code.size()) {
    if (list.compare(at, code.size(), code) == 0) return true;
  }
  return false;
}

// The stored time of a planned event, in the form the rows hold it.
std::string StoredTime(const std::string& timeBoxText) {
  // Only the time is filled in and the other fields are left default. The row conversion then
  // gives the planned time in the same form as local.usaTime, so the two can be compared directly.
  EventFields fields;
  fields.time = timeBoxText;
  return RowValuesOf(fields, {}).usaTime;
}

// Writes the local start, dates and rule. A series without an end whose
// rule and last stored date are unchanged keeps its rule: the calendar
// holds only the first of its dates.
void ReplaceTiming(icalcomponent* vevent, icalcomponent* fresh, const IcalStoredEvent& agreed,
                   const ExportedEvent& local) {
  // In the StartTime test case, the last of the held dates and the recurrence are unchanged, so
  // the server's RRULE without UNTIL stays. In SeriesEnded, the local last date becomes 2026-01-19
  // and the rule gains UNTIL, so the rule is replaced.
  const bool keepRule = RuleHasNoEnd(vevent) && local.rule != "none" && !local.dates.empty() && !agreed.dates.empty() &&
                        agreed.dates.back() == local.dates.back() &&
                        RecurrenceOfRule(local.rule) == RecurrenceOfRule(agreed.rule);
  // An event counts as untimed when the server's start is a date or the local time is the stored
  // all-day value.
  const bool timed = !icaltime_is_date(icalcomponent_get_dtstart(vevent)) && local.usaTime != kStoredAllDay;
  // Duration and the presence of an end are read from the server's properties before they are
  // replaced below. After the swap, they would describe fresh instead.
  const icaldurationtype duration = icalcomponent_get_duration(vevent);
  const bool hadEnd = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY) != nullptr ||
                      icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY) != nullptr;
  // DURATION is dropped and not taken from fresh; a lasting time is written back only as DTEND
  // below.
  RemoveAll(vevent, ICAL_DURATION_PROPERTY);
  for (const icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_RDATE_PROPERTY,
                                       ICAL_EXDATE_PROPERTY}) {
    Replace(vevent, fresh, kind);
  }
  if (!keepRule) Replace(vevent, fresh, ICAL_RRULE_PROPERTY);
  // A timed event keeps how long it lasts.
  if (timed && hadEnd) {
    const icaltimetype start = icalcomponent_get_dtstart(vevent);
    icalcomponent_add_property(vevent, icalproperty_new_dtend(icaltime_add(start, duration)));
  }
}

// Returns the first VEVENT without RECURRENCE-ID. Changed occurrences carry one and are never
// chosen; the result is null when every VEVENT has one.
icalcomponent* MasterOf(icalcomponent* calendar) {
  for (icalcomponent* c : ComponentsOf(calendar, ICAL_VEVENT_COMPONENT)) {
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) return c;
  }
  return nullptr;
}

}  // namespace

// Works on a clone owned by the returned IcalComponent, moving only DTSTART and DTEND. The rule
// and every other property stay as they were. icaltime_adjust carries days across months, for
// example 20260105 plus 14 days gives 20260119.
IcalComponent ShiftedSeries(icalcomponent* vevent, int days) {
  IcalComponent shifted(icalcomponent_new_clone(vevent));
  for (const icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY}) {
    icalproperty* property = icalcomponent_get_first_property(shifted.get(), kind);
    if (property == nullptr) continue;
    icaltimetype time = kind == ICAL_DTSTART_PROPERTY ? icalproperty_get_dtstart(property)
                                                      : icalproperty_get_dtend(property);
    icaltime_adjust(&time, days, 0, 0, 0);
    if (kind == ICAL_DTSTART_PROPERTY) {
      icalproperty_set_dtstart(property, time);
    } else {
      icalproperty_set_dtend(property, time);
    }
  }
  return shifted;
}

IcalEventPlan PlanOfWindow(const std::vector<icalcomponent*>& vevents, icalcomponent* vevent, const CQmDate& from) {
  const CIcalPlanner planner(vevents);
  IcalEventPlan plan = planner.Plan(vevent);
  // Windowing applies only to a rule without an end that plans to exactly one event with dates.
  // Any other plan is returned as planned.
  if (!RuleHasNoEnd(vevent) || plan.events.size() != 1 || plan.events[0].dates.empty()) return plan;
  const CQmDate first = plan.events[0].dates.front();
  // If the series already starts on or after from, the plain plan is the window.
  if (!(first < from)) return plan;
  using namespace std::chrono;
  // Converts to sys_days so that the difference counts calendar days across month and year ends.
  const auto day = [](const CQmDate& date) {
    return sys_days(year_month_day(year(date.GetYear()), month(static_cast<unsigned>(date.GetMonth())),
                                   std::chrono::day(static_cast<unsigned>(date.GetDay()))));
  };
  // For example, first 2026-01-05 and from 2026-01-19 give a shift of 14 days.
  const IcalComponent shifted = ShiftedSeries(vevent, static_cast<int>((day(from) - day(first)).count()));
  IcalEventPlan window = planner.Plan(shifted.get());
  // The shifted plan is used only when it starts exactly on from, meaning from is one of the
  // occurrences. Otherwise the unshifted plan is returned.
  if (window.events.size() == 1 && !window.events[0].dates.empty() && window.events[0].dates.front() == from) {
    // Only events and changes come from the window; subject, text and reminders stay from the
    // first plan.
    plan.events = window.events;
    plan.changes = window.changes;
  }
  return plan;
}

// Returns true only if local holds a known code that agreed lacks; removals alone return false. In
// the test, "" keeps both server alarms, while "01h15m" adds a code and rewrites the reminders.
bool RemindersEdited(const std::string& agreed, const std::string& local) {
  for (const ReminderCode& code : ReminderCodes()) {
    if (Holds(local, code.code) && !Holds(agreed, code.code)) return true;
  }
  return false;
}

IcalComponent MergedResource(icalcomponent* agreed, const ExportedEvent& local, const icaltimetype& dtstamp) {
  // All edits go to a clone, so the caller's agreed resource is never changed.
  IcalComponent merged(icalcomponent_new_clone(agreed));
  icalcomponent* vevent = MasterOf(merged.get());
  // When there is no master VEVENT, the clone is released with merged and an empty result is
  // returned.
  if (vevent == nullptr) return nullptr;
  // A series without an end is compared over the window the calendar holds.
  const IcalEventPlan plan = local.dates.empty()
                                 ? CIcalPlanner(ComponentsOf(merged.get(), ICAL_VEVENT_COMPONENT)).Plan(vevent)
                                 : PlanOfWindow(ComponentsOf(merged.get(), ICAL_VEVENT_COMPONENT), vevent,
                                                local.dates.front());
  // fresh is the export's VEVENT for the local event. It serves only as the source of the
  // properties copied in.
  IcalComponent fresh(VeventOf(local, dtstamp));
  // DTSTAMP is replaced even when nothing else differs; that is the one change the unchanged test
  // tolerates.
  Replace(vevent, fresh.get(), ICAL_DTSTAMP_PROPERTY);
  if (plan.subject != local.subject) Replace(vevent, fresh.get(), ICAL_SUMMARY_PROPERTY);
  if (plan.text != local.text) Replace(vevent, fresh.get(), ICAL_DESCRIPTION_PROPERTY);
  if (RemindersEdited(plan.reminderList, local.reminderList)) ReplaceReminders(vevent, fresh.get());
  // Timing counts as the same only with exactly one planned event, an identical date list and an
  // equal stored time.
  const bool sameTiming = plan.events.size() == 1 && plan.events[0].dates == local.dates &&
                          StoredTime(plan.events[0].time) == local.usaTime;
  if (!sameTiming) {
    // A default stored event stands in when the plan is not exactly one event. Its empty dates
    // make keepRule false, so the rule is rewritten too.
    static const IcalStoredEvent kNone;
    ReplaceTiming(vevent, fresh.get(), plan.events.size() == 1 ? plan.events[0] : kNone, local);
  }
  return merged;
}
