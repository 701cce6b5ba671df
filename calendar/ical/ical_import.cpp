// Reading VEVENTs. Times with a zone (TZID or UTC) become local time through
// the machine's own zone, so each occurrence is converted on its own: a
// series that keeps its wall-clock time elsewhere may not keep it here
// across daylight-saving changes, and is then stored occurrence by
// occurrence. A rule is stored as one of the calendar's rules only when
// that rule yields exactly the dates the file gives.
#include "calendar/ical/ical_import.h"

#include <algorithm>
#include <ctime>
#include <string_view>

#include "calendar/events/event_writer.h"
#include "calendar/events/reminder_list.h"
#include "calendar/ical/ical_rule.h"
#include "calendar/store/calendar_set.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

constexpr std::size_t kSubjectLimit = CCalendarSet::kSubjectCharacters;
constexpr std::size_t kTextLimit = CCalendarSet::kTextCharacters;
constexpr long long kDaySeconds = 86400;
constexpr const char* kUidDomain = "@TavloCalendar";

std::string KeyOf(const LocalStart& start) {
  const std::string date = CCalendarSet::StoredDate(start.date);
  return start.allDay ? date : Format("%s %.2d:%.2d:%.2d", date.c_str(), start.hour, start.minute, start.second);
}

bool StartBefore(const LocalStart& a, const LocalStart& b) {
  if (a.date != b.date) return a.date < b.date;
  return std::tuple(!a.allDay, a.hour, a.minute, a.second) < std::tuple(!b.allDay, b.hour, b.minute, b.second);
}

// The zone a time is given in, as Zoned attached it; none for floating
// times.
const icaltimezone* ZoneOf(const icaltimetype& time) {
  if (icaltime_is_utc(time)) return icaltimezone_get_utc_timezone();
  return icaltime_get_timezone(time);
}

icalcomponent* CalendarOf(icalcomponent* component) {
  while (component != nullptr && icalcomponent_isa(component) != ICAL_VCALENDAR_COMPONENT) {
    component = icalcomponent_get_parent(component);
  }
  return component;
}

// The system's rules of a TZID it knows by name.
icaltimezone* SystemZone(const char* tzid) {
  if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid)) return zone;
  return icaltimezone_get_builtin_timezone_from_tzid(tzid);
}

// The zone a TZID names: the system's rules where it knows the name, for
// they cover every year and a file's VTIMEZONE often begins with the year
// it was written; else the file's VTIMEZONE; none when neither knows it.
icaltimezone* ZoneNamed(const char* tzid, icalcomponent* event) {
  if (icaltimezone* zone = SystemZone(tzid)) return zone;
  icalcomponent* calendar = CalendarOf(event);
  return calendar != nullptr ? icalcomponent_get_timezone(calendar, tzid) : nullptr;
}

// A property's time with the zone of its TZID attached. libical attaches
// none to RDATE and RECURRENCE-ID, and prefers the file's VTIMEZONE.
icaltimetype Zoned(icaltimetype time, icalproperty* property) {
  if (icaltime_is_null_time(time) || icaltime_is_utc(time) || icaltime_is_date(time)) return time;
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  time.zone = tzid != nullptr ? ZoneNamed(icalparameter_get_tzid(tzid), icalproperty_get_parent(property)) : nullptr;
  return time;
}

icaltimetype StartOf(icalcomponent* event) {
  icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  return dtstart != nullptr ? Zoned(icalproperty_get_dtstart(dtstart), dtstart) : icaltime_null_time();
}

icaltimetype EndOf(icalcomponent* event, const icaltimetype& start) {
  if (icalproperty* dtend = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    return Zoned(icalproperty_get_dtend(dtend), dtend);
  }
  if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    if (!icaltime_is_null_time(start)) return icaltime_add(start, icalproperty_get_duration(duration));
  }
  return icaltime_null_time();
}

icaltimetype RecurrenceIdOf(icalcomponent* event) {
  icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
  return id != nullptr ? Zoned(icalproperty_get_recurrenceid(id), id) : icaltime_null_time();
}

std::optional<LocalStart> ToLocal(const icaltimetype& time, const icaltimezone* zone) {
  if (icaltime_is_null_time(time)) return std::nullopt;
  LocalStart start;
  int year = time.year, month = time.month, day = time.day;
  if (icaltime_is_date(time)) {
    start.allDay = true;
  } else if (zone == nullptr) {
    start.hour = time.hour;
    start.minute = time.minute;
    start.second = time.second;
  } else {
    const time_t instant = icaltime_as_timet_with_zone(time, zone);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return std::nullopt;
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    start.hour = local.tm_hour;
    start.minute = local.tm_min;
    start.second = local.tm_sec;
  }
  if (!start.date.SetDate(year, month, day)) return std::nullopt;
  return start;
}

// Seconds since 1970 of a time; a floating time or a date is local time.
long long InstantOf(const icaltimetype& time) {
  if (const icaltimezone* zone = ZoneOf(time); zone != nullptr && !icaltime_is_date(time)) {
    return static_cast<long long>(icaltime_as_timet_with_zone(time, zone));
  }
  std::tm local{};
  local.tm_year = time.year - 1900;
  local.tm_mon = time.month - 1;
  local.tm_mday = time.day;
  if (!icaltime_is_date(time)) {
    local.tm_hour = time.hour;
    local.tm_min = time.minute;
    local.tm_sec = time.second;
  }
  local.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&local));
}

// The first change of a file's VTIMEZONE: libical guesses the offset of
// the times before it.
icaltimetype FirstChangeOf(const icaltimezone* zone) {
  icaltimetype first = icaltime_null_time();
  icalcomponent* definition = icaltimezone_get_component(const_cast<icaltimezone*>(zone));
  if (definition == nullptr) return first;
  for (icalcomponent* c = icalcomponent_get_first_component(definition, ICAL_ANY_COMPONENT); c != nullptr;
       c = icalcomponent_get_next_component(definition, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
    const icaltimetype start = icalcomponent_get_dtstart(c);
    if (!icaltime_is_null_time(start) && (icaltime_is_null_time(first) || icaltime_compare(start, first) < 0)) {
      first = start;
    }
  }
  return first;
}

bool IsCancelled(icalcomponent* event) { return icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED; }

// Dates outside the calendar's years end the walk of a rule.
bool BeyondCalendar(const icaltimetype& time) { return time.year > 9999; }

// libical's iterator ends its walk of any rule in this year.
constexpr int kLastYearWalked = 2582;

// The occurrence a RECURRENCE-ID or EXDATE names. On an all-day series it
// is the date as written: some servers write a date-time there.
std::optional<std::string> KeyOfOccurrence(const icaltimetype& id, bool allDaySeries) {
  if (allDaySeries) {
    CQmDate date;
    if (!date.SetDate(id.year, id.month, id.day)) return std::nullopt;
    return CCalendarSet::StoredDate(date);
  }
  const std::optional<LocalStart> local = ToLocal(id, ZoneOf(id));
  if (!local) return std::nullopt;
  return KeyOf(*local);
}

std::string Lead(long long seconds) {
  const auto unit = [](long long n, const char* name) {
    return Format("%lld %s%s", n, name, n == 1 ? "" : "s");
  };
  if (seconds % kDaySeconds == 0) return unit(seconds / kDaySeconds, "day");
  if (seconds % 3600 == 0) return unit(seconds / 3600, "hour");
  if (seconds % 60 == 0) return unit(seconds / 60, "minute");
  return unit(seconds, "second");
}

std::string PropertyText(icalcomponent* event, icalproperty_kind kind) {
  icalproperty* property = icalcomponent_get_first_property(event, kind);
  if (property == nullptr) return {};
  const char* value = icalvalue_get_text(icalproperty_get_value(property));
  return value ? value : "";
}

std::string XPropertyText(icalcomponent* event, const char* name) {
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
    const char* x = icalproperty_get_x_name(p);
    if (x != nullptr && std::string(x) == name) {
      const char* value = icalproperty_get_x(p);
      return value ? value : "";
    }
  }
  return {};
}

struct EventTimes {
  icaltimetype start;
  const icaltimezone* zone;
  long long durationSeconds;  // 0 when the file gives no end
  bool hasEnd;
};

EventTimes TimesOf(icalcomponent* event) {
  EventTimes times{StartOf(event), nullptr, 0, false};
  times.zone = ZoneOf(times.start);
  const icaltimetype end = EndOf(event, times.start);
  if (!icaltime_is_null_time(end) && !icaltime_is_null_time(times.start)) {
    times.durationSeconds = InstantOf(end) - InstantOf(times.start);
    times.hasEnd = true;
  }
  return times;
}

// The reminder list of the event's VALARMs, each alarm at the nearest code
// not later than it; what could not be kept exactly goes to changes.
std::string ReminderListOf(icalcomponent* event, const EventTimes& times, bool recurring,
                           std::vector<std::string>& changes) {
  const std::span<const ReminderCode> codes = ReminderCodes();
  std::vector<bool> chosen(codes.size(), false);
  for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm != nullptr;
       alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (trigger == nullptr) {
      changes.push_back("an alarm without a trigger left out");
      continue;
    }
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    long long lead = 0;
    if (!icaltime_is_null_time(value.time)) {
      if (recurring) {
        changes.push_back("an alarm at a fixed time left out");
        continue;
      }
      lead = InstantOf(times.start) - InstantOf(value.time);
    } else {
      lead = -static_cast<long long>(icaldurationtype_as_int(value.duration));
      icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
      if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) {
        long long duration = times.durationSeconds;
        if (!times.hasEnd && icaltime_is_date(times.start)) duration = kDaySeconds;
        lead -= duration;
      }
    }
    if (lead < 0) {
      changes.push_back("an alarm " + Lead(-lead) + " after the start left out");
      continue;
    }
    // Codes run from the longest lead to the shortest: the last one that
    // still comes at or before the alarm is the nearest.
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (codes[i].LeadSeconds() >= lead) nearest = i;
    }
    if (!nearest) {
      changes.push_back("an alarm " + Lead(lead) + " before the start left out: reminders reach 90 days at most");
      continue;
    }
    if (codes[*nearest].LeadSeconds() != lead) {
      changes.push_back("an alarm " + (lead == 0 ? std::string("at the start") : Lead(lead) + " before the start") +
                        " moved to " + Lead(codes[*nearest].LeadSeconds()) + " before");
    }
    if (chosen[*nearest]) changes.push_back("two alarms at " + Lead(codes[*nearest].LeadSeconds()) + " before joined");
    chosen[*nearest] = true;
  }
  std::string list;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (chosen[i]) list += codes[i].code;
  }
  return list;
}

// The [USA Time] form of a time of day.
std::string UsaTime(int hour, int minute) {
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return Format("%d%s%.2d%s", twelve, ":", minute, hour < 12 ? " am" : " pm");
}

std::string TimeOf(const LocalStart& start) { return start.allDay ? kAllDayTime : UsaTime(start.hour, start.minute); }

// The calendar rule of the event's one RRULE when it yields exactly dates.
std::optional<std::string> RuleOfFile(icalcomponent* event, const std::vector<CQmDate>& dates) {
  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (rrule == nullptr || icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY) != nullptr) return std::nullopt;
  std::optional<std::string> rule = RuleOfRecurrence(icalproperty_get_rrule(rrule), dates.front(), dates.back());
  if (rule && DatesOfRule(*rule, kMaxOccurrences) != dates) rule.reset();
  return rule;
}


// Why the calendar keeps fewer dates of a series than its rule gives, if
// it does: a rule without an end, more dates than the writer stores, or
// dates after the last year libical walks.
std::optional<std::string> WhyCutShort(icalcomponent* event, bool cut, bool pastLastYearWalked) {
  if (RuleHasNoEnd(event)) return "no end";
  if (cut) return Format("more than %d dates", kMaxOccurrences);
  if (pastLastYearWalked) return Format("dates after the year %d not read", kLastYearWalked);
  return std::nullopt;
}

// Properties libical could not read and left out of the event. An empty
// value, which libical also notes, is valid iCalendar and reads as empty.
void NoteUnreadable(icalcomponent* event, std::vector<std::string>& changes) {
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
    const char* note = icalproperty_get_xlicerror(p);
    std::string error = note ? note : "";
    if (error.rfind("No value for ", 0) == 0) continue;
    if (const std::size_t removing = error.find(" Removing entire property:"); removing != std::string::npos) {
      const std::size_t value = error.find_first_not_of(' ', removing + 26);
      const std::string text = value == std::string::npos ? "" : error.substr(value);
      error.erase(removing);
      if (!text.empty()) error += " (" + text + ")";
    }
    changes.push_back("not read: " + error);
  }
}

// Notes on what of the event's content the calendar cannot keep as given.
void NoteContent(icalcomponent* event, const EventTimes& times, const std::vector<LocalStart>& starts,
                 IcalEventPlan& plan) {
  std::vector<std::string>& changes = plan.changes;
  icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  icalparameter* tzid = dtstart ? icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER) : nullptr;
  if (tzid != nullptr && times.zone == nullptr) {
    changes.push_back(std::string("time zone ") + icalparameter_get_tzid(tzid) + " unknown, its times taken as local");
  }
  if (tzid != nullptr && times.zone != nullptr && SystemZone(icalparameter_get_tzid(tzid)) == nullptr) {
    icaltimetype wallClock = times.start;
    wallClock.zone = nullptr;
    const icaltimetype firstChange = FirstChangeOf(times.zone);
    if (!icaltime_is_null_time(firstChange) && icaltime_compare(wallClock, firstChange) < 0) {
      changes.push_back(std::string("time zone ") + icalparameter_get_tzid(tzid) + " of the file begins on " +
                        CCalendarSet::StoredDate(firstChange.year, firstChange.month, firstChange.day) +
                        ": times before may be at the wrong hour");
    }
  }
  if (std::optional<std::string> subject = platform::text::ShortenedTo(plan.subject, kSubjectLimit)) {
    plan.subject = std::move(*subject);
    changes.push_back(Format("subject shortened to %zu characters", kSubjectLimit));
  }
  if (std::optional<std::string> text = platform::text::ShortenedTo(plan.text, kTextLimit)) {
    plan.text = std::move(*text);
    changes.push_back(Format("description shortened to %zu characters", kTextLimit));
  }
  if (icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY) != nullptr) {
    changes.push_back("attendees not kept");
  }
  // A report line is one line: an address's lines are joined.
  std::string location = PropertyText(event, ICAL_LOCATION_PROPERTY);
  for (std::size_t end; (end = location.find_first_of("\r\n")) != std::string::npos;) {
    const std::size_t next = location.find_first_not_of("\r\n", end);
    location.replace(end, next == std::string::npos ? std::string::npos : next - end, ", ");
  }
  if (!location.empty()) changes.push_back("location \"" + location + "\" not kept");
  if (std::any_of(starts.begin(), starts.end(), [](const LocalStart& s) { return s.second != 0; })) {
    changes.push_back("seconds of the start time dropped");
  }
}

// Every day of every occurrence, at most kMaxOccurrences + 1 of them: a
// span of thousands of days must not become millions of rows to sort.
std::vector<LocalStart> EveryDayOf(const std::vector<LocalStart>& starts, int days) {
  std::set<LocalStart, bool (*)(const LocalStart&, const LocalStart&)> everyDay(StartBefore);
  for (const LocalStart& start : starts) {
    LocalStart day = start;
    for (int k = 0; k < days && everyDay.size() <= kMaxOccurrences; ++k, day.date.AddDays(1)) everyDay.insert(day);
  }
  return {everyDay.begin(), everyDay.end()};
}

// A timed event that ends after the midnight that follows its start.
bool EndsOnALaterDay(icalcomponent* event, const EventTimes& times) {
  if (icaltime_is_date(times.start) || !times.hasEnd) return false;
  const icaltimetype end = EndOf(event, times.start);
  const std::optional<LocalStart> localEnd = ToLocal(end, ZoneOf(end));
  const std::optional<LocalStart> localStart = ToLocal(times.start, times.zone);
  if (!localEnd || !localStart || localEnd->date == localStart->date) return false;
  CQmDate nextDay = localStart->date;
  nextDay.AddDays(1);
  return !(localEnd->date == nextDay && localEnd->hour == 0 && localEnd->minute == 0);
}

// The kept dates as runs of consecutive dates of the whole series, each
// under the file's rule or, alone, as a one-time event; none when a run
// has no rule or a kept date is not one of the series.
std::optional<std::vector<IcalStoredEvent>> RunsAround(icalcomponent* event, const std::string& time,
                                                       const std::vector<CQmDate>& whole,
                                                       const std::vector<CQmDate>& kept) {
  std::vector<std::vector<CQmDate>> runs(1);
  std::size_t next = 0;
  for (const CQmDate& date : whole) {
    if (next == kept.size()) break;
    if (date == kept[next]) {
      runs.back().push_back(date);
      ++next;
    } else if (!runs.back().empty()) {
      runs.emplace_back();
    }
  }
  if (next != kept.size()) return std::nullopt;
  std::vector<IcalStoredEvent> events;
  for (const std::vector<CQmDate>& run : runs) {
    if (run.empty()) continue;
    const std::optional<std::string> rule =
        run.size() == 1 ? std::optional<std::string>("none") : RuleOfFile(event, run);
    if (!rule) return std::nullopt;
    events.push_back({time, *rule, run});
  }
  return events;
}

// One event under the file's own rule where the calendar has it; else,
// with every start at one time, a date list, the runs of the series
// around the dates it leaves out, or a daily rule; else one one-time event
// per start. whole: the series' starts before EXDATE and changed or
// cancelled occurrences take theirs out, when any do.
void ChooseStorage(icalcomponent* event, const std::vector<LocalStart>& starts, const std::vector<LocalStart>& whole,
                   bool spread, IcalEventPlan& plan) {
  std::vector<std::string>& changes = plan.changes;
  const bool hasRule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr;
  const bool recurring = hasRule || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr;
  const auto datesOf = [](const std::vector<LocalStart>& of) {
    std::vector<CQmDate> dates;
    for (const LocalStart& s : of) dates.push_back(s.date);
    return dates;
  };
  const std::vector<CQmDate> dates = datesOf(starts);
  const auto atOneTime = [&](const std::vector<LocalStart>& of) {
    return std::all_of(of.begin(), of.end(), [&](const LocalStart& s) {
      return s.allDay == starts.front().allDay && s.hour == starts.front().hour && s.minute == starts.front().minute;
    });
  };
  const bool sameTime = atOneTime(starts);
  const std::string time = TimeOf(starts.front());
  const std::optional<std::string> ruleOfFile = sameTime ? RuleOfFile(event, dates) : std::nullopt;
  if (starts.size() == 1) {
    if (recurring && !ruleOfFile) changes.push_back("recurs on one date only, stored as a one-time event");
    plan.events.push_back({time, ruleOfFile.value_or("none"), dates});
    return;
  }
  // Dates taken out of a series whose whole the calendar could hold are
  // the reason it holds them otherwise.
  const std::vector<CQmDate> wholeDates =
      datesOf({whole.begin(), std::upper_bound(whole.begin(), whole.end(), starts.back(), StartBefore)});
  const std::size_t checked = std::min<std::size_t>(wholeDates.size(), kMaxOccurrences);
  const bool holdsWhole = hasRule && checked > 1 && atOneTime(whole) &&
                          RuleOfFile(event, {wholeDates.begin(), wholeDates.begin() + checked});
  const bool hasExdate = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr;
  const std::string why = !hasRule     ? "more than 20 dates, the most a date list holds"
                          : !holdsWhole ? "the recurrence has no counterpart among the calendar's rules"
                          : hasExdate   ? "excluded dates (EXDATE) have no place in the calendar's rules"
                                        : "changed or cancelled occurrences have no place in the calendar's rules";
  if (sameTime) {
    std::optional<std::string> rule = ruleOfFile;
    if (!rule && spread) rule = RuleOfConsecutiveDays(dates);
    if (!rule) {
      rule = RuleOfDateList(dates);
      if (rule && hasRule) {
        changes.push_back(why + Format(", stored as a list of its %d dates", static_cast<int>(dates.size())));
      }
    }
    if (!rule && holdsWhole) {
      if (std::optional<std::vector<IcalStoredEvent>> runs = RunsAround(event, time, wholeDates, dates)) {
        changes.push_back(why + Format(", stored as %d events around them", static_cast<int>(runs->size())));
        plan.events = std::move(*runs);
        return;
      }
    }
    if (!rule) {
      rule = RuleOfConsecutiveDays(dates);
      if (rule) changes.push_back(why + ", stored as a daily rule");
    }
    if (rule) {
      plan.events.push_back({time, *rule, dates});
      return;
    }
    changes.push_back(why);
  } else {
    changes.push_back("the local start time differs between occurrences");
  }
  changes.push_back(Format("stored as %d one-time events", static_cast<int>(starts.size())));
  for (const LocalStart& s : starts) plan.events.push_back({TimeOf(s), "none", {s.date}});
}

}  // namespace


std::optional<std::string> StampOfUid(const std::string& uid) {
  // "YYYY-MM-DD-hh-mm-ss-nnnnnn" and the domain: dashes at these places,
  // digits everywhere else.
  constexpr std::size_t kStampLength = 26;
  if (uid.size() != kStampLength + std::string_view(kUidDomain).size() ||
      uid.compare(kStampLength, std::string::npos, kUidDomain) != 0) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kStampLength; ++i) {
    const bool dash = i == 4 || i == 7 || i == 10 || i == 13 || i == 16 || i == 19;
    if (dash ? uid[i] != '-' : (uid[i] < '0' || uid[i] > '9')) return std::nullopt;
  }
  return uid.substr(0, kStampLength);
}

std::string UidOfStamp(const std::string& stamp) { return stamp + kUidDomain; }

bool RuleHasNoEnd(icalcomponent* event) {
  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (rrule == nullptr) return false;
  const icalrecurrencetype r = icalproperty_get_rrule(rrule);
  return r.count == 0 && icaltime_is_null_time(r.until);
}

Occurrences OccurrencesOf(icalcomponent* event, const std::set<std::string>& replaced) {
  const icaltimetype start = StartOf(event);
  const icaltimezone* zone = ZoneOf(start);
  const bool allDay = icaltime_is_date(start);
  std::set<std::string> excluded = replaced;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
    if (const std::optional<std::string> key = KeyOfOccurrence(Zoned(icalproperty_get_exdate(p), p), allDay)) {
      excluded.insert(*key);
    }
  }
  const auto isExcluded = [&](const LocalStart& s) {
    if (excluded.empty()) return false;
    return excluded.count(KeyOf(s)) > 0 || excluded.count(CCalendarSet::StoredDate(s.date)) > 0;
  };
  Occurrences occurrences;
  std::vector<LocalStart>& starts = occurrences.starts;
  const auto add = [&](const icaltimetype& time, const icaltimezone* in) {
    const std::optional<LocalStart> local = ToLocal(time, in);
    if (!local) return;
    if (!excluded.empty()) occurrences.whole.push_back(*local);
    if (!isExcluded(*local)) starts.push_back(*local);
  };
  add(start, zone);
  const std::size_t limit = kMaxOccurrences + 1 + excluded.size();
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype rule = icalproperty_get_rrule(p);
    if (std::optional<std::string> why = WhyRuleIsNotWalked(rule)) {
      occurrences.rulesNotRead.push_back(std::move(*why));
      continue;
    }
    icalrecur_iterator* walk = icalrecur_iterator_new(rule, start);
    if (walk == nullptr) continue;
    std::size_t seen = 0;
    icaltimetype next = icalrecur_iterator_next(walk);
    for (; !icaltime_is_null_time(next) && seen < limit; next = icalrecur_iterator_next(walk), ++seen) {
      if (BeyondCalendar(next)) break;
      add(next, zone);
    }
    icalrecur_iterator_free(walk);
    if (icaltime_is_null_time(next) && seen > 0 &&
        (rule.count > 0 ? static_cast<int>(seen) < rule.count : rule.until.year > kLastYearWalked)) {
      occurrences.pastLastYearWalked = true;
    }
  }
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
    const icaltimetype time = Zoned(icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time, p);
    add(time, ZoneOf(time));
  }
  for (std::vector<LocalStart>* list : {&starts, &occurrences.whole}) {
    std::sort(list->begin(), list->end(), StartBefore);
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  if (starts.size() > kMaxOccurrences + 1) starts.resize(kMaxOccurrences + 1);
  return occurrences;
}

CIcalPlanner::CIcalPlanner(const std::vector<icalcomponent*>& events) {
  for (icalcomponent* event : events) {
    const icaltimetype id = RecurrenceIdOf(event);
    const char* uid = icalcomponent_get_uid(event);
    if (icaltime_is_null_time(id) || uid == nullptr) continue;
    replaced_[uid].push_back({id, IsCancelled(event)});
  }
}

IcalEventPlan CIcalPlanner::Plan(icalcomponent* event) const {
  IcalEventPlan plan;
  std::vector<std::string>& changes = plan.changes;
  const char* summary = icalcomponent_get_summary(event);
  plan.subject = summary ? summary : "";
  plan.text = PropertyText(event, ICAL_DESCRIPTION_PROPERTY);
  plan.holidaysFile = XPropertyText(event, "X-TAVLO-HOLIDAYS-FILE");
  const char* uid = icalcomponent_get_uid(event);
  const bool isReplacement = !icaltime_is_null_time(RecurrenceIdOf(event));
  if (uid != nullptr && !isReplacement) plan.stamp = StampOfUid(uid);

  NoteUnreadable(event, changes);
  const EventTimes times = TimesOf(event);
  if (icaltime_is_null_time(times.start)) {
    plan.firstDate = "-";
    changes.push_back("no start date");
    return plan;
  }
  plan.firstDate = icaltime_as_ical_string(times.start);
  // The occurrences other VEVENTs replace; only those that name a date of
  // the series count.
  std::set<std::string> replaced;
  std::set<std::string> cancelledKeys;
  if (const auto found = uid != nullptr && !isReplacement ? replaced_.find(uid) : replaced_.end();
      found != replaced_.end()) {
    for (const Replacement& replacement : found->second) {
      const std::optional<std::string> key = KeyOfOccurrence(replacement.id, icaltime_is_date(times.start));
      if (!key) continue;
      replaced.insert(*key);
      if (replacement.cancelled) cancelledKeys.insert(*key);
    }
  }
  Occurrences occurrences = OccurrencesOf(event, replaced);
  for (const std::string& why : occurrences.rulesNotRead) changes.push_back("its RRULE not read: " + why);
  std::vector<LocalStart>& starts = occurrences.starts;
  const std::vector<LocalStart>& whole = occurrences.whole;
  int changed = 0;
  int cancelled = 0;
  if (!replaced.empty()) {
    for (const std::string& key : replaced) {
      const bool named = std::any_of(whole.begin(), whole.end(), [&key](const LocalStart& s) {
        return KeyOf(s) == key || CCalendarSet::StoredDate(s.date) == key;
      });
      if (named) ++(cancelledKeys.count(key) > 0 ? cancelled : changed);
    }
  }
  if (starts.empty()) {
    changes.push_back(changed + cancelled > 0 ? "every occurrence is changed or cancelled by other events of the file"
                                              : "no date between the years 100 and 9999");
    return plan;
  }
  plan.firstDate = CCalendarSet::StoredDate(starts.front().date);
  if (IsCancelled(event)) {
    changes.push_back(isReplacement ? "a cancelled occurrence of a series" : "cancelled (STATUS:CANCELLED)");
    return plan;
  }
  const bool cut = static_cast<int>(starts.size()) > kMaxOccurrences;
  if (cut) starts.resize(kMaxOccurrences);
  // A rule whose dates were not read was not cut short either.
  const std::optional<std::string> why =
      occurrences.rulesNotRead.empty() ? WhyCutShort(event, cut, occurrences.pastLastYearWalked) : std::nullopt;
  if (why) {
    changes.push_back(*why + ": stored until " + CCalendarSet::StoredDate(starts.back().date));
  }

  NoteContent(event, times, starts, plan);
  if (isReplacement) changes.push_back("a changed occurrence of a series, stored as an event of its own");
  if (changed > 0) changes.push_back(Format("%d changed occurrence(s) stored as events of their own", changed));
  if (cancelled > 0) changes.push_back(Format("%d cancelled occurrence(s) left out", cancelled));
  plan.reminderList = ReminderListOf(event, times, starts.size() > 1, changes);

  // An all-day event of several days is kept on each of its days; a timed
  // one that ends on a later day at its start.
  const bool spread = icaltime_is_date(times.start) && times.durationSeconds > kDaySeconds;
  if (spread) {
    const int days = static_cast<int>(times.durationSeconds / kDaySeconds);
    starts = EveryDayOf(starts, days);
    if (static_cast<int>(starts.size()) > kMaxOccurrences) {
      changes.push_back(Format("lasts %d days, more than %d days in all", days, kMaxOccurrences));
      return plan;
    }
    changes.push_back(Format("lasts %d days, stored on each of them", days));
  } else if (EndsOnALaterDay(event, times)) {
    changes.push_back("ends on a later day, stored at its start");
  }
  ChooseStorage(event, starts, spread ? std::vector<LocalStart>{} : whole, spread, plan);
  return plan;
}
