// The digest of a local event covers what the server sees of it. Its
// reminder list counts as the agreed one while it only lost reminders that
// have come, so that the passing days never make an event look edited.
#include "calendar/sync/sync_resource.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "calendar/events/event_rows.h"
#include "calendar/ical/plan_writer.h"
#include "calendar/store/calendar_set.h"
#include "calendar/sync/vevent_merge.h"
#include "platform/clock/clock.h"

std::string FirstDate(const ExportedEvent& event) {
  return event.dates.empty() ? "-" : CCalendarSet::StoredDate(event.dates[0]);
}

// Each text field is followed by the unit separator byte, so moving text from one field into the
// next changes the joined string. The dates are sorted first, so their stored order does not
// change the digest.
std::string Digest(const ExportedEvent& event, const std::string& reminders) {
  std::string all;
  for (const std::string* part : {&event.subject, &event.usaTime, &event.rule, &event.text, &reminders,
                                  &event.holidaysFile}) {
    all += *part;
    all += '\x1f';
  }
  std::vector<CQmDate> dates = event.dates;
  std::sort(dates.begin(), dates.end());
  for (const CQmDate& date : dates) all += CCalendarSet::StoredDate(date);
  // libsodium is started once, on the first digest; a failed start throws here and on every later
  // call.
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium could not start");
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(all.data()), all.size(), nullptr, 0);
  char hex[2 * sizeof hash + 1];
  // crypto_generichash_BYTES is 32, so the digest is 64 hex characters, the width of the Digest
  // column.
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return hex;
}

std::string AgreedDigest(const ExportedEvent& local, const IcalEventPlan& agreed) {
  // RemindersEdited decides which list is hashed: when it reports no edit, the agreed plan's list
  // takes the place of the local one.
  return Digest(local, RemindersEdited(agreed.reminderList, local.reminderList) ? local.reminderList
                                                                               : agreed.reminderList);
}

PlannedResource PlanResource(const std::string& data, const std::optional<CQmDate>& from) {
  PlannedResource planned;
  std::string refusal;
  planned.root = ParseIcalFile(data, refusal);
  // A resource that does not parse yields no root, no plans and zero events, so Single() returns
  // null for it.
  if (!planned.root) return planned;
  const std::vector<icalcomponent*> vevents = ComponentsOf(planned.root.get(), ICAL_VEVENT_COMPONENT);
  const CIcalPlanner planner(vevents);
  for (icalcomponent* vevent : vevents) {
    // A window start applies only to a resource of exactly one VEVENT; otherwise each VEVENT is
    // planned by a planner built from all of them.
    planned.plans.push_back(from && vevents.size() == 1 ? PlanOfWindow(vevents, vevent, *from) : planner.Plan(vevent));
    planned.events += static_cast<int>(planned.plans.back().events.size());
  }
  return planned;
}

std::optional<CQmDate> FirstOf(const ExportedEvent& event) {
  if (event.dates.empty()) return std::nullopt;
  return event.dates.front();
}

bool IsSeriesWithoutEnd(icalcomponent* root) {
  const std::vector<icalcomponent*> vevents = ComponentsOf(root, ICAL_VEVENT_COMPONENT);
  return vevents.size() == 1 && RuleHasNoEnd(vevents[0]);
}

CQmDate Today(int plusDays) {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  CQmDate day(now.year, now.month, now.day);
  day.AddDays(plusDays);
  return day;
}

ExportedEvent StoredForm(const IcalEventPlan& plan) {
  // The plan must hold at least one stored event, as a plan returned by Single() does.
  const IcalStoredEvent& stored = plan.events.front();
  const EventRowValues values = RowValuesOf(FieldsOf(plan, stored), {});
  return {{}, values.subject, values.usaTime, values.euroTime, values.rule, values.text, values.reminderList,
          values.holidaysFile, stored.dates};
}

IcalEventPlan PlanOf(const ExportedEvent& event) {
  IcalEventPlan plan;
  plan.subject = event.subject;
  plan.text = event.text;
  plan.reminderList = event.reminderList;
  plan.holidaysFile = event.holidaysFile;
  plan.firstDate = FirstDate(event);
  // All the event's dates go into one stored event with its time box and rule.
  plan.events.push_back({TimeBoxText(event.usaTime), event.rule, event.dates});
  return plan;
}
