// Counting a rule's dates with the same walk every caller uses.
#include "calendar/recurrence/rule_span.h"

#include "calendar/recurrence/recurrence_module.h"

RuleSpan SpanOfRule(const std::string& rule, int limit) {
  RuleSpan span;
  CRecurrenceModule module;
  module.SetRule(rule);
  while (!module.IsEnd() && span.count <= limit) {
    const std::optional<CQmDate> date = module.NextDate();
    if (module.IsEnd()) {
      break;
    }
    if (!span.first) {
      span.first = date;
    }
    span.last = date;
    ++span.count;
  }
  return span;
}
