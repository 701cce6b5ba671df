// A rule text of the [Occurrence] column read into checked fields, one form
// per kind, so that the walk never meets a field it cannot use.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/store/qm_date.h"

// The day of the month of a yearly or monthly rule: a fixed day, or the
// ordinal-th (5 = last) day of a day kind (0-6 a weekday, 8 any day,
// 9 Monday to Friday, 10 Saturday or Sunday).
struct RuleMonthDay {
  int fixedDay = 0;  // 0 for the numbered form
  int ordinal = 0;
  int dayKind = 0;
};

struct YearlyRule {
  int interval = 0;
  int month = 0;
  RuleMonthDay day;
  int firstYear = 0;
  int lastYear = 0;
};

struct MonthlyRule {
  int interval = 0;
  RuleMonthDay day;
  CQmDate from;
  CQmDate to;
};

struct WeeklyRule {
  int interval = 0;
  std::array<bool, 7> weekdays{};  // Sunday first
  CQmDate from;
  CQmDate to;
};

struct DailyRule {
  int interval = 0;
  CQmDate from;
  CQmDate to;
};

struct ListRule {
  std::vector<CQmDate> dates;  // in stored order
};

using RuleForm = std::variant<YearlyRule, MonthlyRule, WeeklyRule, DailyRule, ListRule>;

// Rules of 21 characters or fewer, other than "none", are yearly rules of
// the older form: one-digit interval and no kind letter.
std::string UpgradeOlderRule(std::string rule);

// The form of an upgraded rule text, or none when the text is damaged: an
// unknown kind, a field missing, not all digits, or out of its range.
std::optional<RuleForm> ReadRule(std::string_view rule);
