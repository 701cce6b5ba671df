// Reading rule texts: every field the walk uses is checked here once, so a
// damaged rule is refused as a whole instead of being walked on bad values.
#include "calendar/recurrence/rule_forms.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::string_view kNoRule = "none";
constexpr std::size_t kOlderFormLength = 21;
constexpr std::string_view kFixedDayMark = "###";

// The dialog counts February with 28 days so that a fixed yearly date
// exists in every year.
constexpr std::array<int, 12> kFixedDayLimits = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMonthlyFixedDayLimit = 28;

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // All `width` characters must be digits and lie within the text.
  std::optional<int> Number(std::size_t offset, std::size_t width) const {
    if (offset > text_.size() || width > text_.size() - offset) {
      return std::nullopt;
    }
    int value = 0;
    for (const char c : text_.substr(offset, width)) {
      if (c < '0' || c > '9') {
        return std::nullopt;
      }
      value = value * 10 + (c - '0');
    }
    return value;
  }

  std::optional<int> NumberIn(std::size_t offset, std::size_t width, int low, int high) const {
    const std::optional<int> value = Number(offset, width);
    if (!value || *value < low || *value > high) {
      return std::nullopt;
    }
    return value;
  }

  // A date text: month, day and year, eight digits.
  std::optional<CQmDate> Date(std::size_t offset) const {
    const std::optional<int> month = Number(offset, 2);
    const std::optional<int> day = Number(offset + 2, 2);
    const std::optional<int> year = Number(offset + 4, 4);
    CQmDate date;
    if (!month || !day || !year || !date.SetDate(*year, *month, *day)) {
      return std::nullopt;
    }
    return date;
  }

  bool HasAt(std::size_t offset, std::string_view piece) const {
    return offset <= text_.size() && text_.substr(offset, piece.size()) == piece;
  }

  char At(std::size_t offset) const { return offset < text_.size() ? text_[offset] : '\0'; }

 private:
  std::string_view text_;
};

std::optional<int> Interval(const FieldReader& reader) { return reader.NumberIn(0, 3, 1, 999); }

std::optional<RuleMonthDay> FixedDay(const FieldReader& reader, std::size_t offset, int limit) {
  const std::optional<int> day = reader.NumberIn(offset, 2, 1, limit);
  if (!day) {
    return std::nullopt;
  }
  return RuleMonthDay{*day, 0, 0};
}

// The numbered day: ordinal at 8, day kind at 10; there is no kind 7.
std::optional<RuleMonthDay> NumberedDay(const FieldReader& reader) {
  const std::optional<int> ordinal = reader.NumberIn(8, 1, 1, 5);
  const std::optional<int> kind = reader.NumberIn(10, 2, 0, 10);
  if (!ordinal || !kind || *kind == 7) {
    return std::nullopt;
  }
  return RuleMonthDay{0, *ordinal, *kind};
}

// The fixed form holds its month at 10 and its day at 13, the numbered form
// its month at 13.
std::optional<RuleForm> Yearly(const FieldReader& reader) {
  const bool fixed = reader.HasAt(6, kFixedDayMark);
  const std::optional<int> month = reader.NumberIn(fixed ? 10 : 13, 2, 1, 12);
  if (!month) {
    return std::nullopt;
  }
  const std::optional<RuleMonthDay> day =
      fixed ? FixedDay(reader, 13, kFixedDayLimits[*month - 1]) : NumberedDay(reader);
  const std::optional<int> interval = Interval(reader);
  const std::optional<int> firstYear = reader.NumberIn(16, 4, 100, 9999);
  const std::optional<int> lastYear = reader.Number(21, 4);
  if (!day || !interval || !firstYear || !lastYear) {
    return std::nullopt;
  }
  return YearlyRule{*interval, *month, *day, *firstYear, *lastYear};
}

std::optional<RuleForm> Monthly(const FieldReader& reader) {
  const std::optional<RuleMonthDay> day =
      reader.HasAt(6, kFixedDayMark) ? FixedDay(reader, 10, kMonthlyFixedDayLimit) : NumberedDay(reader);
  const std::optional<int> interval = Interval(reader);
  const std::optional<CQmDate> from = reader.Date(13);
  const std::optional<CQmDate> to = reader.Date(22);
  if (!day || !interval || !from || !to) {
    return std::nullopt;
  }
  return MonthlyRule{*interval, *day, *from, *to};
}

std::optional<RuleForm> Weekly(const FieldReader& reader) {
  const std::optional<int> interval = Interval(reader);
  const std::optional<CQmDate> from = reader.Date(14);
  const std::optional<CQmDate> to = reader.Date(23);
  if (!interval || !from || !to) {
    return std::nullopt;
  }
  WeeklyRule rule{*interval, {}, *from, *to};
  // Weekday k is chosen by the digit k in its own place, as the dialog
  // reads the mask; anything else there leaves it unchosen.
  for (std::size_t k = 0; k < rule.weekdays.size(); ++k) {
    rule.weekdays[k] = reader.At(6 + k) == static_cast<char>('0' + k);
  }
  return rule;
}

std::optional<RuleForm> Daily(const FieldReader& reader) {
  const std::optional<int> interval = Interval(reader);
  const std::optional<CQmDate> from = reader.Date(10);
  const std::optional<CQmDate> to = reader.Date(19);
  if (!interval || !from || !to) {
    return std::nullopt;
  }
  return DailyRule{*interval, *from, *to};
}

std::optional<RuleForm> List(const FieldReader& reader) {
  const std::optional<int> count = reader.Number(0, 3);
  if (!count) {
    return std::nullopt;
  }
  ListRule rule;
  for (int k = 0; k < *count; ++k) {
    const std::optional<CQmDate> date = reader.Date(6 + 8 * static_cast<std::size_t>(k));
    if (!date) {
      return std::nullopt;
    }
    rule.dates.push_back(*date);
  }
  return rule;
}

}  // namespace

std::string UpgradeOlderRule(std::string rule) {
  if (rule.size() > kOlderFormLength || rule == kNoRule) {
    return rule;
  }
  rule.insert(0, "00");
  // A damaged text of fewer than two characters is too short for offset 4;
  // the kind then goes at its end and the reader refuses the result.
  rule.insert(std::min<std::size_t>(4, rule.size()), "Y,");
  return rule;
}

std::optional<RuleForm> ReadRule(std::string_view rule) {
  const FieldReader reader(rule);
  switch (reader.At(4)) {
    case 'Y':
      return Yearly(reader);
    case 'M':
      return Monthly(reader);
    case 'W':
      return Weekly(reader);
    case 'D':
      return Daily(reader);
    case 'R':
      return List(reader);
    default:
      return std::nullopt;
  }
}
