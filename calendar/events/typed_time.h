// Reading a start time the user typed into the event dialog's time box.
#pragma once

#include <optional>
#include <string>

// The [USA Time] form of what was typed ("9:30 pm"); the all-day entry for
// an empty box or "all day"; nothing when the text cannot be read as a
// time. Without "a" or "p" a 12-hour time takes the half of the day the
// local clock's hour (0-23) is in; a 24-hour time (0:00 to 0:59 and 13:00
// to 23:59, with or without the colon) and the words "noon" and "midnight"
// need none.
std::optional<std::string> ReadTypedTime(const std::string& typed, int clockHour);
