// The rule texts the recurrence dialog stores: each form written from the
// values of its panel, checked, counted, and given the first and the last
// date the rule yields.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "calendar/store/qm_date.h"

// A stored rule never yields more dates than this.
inline constexpr int kMaxRuleDates = 1000;
// Why a rule of more dates is refused, by the dialog and by the event writer.
inline constexpr const char* kTooManyDatesMessage =
    "Event recurs more than 1000 times. Maximum recurrence value is 1000.\nPlease decrease recurrence range.";

// The field a refused rule sends the user back to.
enum class RuleField { Interval, Day, FromYear, ToYear, ToDate, DateSlot };

struct RuleRefusal {
  std::string message;
  RuleField field = RuleField::Interval;
  int slot = 0;  // 1-20, for RuleField::DateSlot
};

// "on" a fixed day of the month, or "on the" ordinal-th (5 = last) day of a
// day kind (0-6 a weekday, 8 any day, 9 weekday, 10 weekend day).
struct PanelMonthDay {
  bool fixed = true;
  int day = 0;
  int ordinal = 1;
  int dayKind = 8;
};

// An interval of 0 stands for an empty field.
struct YearPanelValues {
  int interval = 0;
  int month = 0;  // of the "on" month list when fixed, else of the "of" list
  PanelMonthDay day;
  int fromYear = 0;
  int toYear = 0;
};

struct MonthPanelValues {
  int interval = 0;
  PanelMonthDay day;
  CQmDate from;
  CQmDate to;
};

struct WeekPanelValues {
  int interval = 0;
  std::array<bool, 7> weekdays{};  // Sunday first
  CQmDate from;
  CQmDate to;
};

struct DayPanelValues {
  int interval = 0;
  CQmDate from;
  CQmDate to;
};

struct ListPanelValues {
  std::vector<CQmDate> dates;  // the shown slots, in slot order
};

// The new rule text, or why it was refused.
using RuleBuild = std::variant<std::string, RuleRefusal>;

RuleBuild BuildYearlyRule(const YearPanelValues& values);
RuleBuild BuildMonthlyRule(const MonthPanelValues& values);
RuleBuild BuildWeeklyRule(const WeekPanelValues& values);
RuleBuild BuildDailyRule(const DayPanelValues& values);
RuleBuild BuildListRule(const ListPanelValues& values);

// Month, day and year as eight digits.
std::string DateText(const CQmDate& date);
