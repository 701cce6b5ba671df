// The entries of the event dialog's time list: the all-day entry and every
// half hour that no other event of the day occupies.
#pragma once

#include <string>
#include <vector>

// ownTime is the event's own time box text; dayTimes the [USA Time] of
// every row of the day, its own included.
std::vector<std::string> FreeTimeList(const std::string& ownTime, const std::vector<std::string>& dayTimes);
