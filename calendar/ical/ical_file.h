// An iCalendar file read whole with libical, or why it is refused: a file
// that is cut off, not text, not UTF-8, with unbalanced BEGIN and END lines
// or without a VCALENDAR is refused as a whole, so that an import never
// stores half of one. A property libical cannot read stays in its component
// as libical's X-LIC-ERROR note, for the import to report.
#pragma once

#include <libical/ical.h>

#include <memory>
#include <string>
#include <vector>

struct IcalComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentFree>;

// The file's root (a VCALENDAR, or several under an XROOT); empty with the
// reason in refusal, a clause such as "its text is not UTF-8".
IcalComponent ParseIcalFile(const std::string& bytes, std::string& refusal);

// The component written as iCalendar text.
std::string IcalText(icalcomponent* component);

// Every component of a kind (VEVENT, VTODO, ...) of the root's calendars,
// in file order.
std::vector<icalcomponent*> ComponentsOf(icalcomponent* root, icalcomponent_kind kind);
