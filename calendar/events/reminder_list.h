// The reminder list stored with one occurrence: the codes whose lead time
// has already passed when the row is written are dropped from the front.
#pragma once

#include <string>

#include "platform/clock/clock.h"

// start and now are local times; the seconds and milliseconds of start are
// ignored. An occurrence that has begun keeps nothing.
std::string StoredReminderList(const std::string& reminderList, const platform::DateTime& start,
                               const platform::DateTime& now);
