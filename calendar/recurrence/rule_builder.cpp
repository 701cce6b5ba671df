// Writing, checking and counting rule texts for the recurrence dialog. The
// formats are those of the [Occurrence] column; stored rules rely on them.
#include "calendar/recurrence/rule_builder.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "calendar/recurrence/rule_span.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

// Year bounds of the yearly panel; the reader applies the same 100-9999 range to the first year of
// a stored rule.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// A fixed monthly day must exist in every month, so the limit is 28; the reader refuses a larger
// stored day with the same limit.
constexpr int kMonthlyDayLimit = 28;
// A fixed yearly date must exist every year, so February counts 28 days.
constexpr std::array<int, 12> kYearlyDayLimits = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Slot 0 here, because only list refusals point to a slot.
RuleRefusal Refuse(std::string message, RuleField field) { return RuleRefusal{std::move(message), field, 0}; }

// The day part of a yearly or monthly rule, with the month in between for
// the yearly forms: "###,MM,DD" / "D,o,KK,MM", or "###,DD" / "D,o,KK".
std::string YearlyDayPart(const PanelMonthDay& day, int month) {
  // For example, fixed 15 in month 3 gives "###,03,15", and ordinal 5 of kind 9 in month 10 gives
  // "D,5,09,10". Either way the month lands at offset 10 (fixed) or 13 (numbered) of the whole
  // rule, where the reader looks for it.
  return day.fixed ? Format("###,%.2d,%.2d", month, day.day) : Format("D,%d,%.2d,%.2d", day.ordinal, day.dayKind, month);
}

// "###,DD" puts the day at offset 10; "D,o,KK" puts the ordinal at 8 and the kind at 10, as the
// reader expects.
std::string MonthlyDayPart(const PanelMonthDay& day) {
  return day.fixed ? Format("###,%.2d", day.day) : Format("D,%d,%.2d", day.ordinal, day.dayKind);
}

// Chosen weekday k writes the digit k in place k, and the rest write '#'. For example, Monday and
// Friday give "#1###5#". The reader checks for exactly that digit at offset 6 + k.
std::string WeekdayMask(const std::array<bool, 7>& weekdays) {
  std::string mask;
  for (std::size_t k = 0; k < weekdays.size(); ++k) {
    mask += weekdays[k] ? static_cast<char>('0' + k) : '#';
  }
  return mask;
}

// Counts the rule written over the panel's own range and writes it again
// over the first and the last date it yields.
using RuleOverRange = std::function<std::string(const CQmDate& first, const CQmDate& last)>;

// SpanOfRule stops once the count passes the limit, so a count above kMaxRuleDates means too many.
// The stored range is then narrowed to the dates actually yielded. For example, daily every 4 days
// from 01/01/2003 to 01/10/2003 yields the 1st, 5th and 9th, so the rule is rewritten to end at
// 01092003.
RuleBuild CountedRule(const std::string& written, const RuleOverRange& rewrite, RuleField rangeField) {
  const RuleSpan span = SpanOfRule(written, kMaxRuleDates);
  if (span.count > kMaxRuleDates) {
    return Refuse(kTooManyDatesMessage, rangeField);
  }
  if (span.count == 0) {
    return Refuse("Event recurs 0 times. Please increase recurrence range.", rangeField);
  }
  return rewrite(*span.first, *span.last);
}

// Only 0, the empty field, is refused here; no result means the interval passes.
std::optional<RuleRefusal> CheckInterval(int interval, const char* unit) {
  if (interval != 0) {
    return std::nullopt;
  }
  return Refuse(Format("Minimum %s recurrence value is 1. Please reenter.", unit), RuleField::Interval);
}

}  // namespace

// For example, 5 March 2003 gives "03052003".
std::string DateText(const CQmDate& date) {
  return Format("%.2d%.2d%.4d", date.GetMonth(), date.GetDay(), date.GetYear());
}

RuleBuild BuildYearlyRule(const YearPanelValues& values) {
  if (values.day.fixed) {
    // A month outside 1-12 gives a limit of 0, which refuses every fixed day and keeps the array
    // index in range.
    const int limit = values.month >= 1 && values.month <= 12 ? kYearlyDayLimits[values.month - 1] : 0;
    if (values.day.day < 1 || values.day.day > limit) {
      return Refuse(Format("%s%d%s", "Day number, for selected month, must be between 1 and ", limit,
                           ". Please reenter."),
                    RuleField::Day);
    }
  }
  if (values.fromYear < kFirstYear || values.fromYear > kLastYear) {
    return Refuse("'From year' must be between 100 and 9999. Please reenter.", RuleField::FromYear);
  }
  if (values.toYear < values.fromYear || values.toYear > kLastYear) {
    return Refuse(Format("%s%d%s%d%s", "'To year' must be between ", values.fromYear, " and ", kLastYear,
                         ". Please reenter."),
                  RuleField::ToYear);
  }
  // Checks run day, from year, to year, then interval, and the first failure is the one reported.
  if (auto refusal = CheckInterval(values.interval, "year")) {
    return *refusal;
  }
  // For example, interval 2 on fixed 15 March from 2003 to 2009 gives "002,Y,###,03,15,2003,2009".
  const auto write = [&](int first, int last) {
    return Format("%.3d,Y,%s,%.4d,%.4d", values.interval, YearlyDayPart(values.day, values.month).c_str(), first,
                  last);
  };
  // Only the years of the first and last dates are kept. For example, interval 2 from 2003 to 2008
  // yields 2003, 2005 and 2007, so the last year becomes 2007.
  return CountedRule(
      write(values.fromYear, values.toYear),
      [&](const CQmDate& first, const CQmDate& last) { return write(first.GetYear(), last.GetYear()); },
      RuleField::ToYear);
}

RuleBuild BuildMonthlyRule(const MonthPanelValues& values) {
  if (auto refusal = CheckInterval(values.interval, "month")) {
    return *refusal;
  }
  if (values.day.fixed && (values.day.day < 1 || values.day.day > kMonthlyDayLimit)) {
    return Refuse("Day number must be between 1 and 28. Please reenter.", RuleField::Day);
  }
  // The same writer serves both the panel's range and the rewrite, since it already matches
  // RuleOverRange.
  const auto write = [&](const CQmDate& first, const CQmDate& last) {
    return Format("%.3d,M,%s,%s,%s", values.interval, MonthlyDayPart(values.day).c_str(), DateText(first).c_str(),
                  DateText(last).c_str());
  };
  return CountedRule(write(values.from, values.to), write, RuleField::ToDate);
}

RuleBuild BuildWeeklyRule(const WeekPanelValues& values) {
  if (auto refusal = CheckInterval(values.interval, "week")) {
    return *refusal;
  }
  const auto write = [&](const CQmDate& first, const CQmDate& last) {
    return Format("%.3d,W,%s,%s,%s", values.interval, WeekdayMask(values.weekdays).c_str(), DateText(first).c_str(),
                  DateText(last).c_str());
  };
  // No check for an empty weekday mask is needed: such a rule yields no date, and CountedRule
  // refuses it as recurring 0 times.
  return CountedRule(write(values.from, values.to), write, RuleField::ToDate);
}

RuleBuild BuildDailyRule(const DayPanelValues& values) {
  if (auto refusal = CheckInterval(values.interval, "day")) {
    return *refusal;
  }
  const auto write = [&](const CQmDate& first, const CQmDate& last) {
    return Format("%.3d,D,###,%s,%s", values.interval, DateText(first).c_str(), DateText(last).c_str());
  };
  return CountedRule(write(values.from, values.to), write, RuleField::ToDate);
}

RuleBuild BuildListRule(const ListPanelValues& values) {
  const std::vector<CQmDate>& dates = values.dates;
  // The error names the later copy, 1-based. For example, equal dates in slots 1 and 3 are found
  // at i = 2 and reported as slot 3.
  for (std::size_t i = 1; i < dates.size(); ++i) {
    if (std::find(dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(i), dates[i]) !=
        dates.begin() + static_cast<std::ptrdiff_t>(i)) {
      const int slot = static_cast<int>(i) + 1;
      return RuleRefusal{Format("%s%d%s", "Date #", slot, " is not unique. Please reenter."), RuleField::DateSlot,
                         slot};
    }
  }
  // The list walk skips any date not later than the one before it, so the dates are stored
  // ascending to keep every one. Each date follows the header as eight digits starting at offset
  // 6, where the reader expects them.
  std::vector<CQmDate> sorted = dates;
  std::sort(sorted.begin(), sorted.end());
  std::string rule = Format("%.3d%s", static_cast<int>(sorted.size()), ",R,");
  for (const CQmDate& date : sorted) {
    rule += DateText(date);
  }
  return rule;
}
