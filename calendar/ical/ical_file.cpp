#include "calendar/ical/ical_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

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

// libical reads a line in time that grows with the square of its length
// (a line of 2 MB takes a third of a second); folded lines cost nothing
// of the sort, and a writer that folds keeps them at 75 bytes.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

bool HasLineLongerThan(const std::string& bytes, std::size_t limit) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t newline = bytes.find('\n', pos);
    const std::size_t end = newline == std::string::npos ? bytes.size() : newline;
    if (end - pos > limit) return true;
    pos = end + 1;
  }
  return false;
}

// X-LIC-ERROR lines that a libical-based writer left say nothing of how
// this file reads; dropped before parsing, so that every such property
// after it is libical's own note on this file.
std::string WithoutLeftErrorLines(const std::string& bytes) {
  static constexpr std::string_view kName = "X-LIC-ERROR";
  std::string kept;
  kept.reserve(bytes.size());
  bool dropping = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t newline = bytes.find('\n', pos);
    const std::size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
    const std::string_view line(bytes.data() + pos, end - pos);
    const bool folded = line[0] == ' ' || line[0] == '\t';
    if (!folded) {
      dropping = line.size() > kName.size() && (line[kName.size()] == ':' || line[kName.size()] == ';') &&
                 std::equal(kName.begin(), kName.end(), line.begin(),
                            [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    }
    if (!dropping) kept.append(line);
    pos = end;
  }
  return kept;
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
  if (HasLineLongerThan(bytes, kMaxLineBytes)) {
    refusal = "it holds a line longer than 1 MB";
    return nullptr;
  }
  if (!EndsWithCalendarEnd(bytes)) {
    refusal = "it does not end with END:VCALENDAR, it may be cut off";
    return nullptr;
  }
  IcalComponent root(icalparser_parse_string(WithoutLeftErrorLines(bytes).c_str()));
  if (!root) {
    refusal = "its BEGIN and END lines do not match";
    return nullptr;
  }
  const icalcomponent_kind kind = icalcomponent_isa(root.get());
  if (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_XROOT_COMPONENT) {
    refusal = "it holds no VCALENDAR";
    return nullptr;
  }
  return root;
}

std::string IcalText(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  std::string copy = text ? text : "";
  free(text);
  return copy;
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
