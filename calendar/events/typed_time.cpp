/*
 * Turns a typed start time into the [USA Time] text. The input is trimmed and lowercased, and the
 * all-day text and the words noon and midnight are matched first. The 24-hour reading is tried
 * next, and the 12-hour reading last: there the number of digits splits hour from minutes, and a
 * letter or the clock hour picks am or pm. Every time comes out through UsaTime.
 */
#include "calendar/events/typed_time.h"

#include <algorithm>
#include <cctype>

#include "calendar/events/event_writer.h"
#include "platform/text/text.h"

namespace {

std::string Trimmed(const std::string& typed) {
  std::size_t first = 0;
  while (first < typed.size() && std::isspace(static_cast<unsigned char>(typed[first]))) ++first;
  std::size_t last = typed.size();
  while (last > first && std::isspace(static_cast<unsigned char>(typed[last - 1]))) --last;
  std::string text = typed.substr(first, last - first);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string UsaTime(int hour, int minute, const char* suffix) {
  // Minutes are padded to two digits and the hour is not: hour 9 and minute 5 give "9:05".
  return platform::text::Format("%d%s%.2d%s", hour, ":", minute, suffix);
}

// Only the hours no 12-hour reading gives: 0 and 13 to 23, as "H:MM",
// "HH:MM" or "HHMM". Every other text is left to the 12-hour rules.
std::optional<std::string> TwentyFourHour(const std::string& text) {
  const std::size_t colon = text.find(':');
  const std::size_t hourDigits = colon == std::string::npos ? 2 : colon;
  // Without a colon only four characters pass ("1430"). With one, the text needs a one- or
  // two-digit hour and two minute digits ("0:15", "14:30"). "930" fails here and goes to the
  // 12-hour rules.
  if (hourDigits == 0 || hourDigits > 2 || text.size() != hourDigits + (colon == std::string::npos ? 2 : 3)) {
    return std::nullopt;
  }
  const std::string hours = text.substr(0, hourDigits);
  const std::string minutes = text.substr(text.size() - 2);
  if (!IsNumber(hours) || !IsNumber(minutes)) return std::nullopt;
  const int hour = std::stoi(hours);
  const int minute = std::stoi(minutes);
  if (minute >= 60) return std::nullopt;
  if (hour == 0) return UsaTime(12, minute, " am");
  if (hour >= 13 && hour <= 23) return UsaTime(hour - 12, minute, " pm");
  return std::nullopt;
}

const char* Suffix(const std::string& text, int clockHour) {
  const std::size_t a = text.find('a');
  const std::size_t p = text.find('p');
  if (a == std::string::npos && p == std::string::npos) return clockHour >= 12 ? " pm" : " am";
  if (a == std::string::npos) return " pm";
  // With both letters, the earlier one wins.
  return p == std::string::npos || a < p ? " am" : " pm";
}

// The digits give hour and minutes by their count; "a" or "p" anywhere,
// else the clock, gives the half of the day.
std::optional<std::string> TwelveHour(const std::string& trimmed, int clockHour) {
  // Leading zeros are dropped before the digits are counted, so "0930" reads as three digits,
  // 9:30. An all-zero text becomes empty.
  const std::string text = trimmed.substr(std::min(trimmed.find_first_not_of('0'), trimmed.size()));
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
               [](unsigned char c) { return std::isdigit(c) != 0; });
  if (digits.find_first_of("123456789") == std::string::npos) return std::nullopt;

  const auto digit = [&digits](std::size_t k) { return digits[k] - '0'; };
  int hour = 0;
  int minute = 0;
  switch (digits.size()) {
    case 4:
      hour = digit(0) * 10 + digit(1);
      minute = digit(2) * 10 + digit(3);
      if (hour > 12 || minute >= 60) return std::nullopt;
      break;
    case 3:
      minute = digit(1) * 10 + digit(2);
      if (minute >= 60) return std::nullopt;
      hour = digit(0);
      break;
    case 2:
      // "11" is 11:00. From 13 up, the second digit is tens of minutes, so "45" is 4:50 and "47"
      // is refused.
      if (digit(0) * 10 + digit(1) < 13) {
        hour = digit(0) * 10 + digit(1);
      } else if (digit(1) > 5) {
        return std::nullopt;
      } else {
        hour = digit(0);
        minute = 10 * digit(1);
      }
      break;
    case 1:
      hour = digit(0);
      break;
    default:
      return std::nullopt;
  }
  return UsaTime(hour, minute, Suffix(text, clockHour));
}

}  // namespace

std::optional<std::string> ReadTypedTime(const std::string& typed, int clockHour) {
  const std::string text = Trimmed(typed);
  // The all-day text is compared in the same trimmed, lowercased form as the input, and an empty
  // box also gives it.
  if (text.empty() || text == Trimmed(kAllDayTime)) return kAllDayTime;
  if (text == "noon") return "12:00 pm";
  if (text == "midnight") return "12:00 am";
  // The 24-hour reading must come first, since the 12-hour rules would read "0:15" as the digits
  // "15", that is 1:50.
  if (auto time = TwentyFourHour(text)) return time;
  return TwelveHour(text, clockHour);
}
