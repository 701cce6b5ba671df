// Fuzz entry of the iCalendar import without the database: any bytes are
// read as a file is on import, and every event of it is planned. A planned
// series must yield exactly the dates planned for it, and a one-time event
// has one date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"
#include "calendar/ical/ical_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string refusal;
  const IcalComponent root = ParseIcalFile(std::string(reinterpret_cast<const char*>(data), size), refusal);
  if (!root) return 0;
  const std::vector<icalcomponent*> events = ComponentsOf(root.get(), ICAL_VEVENT_COMPONENT);
  const CIcalPlanner planner(events);
  for (icalcomponent* event : events) {
    for (const IcalStoredEvent& stored : planner.Plan(event).events) {
      const bool oneTime = stored.rule == "none";
      if (stored.dates.empty() || (oneTime && stored.dates.size() != 1) ||
          (!oneTime && DatesOfRule(stored.rule, kMaxOccurrences) != stored.dates)) {
        std::abort();
      }
    }
  }
  return 0;
}
