/*
 * Builds the dialog's time list from a fixed set of entries, then strikes out each time already
 * taken on the day except the event's own.
 */
#include "calendar/events/dialog/time_list.h"

#include <algorithm>
#include <cctype>

#include "calendar/events/event_writer.h"
#include "platform/text/text.h"

namespace {

std::vector<std::string> AllEntries() {
  std::vector<std::string> entries{kAllDayTime};
  for (const char* suffix : {"am", "pm"}) {
    for (int k = 0; k < 24; ++k) {
      // k counts half hours within the half day: k = 3 gives hour 1 and "30", so "1:30 am", while
      // k 0 and 1 show hour 12.
      const int hour = k / 2 == 0 ? 12 : k / 2;
      entries.push_back(platform::text::Format("%d:%s %s", hour, k % 2 == 0 ? "00" : "30", suffix));
    }
  }
  return entries;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

std::vector<std::string> FreeTimeList(const std::string& ownTime, const std::vector<std::string>& dayTimes) {
  std::vector<std::string> entries = AllEntries();
  for (const std::string& taken : dayTimes) {
    // The own time compares exactly. Each other time erases at most its first case-insensitive
    // match, and a time that is no half hour erases nothing.
    if (taken == ownTime) continue;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&taken](const std::string& e) { return SameIgnoringCase(e, taken); });
    if (entry != entries.end()) entries.erase(entry);
  }
  return entries;
}
