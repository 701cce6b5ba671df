/*
 * Builds the Recurrence button's tool tip from how many dates a rule yields.
 */
#include "calendar/events/dialog/recurrence_tip.h"

#include "calendar/recurrence/rule_span.h"
#include "platform/text/text.h"

std::string RecurrenceToolTip(const std::string& rule) {
  if (rule != "none") {
    const int count = SpanOfRule(rule).count;
    // Only a rule other than "none" that yields at least one date gets a count; 1 takes the
    // singular.
    if (count >= 1) return platform::text::Format("%s%d%s", "Event recurs ", count, count == 1 ? " time" : " times");
  }
  return "Repeat Event";
}
