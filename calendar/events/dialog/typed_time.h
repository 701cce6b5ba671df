// Reading a start time the user typed into the event dialog's time box.
#pragma once

#include <string>

// The [USA Time] form of what was typed ("9:30 pm"), or the all-day entry
// when it cannot be read. Without "a" or "p" the suffix follows the local
// clock's hour (0-23).
std::string ReadTypedTime(const std::string& typed, int clockHour);
