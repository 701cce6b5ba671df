// The walk of each rule kind from one date to the next. Every step that
// would pass 31 December 9999 gives no date, which ends the walk.
#include "calendar/recurrence/recurrence_module.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>

namespace {

constexpr int kLastOrdinal = 5;

std::optional<CQmDate> MakeDate(int year, int month, int day) {
  CQmDate date;
  if (!date.SetDate(year, month, day)) {
    return std::nullopt;
  }
  return date;
}

// Whole-day arithmetic in one step; CQmDate's own walk stops silently at
// 9999-12-31, which would hand the same date back forever.
std::optional<CQmDate> PlusDays(const CQmDate& date, int days) {
  using namespace std::chrono;
  const sys_days start{year{date.GetYear()} / date.GetMonth() / date.GetDay()};
  const year_month_day moved{start + std::chrono::days{days}};
  return MakeDate(static_cast<int>(moved.year()), static_cast<int>(static_cast<unsigned>(moved.month())),
                  static_cast<int>(static_cast<unsigned>(moved.day())));
}

int DayOfMonth(const RuleMonthDay& day, int year, int month) {
  if (day.fixedDay != 0) {
    return day.fixedDay;
  }
  return CRecurrenceModule::NthDayOfMonth(year, month, day.ordinal, day.dayKind);
}

std::optional<CQmDate> Next(const YearlyRule& rule, const std::optional<CQmDate>& current) {
  const int year = current ? current->GetYear() + rule.interval : rule.firstYear;
  if (year > rule.lastYear) {
    return std::nullopt;
  }
  return MakeDate(year, rule.month, DayOfMonth(rule.day, year, rule.month));
}

std::optional<CQmDate> Next(const MonthlyRule& rule, std::optional<CQmDate> current) {
  for (;;) {
    int year = rule.from.GetYear();
    int month = rule.from.GetMonth();
    if (current) {
      const int months = current->GetYear() * 12 + current->GetMonth() - 1 + rule.interval;
      year = months / 12;
      month = months % 12 + 1;
    }
    current = MakeDate(year, month, DayOfMonth(rule.day, year, month));
    if (!current || *current > rule.to) {
      return std::nullopt;
    }
    // Only the first month can hold a day before from.
    if (rule.from <= *current) {
      return current;
    }
  }
}

// Weeks begin on Sunday; each completed week is followed by interval - 1
// skipped weeks.
std::optional<CQmDate> Next(const WeeklyRule& rule, std::optional<CQmDate> current) {
  if (std::ranges::none_of(rule.weekdays, std::identity{})) {
    return std::nullopt;  // would only walk day by day to the last date
  }
  for (;;) {
    if (!current) {
      current = rule.from;
    } else {
      current = PlusDays(*current, 1);
      if (current && current->DayOfWeek() == 0 && rule.interval >= 2) {
        current = PlusDays(*current, 7 * (rule.interval - 1));
      }
    }
    if (!current || *current > rule.to) {
      return std::nullopt;
    }
    if (rule.weekdays[static_cast<std::size_t>(current->DayOfWeek())]) {
      return current;
    }
  }
}

std::optional<CQmDate> Next(const DailyRule& rule, const std::optional<CQmDate>& current) {
  const std::optional<CQmDate> candidate = current ? PlusDays(*current, rule.interval) : rule.from;
  if (!candidate || *candidate > rule.to) {
    return std::nullopt;
  }
  return candidate;
}

// Dates in stored order; one not later than the date before is skipped.
std::optional<CQmDate> Next(const ListRule& rule, const std::optional<CQmDate>& current) {
  for (const CQmDate& date : rule.dates) {
    if (!current || date > *current) {
      return date;
    }
  }
  return std::nullopt;
}

bool IsOfKind(int weekday, int dayKind) {
  switch (dayKind) {
    case 8:
      return true;
    case 9:
      return weekday >= 1 && weekday <= 5;
    case 10:
      return weekday == 0 || weekday == 6;
    default:
      return weekday == dayKind;
  }
}

}  // namespace

void CRecurrenceModule::SetRule(const std::string& rule) {
  end_ = rule == "none" || rule.empty() || rule == "  ";
  form_ = end_ ? std::nullopt : ReadRule(UpgradeOlderRule(rule));
  current_.reset();
}

std::optional<CQmDate> CRecurrenceModule::NextDate() {
  if (!end_ && form_) {
    current_ = std::visit([this](const auto& rule) { return Next(rule, current_); }, *form_);
  } else {
    current_.reset();
  }
  end_ = !current_;
  return current_;
}

int CRecurrenceModule::NthDayOfMonth(int year, int month, int ordinal, int dayKind) {
  if (ordinal < 1 || ordinal > kLastOrdinal) {
    return 0;
  }
  const int length = CQmDate::DaysInMonth(year, month);
  int seen = 0;
  int last = 0;
  for (int day = 1; day <= length; ++day) {
    if (!IsOfKind(CQmDate::DayOfWeek(year, month, day), dayKind)) {
      continue;
    }
    last = day;
    if (ordinal < kLastOrdinal && ++seen == ordinal) {
      return day;
    }
  }
  return ordinal == kLastOrdinal ? last : 0;
}
