// The reminder list stored with one occurrence: the codes whose lead time
// has already passed when the row is written are dropped from the front.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

// start and now are local times; the seconds and milliseconds of start are
// ignored. An occurrence that has begun keeps nothing.
std::string StoredReminderList(const std::string& reminderList, const platform::DateTime& start,
                               const platform::DateTime& now);

// One reminder code and its lead time before the start.
struct ReminderCode {
  std::string_view code;
  long long leadUnits;
  long long secondsPerUnit;

  long long LeadSeconds() const { return leadUnits * secondsPerUnit; }
};

// Every code in the order a reminder list holds them, the longest lead first.
std::span<const ReminderCode> ReminderCodes();
