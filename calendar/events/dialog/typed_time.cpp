/*
 * Turns free typing into a [USA Time] string. The text is trimmed and lowercased, its digits alone
 * give hour and minute by how many there are, and the first a or p chooses the suffix.
 */
#include "calendar/events/dialog/typed_time.h"

#include <algorithm>
#include <cctype>

#include "calendar/events/event_writer.h"
#include "platform/text/text.h"

namespace {

std::string Cleaned(const std::string& typed) {
  std::size_t first = 0;
  while (first < typed.size() && std::isspace(static_cast<unsigned char>(typed[first]))) ++first;
  while (first < typed.size() && typed[first] == '0') ++first;
  std::size_t last = typed.size();
  while (last > first && std::isspace(static_cast<unsigned char>(typed[last - 1]))) --last;
  std::string text = typed.substr(first, last - first);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const char* Suffix(const std::string& text, int clockHour) {
  const std::size_t a = text.find('a');
  const std::size_t p = text.find('p');
  if (a == std::string::npos && p == std::string::npos) return clockHour >= 12 ? " pm" : " am";
  if (a == std::string::npos) return " pm";
  // When both letters appear the earlier one wins: "7pa" is pm and "7ap" is am.
  return p == std::string::npos || a < p ? " am" : " pm";
}

}  // namespace

std::string ReadTypedTime(const std::string& typed, int clockHour) {
  const std::string text = Cleaned(typed);
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
               [](unsigned char c) { return std::isdigit(c) != 0; });
  // Empty or all-zero digits, as after "0" or "noon", mean the all-day entry.
  if (digits.find_first_of("123456789") == std::string::npos) return kAllDayTime;

  const auto digit = [&digits](std::size_t k) { return digits[k] - '0'; };
  int hour = 0;
  int minute = 0;
  switch (digits.size()) {
    case 4:
      hour = digit(0) * 10 + digit(1);
      minute = digit(2) * 10 + digit(3);
      if (hour > 12 || minute >= 60) return kAllDayTime;
      break;
    case 3:
      minute = digit(1) * 10 + digit(2);
      if (minute >= 60) return kAllDayTime;
      hour = digit(0);
      break;
    case 2:
      if (digit(0) * 10 + digit(1) < 13) {
        hour = digit(0) * 10 + digit(1);
      } else if (digit(1) > 5) {
        return kAllDayTime;
      } else {
        hour = digit(0);
        minute = 10 * digit(1);
      }
      break;
    case 1:
      hour = digit(0);
      break;
    default:
      return kAllDayTime;
  }
  // Minutes print with two digits: hour 9, minute 30 and the pm suffix give "9:30 pm".
  return platform::text::Format("%d%s%.2d%s", hour, ":", minute, Suffix(text, clockHour));
}
