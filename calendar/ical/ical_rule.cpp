// Rule kinds map to RRULEs as follows: yearly and monthly rules on a fixed
// day use BYMONTHDAY; on the nth weekday BYDAY with a position; on the nth
// day of any kind, weekday or weekend day BYSETPOS over the days of that
// kind. Weeks start on Sunday, so weekly rules carry WKST=SU.
#include "calendar/ical/ical_rule.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <variant>

#include "calendar/recurrence/recurrence_module.h"
#include "calendar/recurrence/rule_builder.h"
#include "calendar/recurrence/rule_forms.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

// Values stops at this marker, which libical puts after the last entry of a BY array, or at the
// array's end when every slot is filled.
constexpr short kEnd = ICAL_RECURRENCE_ARRAY_MAX;
// Ordinal 5 means the last one, position -1. Day kinds 0 to 6 are single weekdays as WeekdayOf
// counts them, and 8, 9 and 10 pick any day, a weekday (Monday to Friday) or a weekend day.
constexpr int kLastOrdinal = 5;
constexpr int kAnyDay = 8;
constexpr int kWeekday = 9;
constexpr int kWeekendDay = 10;
constexpr std::array<const char*, 7> kDayNames = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

template <std::size_t N>
std::vector<int> Values(const short (&list)[N]) {
  std::vector<int> values;
  for (std::size_t i = 0; i < N && list[i] != kEnd; ++i) values.push_back(list[i]);
  return values;
}

// Our weekday (0 = Sunday) of a BYDAY entry.
int WeekdayOf(short day) { return static_cast<int>(icalrecurrencetype_day_day_of_week(day)) - 1; }

// The day of a monthly or yearly rule from BYMONTHDAY, BYDAY and BYSETPOS,
// or from the first occurrence when none of them is given.
std::optional<PanelMonthDay> MonthDay(const icalrecurrencetype& r, const CQmDate& first, int fixedLimit) {
  const std::vector<int> monthDays = Values(r.by_month_day);
  const std::vector<int> days = Values(r.by_day);
  const std::vector<int> setPos = Values(r.by_set_pos);
  // Positions 1 to 4 keep their number and -1 becomes kLastOrdinal; -2, 5 and any other position
  // make the RRULE refused.
  const auto ordinalOf = [](int position) -> std::optional<int> {
    if (position >= 1 && position <= 4) return position;
    if (position == -1) return kLastOrdinal;
    return std::nullopt;
  };
  // BYMONTHDAY must be one day with no BYDAY or BYSETPOS. Monthly rules pass 28, so BYMONTHDAY=15
  // becomes fixed day 15 while BYMONTHDAY=30 is refused; -1 becomes the last day of any kind.
  if (!monthDays.empty()) {
    if (monthDays.size() != 1 || !days.empty() || !setPos.empty()) return std::nullopt;
    if (monthDays[0] >= 1 && monthDays[0] <= fixedLimit) return PanelMonthDay{true, monthDays[0], 1, kAnyDay};
    if (monthDays[0] == -1) return PanelMonthDay{false, 0, kLastOrdinal, kAnyDay};
    return std::nullopt;
  }
  // With no BY day part the start's own day repeats, e.g. a start on the 12th gives fixed day 12.
  // A start past fixedLimit, or a BYSETPOS with no set to pick from, is refused.
  if (days.empty()) {
    if (!setPos.empty() || first.GetDay() > fixedLimit) return std::nullopt;
    return PanelMonthDay{true, first.GetDay(), 1, kAnyDay};
  }
  // A single positioned BYDAY: 2TU gives ordinal 2 of weekday 2 (Tuesday), -1FR the last Friday; a
  // plain TU has position 0 and is refused.
  if (days.size() == 1 && setPos.empty()) {
    const std::optional<int> ordinal = ordinalOf(icalrecurrencetype_day_position(static_cast<short>(days[0])));
    if (!ordinal) return std::nullopt;
    return PanelMonthDay{false, 0, *ordinal, WeekdayOf(static_cast<short>(days[0]))};
  }
  // Otherwise exactly one BYSETPOS picks among plain weekdays, which must be one day, all seven,
  // Monday to Friday, or Saturday and Sunday; BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1 gives the last
  // weekday. Repeated days collapse into one flag.
  if (setPos.size() != 1) return std::nullopt;
  const std::optional<int> ordinal = ordinalOf(setPos[0]);
  if (!ordinal) return std::nullopt;
  std::array<bool, 7> chosen{};
  for (const int day : days) {
    if (icalrecurrencetype_day_position(static_cast<short>(day)) != 0) return std::nullopt;
    chosen[static_cast<std::size_t>(WeekdayOf(static_cast<short>(day)))] = true;
  }
  const int count = static_cast<int>(std::count(chosen.begin(), chosen.end(), true));
  if (count == 1) {
    const int weekday = static_cast<int>(std::find(chosen.begin(), chosen.end(), true) - chosen.begin());
    return PanelMonthDay{false, 0, *ordinal, weekday};
  }
  if (count == 7) return PanelMonthDay{false, 0, *ordinal, kAnyDay};
  if (count == 5 && !chosen[0] && !chosen[6]) return PanelMonthDay{false, 0, *ordinal, kWeekday};
  if (count == 2 && chosen[0] && chosen[6]) return PanelMonthDay{false, 0, *ordinal, kWeekendDay};
  return std::nullopt;
}

// Only the string alternative of a RuleBuild is a rule; any other alternative gives none.
std::optional<std::string> Built(const RuleBuild& build) {
  if (const auto* rule = std::get_if<std::string>(&build)) return *rule;
  return std::nullopt;
}

// Parts that pick hours, minutes, seconds, days of the year or weeks have
// no counterpart in any rule kind.
bool HasFinerParts(const icalrecurrencetype& r) {
  // A set RSCALE is refused along with them.
  return !Values(r.by_second).empty() || !Values(r.by_minute).empty() || !Values(r.by_hour).empty() ||
         !Values(r.by_year_day).empty() || !Values(r.by_week_no).empty() || r.rscale != nullptr;
}

// Inverse of MonthDay: a fixed day gives BYMONTHDAY=n; otherwise ordinal 5 becomes -1, so the last
// Friday (day kind 5) is written BYDAY=-1FR and the second day of any kind BYMONTHDAY=2.
std::string DayPart(const RuleMonthDay& day) {
  if (day.fixedDay != 0) return Format("BYMONTHDAY=%d", day.fixedDay);
  const int position = day.ordinal == kLastOrdinal ? -1 : day.ordinal;
  switch (day.dayKind) {
    case kAnyDay:
      return Format("BYMONTHDAY=%d", position);
    case kWeekday:
      return Format("BYDAY=MO,TU,WE,TH,FR;BYSETPOS=%d", position);
    case kWeekendDay:
      return Format("BYDAY=SU,SA;BYSETPOS=%d", position);
    default:
      return Format("BYDAY=%d%s", position, kDayNames[static_cast<std::size_t>(day.dayKind)]);
  }
}

}  // namespace

std::optional<std::string> RuleOfRecurrence(const icalrecurrencetype& r, const CQmDate& first, const CQmDate& last) {
  if (HasFinerParts(r) || r.interval < 1 || r.interval > 999) return std::nullopt;
  const std::vector<int> months = Values(r.by_month);
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (!months.empty() || !Values(r.by_month_day).empty() || !Values(r.by_set_pos).empty()) return std::nullopt;
      // A daily RRULE with no BY part maps to a daily rule over first..last.
      if (Values(r.by_day).empty()) return Built(BuildDailyRule({r.interval, first, last}));
      // Every day of some weekdays, as "every weekday" is often written.
      if (r.interval != 1) return std::nullopt;
      // With interval 1, FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR names the same dates as a weekly rule on
      // those days, so the weekly case builds it.
      [[fallthrough]];
    case ICAL_WEEKLY_RECURRENCE: {
      if (!months.empty() || !Values(r.by_month_day).empty() || !Values(r.by_set_pos).empty()) return std::nullopt;
      WeekPanelValues values{r.interval, {}, first, last};
      const std::vector<int> days = Values(r.by_day);
      // With no BYDAY the rule repeats on the start's weekday; positioned entries such as 2MO are
      // refused.
      if (days.empty()) values.weekdays[static_cast<std::size_t>(first.DayOfWeek())] = true;
      for (const int day : days) {
        if (icalrecurrencetype_day_position(static_cast<short>(day)) != 0) return std::nullopt;
        values.weekdays[static_cast<std::size_t>(WeekdayOf(static_cast<short>(day)))] = true;
      }
      return Built(BuildWeeklyRule(values));
    }
    case ICAL_MONTHLY_RECURRENCE: {
      if (!months.empty()) return std::nullopt;
      // Monthly fixed days stop at 28, a day that every month has.
      const std::optional<PanelMonthDay> day = MonthDay(r, first, 28);
      if (!day) return std::nullopt;
      return Built(BuildMonthlyRule({r.interval, *day, first, last}));
    }
    case ICAL_YEARLY_RECURRENCE: {
      if (months.size() > 1) return std::nullopt;
      // At most one BYMONTH; without one, the start's month is the rule's month.
      const int month = months.empty() ? first.GetMonth() : months[0];
      if (month < 1 || month > 12) return std::nullopt;
      // The fixed-day limit of each month, February at 28, so BYMONTH=2;BYMONTHDAY=29 is refused.
      constexpr std::array<int, 12> kLimits = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const std::optional<PanelMonthDay> day = MonthDay(r, first, kLimits[static_cast<std::size_t>(month - 1)]);
      if (!day) return std::nullopt;
      return Built(BuildYearlyRule({r.interval, month, *day, first.GetYear(), last.GetYear()}));
    }
    default:
      return std::nullopt;
  }
}

namespace {

// Index 0 is unused; February counts 29 because a leap year has that day.
constexpr std::array<int, 13> kLongestMonth = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The most dates one period of the rule (its year, month or week) can hold,
// counting each BY part as the narrowest it allows: an upper bound, so that
// a rule over it names no date and no rule under it is taken for one that
// does not.
std::size_t MostDatesInAPeriod(const icalrecurrencetype& r) {
  const std::vector<int> months = Values(r.by_month);
  const bool yearly = r.freq == ICAL_YEARLY_RECURRENCE;
  // For a yearly rule with BYMONTH, each listed month repeats the month-based counts below;
  // otherwise they count once.
  const std::size_t monthsInPeriod = yearly && !months.empty() ? months.size() : 1;
  std::size_t most = yearly ? 366 : r.freq == ICAL_MONTHLY_RECURRENCE ? 31 : 7;
  if (yearly && !months.empty()) most = std::min(most, 31 * months.size());
  // Each BYMONTHDAY value counts once per month: BYMONTHDAY=1,15 in a yearly rule with BYMONTH=1,7
  // gives 4.
  if (const auto n = Values(r.by_month_day).size(); n > 0) most = std::min(most, n * monthsInPeriod);
  if (const auto n = Values(r.by_year_day).size(); n > 0) most = std::min(most, n);
  if (const auto n = Values(r.by_week_no).size(); n > 0) most = std::min(most, 7 * n);
  if (const std::vector<int> days = Values(r.by_day); !days.empty()) {
    // A plain weekday comes once a week, up to 5 times a month and 53 times a year; a positioned
    // one such as 2MO counts once per counted month. Monthly BYDAY=MO,TU,WE,TH,FR gives 25.
    const std::size_t everyWeek = r.freq == ICAL_WEEKLY_RECURRENCE ? 1 : yearly && months.empty() ? 53 : 5;
    std::size_t count = 0;
    for (const int day : days) {
      count += (icalrecurrencetype_day_position(static_cast<short>(day)) != 0 ? 1 : everyWeek) * monthsInPeriod;
    }
    most = std::min(most, count);
  }
  // Each time part multiplies the bound, e.g. BYHOUR=9,17 doubles it.
  for (const std::size_t n : {Values(r.by_hour).size(), Values(r.by_minute).size(), Values(r.by_second).size()}) {
    most *= std::max<std::size_t>(n, 1);
  }
  return most;
}

}  // namespace

std::optional<std::string> WhyRuleIsNotWalked(const icalrecurrencetype& r) {
  const std::vector<int> setPos = Values(r.by_set_pos);
  const std::vector<int> months = Values(r.by_month);
  const std::vector<int> monthDays = Values(r.by_month_day);
  const bool otherPart = !months.empty() || !monthDays.empty() || !Values(r.by_day).empty() ||
                         !Values(r.by_year_day).empty() || !Values(r.by_week_no).empty() ||
                         !Values(r.by_hour).empty() || !Values(r.by_minute).empty() || !Values(r.by_second).empty();
  // BYSETPOS picks from a set that only another BY part makes.
  if (!setPos.empty() && !otherPart) return "BYSETPOS without another BY part";
  // A BYMONTHDAY value fits a month when it is nonzero and, counted from either end, no longer
  // than that month can be. BYMONTH=2;BYMONTHDAY=30 fits none, since February has at most 29 days;
  // months outside 1 to 12 fit nothing.
  if (!monthDays.empty()) {
    std::vector<int> inMonths = months;
    if (inMonths.empty()) {
      for (int month = 1; month <= 12; ++month) inMonths.push_back(month);
    }
    const auto hasDay = [&monthDays](int month) {
      return month >= 1 && month <= 12 && std::any_of(monthDays.begin(), monthDays.end(), [month](int day) {
               return day != 0 && std::abs(day) <= kLongestMonth[static_cast<std::size_t>(month)];
             });
    };
    const bool anyMonth = std::any_of(inMonths.begin(), inMonths.end(), hasDay);
    if (!anyMonth) return "no month of the rule has a day of its BYMONTHDAY";
  }
  const bool periodic = r.freq == ICAL_YEARLY_RECURRENCE || r.freq == ICAL_MONTHLY_RECURRENCE ||
                        r.freq == ICAL_WEEKLY_RECURRENCE;
  if (periodic && !setPos.empty()) {
    const std::size_t most = MostDatesInAPeriod(r);
    for (const int position : setPos) {
      // Position 0 picks nothing, and a position beyond the bound picks nothing in any period:
      // FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6 has a bound of 5, so it is reported.
      if (position == 0 || static_cast<std::size_t>(std::abs(position)) > most) {
        const char* period = r.freq == ICAL_YEARLY_RECURRENCE    ? "year"
                             : r.freq == ICAL_MONTHLY_RECURRENCE ? "month"
                                                                 : "week";
        return Format("BYSETPOS=%d is past the dates of every %s", position, period);
      }
    }
  }
  return std::nullopt;
}

// Walks one day at a time from the first date, so a gap, a repeat or a date out of order gives
// none; 3, 4 and 5 May become a daily rule from 3 to 5 May.
std::optional<std::string> RuleOfConsecutiveDays(const std::vector<CQmDate>& dates) {
  if (dates.size() < 2) return std::nullopt;
  CQmDate next = dates.front();
  for (std::size_t i = 1; i < dates.size(); ++i) {
    next.AddDays(1);
    if (!(next == dates[i])) return std::nullopt;
  }
  return Built(BuildDailyRule({1, dates.front(), dates.back()}));
}

std::optional<std::string> RuleOfDateList(const std::vector<CQmDate>& dates) {
  constexpr std::size_t kListSlots = 20;
  // A single date, or more dates than the list's 20 slots, gives none.
  if (dates.size() < 2 || dates.size() > kListSlots) return std::nullopt;
  return Built(BuildListRule({dates}));
}

std::optional<std::string> RecurrenceOfRule(const std::string& rule) {
  // Older rule texts are upgraded before they are read; a text that does not read gives none.
  const std::optional<RuleForm> form = ReadRule(UpgradeOlderRule(rule));
  if (!form) return std::nullopt;
  if (const auto* yearly = std::get_if<YearlyRule>(&*form)) {
    return Format("FREQ=YEARLY;INTERVAL=%d;BYMONTH=%d;%s", yearly->interval, yearly->month,
                  DayPart(yearly->day).c_str());
  }
  if (const auto* monthly = std::get_if<MonthlyRule>(&*form)) {
    return Format("FREQ=MONTHLY;INTERVAL=%d;%s", monthly->interval, DayPart(monthly->day).c_str());
  }
  if (const auto* weekly = std::get_if<WeeklyRule>(&*form)) {
    std::string days;
    for (std::size_t k = 0; k < weekly->weekdays.size(); ++k) {
      if (!weekly->weekdays[k]) continue;
      days += (days.empty() ? "" : ",") + std::string(kDayNames[k]);
    }
    // A weekly rule with no day flag set gives no RRULE.
    if (days.empty()) return std::nullopt;
    return Format("FREQ=WEEKLY;INTERVAL=%d;BYDAY=%s;WKST=SU", weekly->interval, days.c_str());
  }
  if (const auto* daily = std::get_if<DailyRule>(&*form)) return Format("FREQ=DAILY;INTERVAL=%d", daily->interval);
  return std::nullopt;
}

std::vector<CQmDate> DatesOfRule(const std::string& rule, int limit) {
  std::vector<CQmDate> dates;
  CRecurrenceModule walk;
  walk.SetRule(rule);
  // The <= lets one date past limit through, so a caller can tell that a rule has more than limit
  // dates: limit 1000 yields at most 1001. The walk also stops at the rule's end or when NextDate
  // gives none.
  while (!walk.IsEnd() && static_cast<int>(dates.size()) <= limit) {
    const std::optional<CQmDate> date = walk.NextDate();
    if (!date) break;
    dates.push_back(*date);
  }
  return dates;
}
