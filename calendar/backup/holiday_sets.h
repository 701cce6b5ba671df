// The installed holiday sets: the registry list of their files, the set
// names made from them and where each set's file lies.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kHolidaysKey = "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays";
inline constexpr int kMaxHolidaySets = 499;

struct HolidaySetList {
  std::vector<std::string> names;
  // A value beyond the last one listed exists.
  bool truncated = false;
};

// Values "1", "2", ... up to the first number without one, at most limit
// of them; none when the key is missing or cannot be read.
HolidaySetList ReadHolidaySetList(int limit = kMaxHolidaySets);
// The value's text with every ".bak" removed.
std::string HolidaySetName(std::string fileName);
// installDirectory + "/Holidays/" + name + ".bak".
std::string HolidaySetFile(const std::string& installDirectory, const std::string& name);
