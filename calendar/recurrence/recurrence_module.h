// Turns a recurrence rule text into its dates, one per call, ascending.
#pragma once

#include <optional>
#include <string>

#include "calendar/recurrence/rule_forms.h"
#include "calendar/store/qm_date.h"

// Every caller walks the same way: after SetRule, repeat: stop when IsEnd;
// call NextDate; stop when IsEnd; use the date.
class CRecurrenceModule final {
 public:
  CRecurrenceModule() = default;

  // Starts a new walk. "none", "" and "  " end it at once; any other text
  // ends it at the first NextDate when it yields no date, damaged ones too.
  void SetRule(const std::string& rule);
  std::optional<CQmDate> NextDate();
  bool IsEnd() const { return end_; }

  // The day of `month` that a numbered rule names (ordinal 5 = last), or 0
  // when the ordinal or day kind names none.
  static int NthDayOfMonth(int year, int month, int ordinal, int dayKind);

 private:
  std::optional<RuleForm> form_;  // none for a damaged rule
  std::optional<CQmDate> current_;
  bool end_ = true;
};
