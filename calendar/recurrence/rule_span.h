// What the dialogs need to know of a whole rule before accepting or showing
// it: how many dates it yields, and the first and the last.
#pragma once

#include <climits>
#include <optional>
#include <string>

#include "calendar/store/qm_date.h"

struct RuleSpan {
  int count = 0;
  std::optional<CQmDate> first;
  std::optional<CQmDate> last;  // the last date counted
};

// Stops counting once the count passes `limit`, so that refusing a rule of
// millions of dates does not walk them all.
RuleSpan SpanOfRule(const std::string& rule, int limit = INT_MAX);
