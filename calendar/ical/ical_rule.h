// The calendar's rule texts and iCalendar recurrence rules, each way. A rule
// found for an RRULE is only a candidate: the import keeps it only when its
// dates are exactly the occurrences the file gives.
#pragma once

#include <libical/ical.h>

#include <optional>
#include <string>
#include <vector>

#include "calendar/store/qm_date.h"

// The calendar rule of the RRULE's form over first..last, the first and the
// last occurrence; none when the form has no counterpart or the rule would
// be refused (more than 1000 dates).
std::optional<std::string> RuleOfRecurrence(const icalrecurrencetype& recurrence, const CQmDate& first,
                                            const CQmDate& last);

// Why the RRULE's dates are not to be asked of libical: BYSETPOS without
// another BY part, which no calendar can read, or a rule that names no date
// at all (a BYMONTHDAY no month of it has, a BYSETPOS past every period's
// dates), which libical takes up to a second to find empty. A clause such as
// "BYSETPOS without another BY part"; none for every other rule.
std::optional<std::string> WhyRuleIsNotWalked(const icalrecurrencetype& recurrence);

// Every day from first to last, when they are consecutive, as a daily rule.
std::optional<std::string> RuleOfConsecutiveDays(const std::vector<CQmDate>& dates);

// A list rule of up to 20 dates (sorted by the rule).
std::optional<std::string> RuleOfDateList(const std::vector<CQmDate>& dates);

// The RRULE text of a stored rule without its end (the caller gives UNTIL);
// none for a date list and for a damaged rule.
std::optional<std::string> RecurrenceOfRule(const std::string& rule);

// The dates a rule yields, at most limit + 1 of them.
std::vector<CQmDate> DatesOfRule(const std::string& rule, int limit);

