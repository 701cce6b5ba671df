#include "calendar/ical/ical_file.h"

#include <algorithm>
#include <cctype>

#include "platform/text/text.h"

namespace {

// libical closes a calendar whose END line was cut off; a complete file
// ends with it.
bool EndsWithCalendarEnd(const std::string& bytes) {
  const std::size_t last = bytes.find_last_not_of(" \t\r\n");
  if (last == std::string::npos) return false;
  const std::size_t lineStart = bytes.find_last_of('\n', last);
  const std::size_t first = lineStart == std::string::npos ? 0 : lineStart + 1;
  std::string line = bytes.substr(first, last + 1 - first);
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::toupper(c); });
  return line == "END:VCALENDAR";
}

// The first error libical noted while parsing, empty when there is none.
std::string FirstError(icalcomponent* component) {
  if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) {
    const char* text = icalproperty_get_xlicerror(p);
    return text ? text : "unreadable line";
  }
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c != nullptr;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    std::string error = FirstError(c);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace

IcalComponent ParseIcalFile(const std::string& bytes, std::string& refusal) {
  if (bytes.find('\0') != std::string::npos) {
    refusal = "it holds binary data";
    return nullptr;
  }
  if (!platform::text::IsUtf8(bytes)) {
    refusal = "its text is not UTF-8";
    return nullptr;
  }
  if (!EndsWithCalendarEnd(bytes)) {
    refusal = "it does not end with END:VCALENDAR, it may be cut off";
    return nullptr;
  }
  IcalComponent root(icalparser_parse_string(bytes.c_str()));
  if (!root) {
    refusal = "its BEGIN and END lines do not match";
    return nullptr;
  }
  const icalcomponent_kind kind = icalcomponent_isa(root.get());
  if (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_XROOT_COMPONENT) {
    refusal = "it holds no VCALENDAR";
    return nullptr;
  }
  if (std::string error = FirstError(root.get()); !error.empty()) {
    refusal = std::move(error);
    return nullptr;
  }
  return root;
}

std::vector<icalcomponent*> ComponentsOf(icalcomponent* root, icalcomponent_kind kind) {
  std::vector<icalcomponent*> calendars;
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
    calendars.push_back(root);
  } else {
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c != nullptr;
         c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT)) {
      calendars.push_back(c);
    }
  }
  std::vector<icalcomponent*> components;
  for (icalcomponent* calendar : calendars) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, kind); c != nullptr;
         c = icalcomponent_get_next_component(calendar, kind)) {
      components.push_back(c);
    }
  }
  return components;
}
