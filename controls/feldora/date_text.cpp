/*
 * Converts between a QDate and its eight-digit month, day and year text, and between two dates and
 * two such texts run together. Parsing gives nullopt for a wrong length, any non-digit, an
 * impossible date, a date outside EarliestDate to LatestDate, or a range whose first date is after
 * its second.
 */
#include "controls/feldora/date_text.h"

#include <cstdio>

namespace feldora {

QDate EarliestDate() { return QDate(100, 1, 1); }
QDate LatestDate() { return QDate(9999, 12, 31); }

std::string ToDateText(const QDate& date) {
  char text[16];
  // Each field is zero-padded, so every date in range fills exactly eight characters and fits the
  // buffer with its terminator.
  std::snprintf(text, sizeof text, "%.2d%.2d%.4d", date.month(), date.day(), date.year());
  return text;
}

std::optional<QDate> ParseDateText(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  int digits[8];
  for (std::size_t i = 0; i < 8; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    digits[i] = text[i] - '0';
  }
  const int month = digits[0] * 10 + digits[1];
  const int day = digits[2] * 10 + digits[3];
  const int year = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
  const QDate date(year, month, day);
  // isValid rejects combinations such as month 13 or day 00.
  if (!date.isValid() || date < EarliestDate() || date > LatestDate()) return std::nullopt;
  return date;
}

std::optional<std::pair<QDate, QDate>> ParseRangeText(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  const auto earliest = ParseDateText(text.substr(0, 8));
  const auto latest = ParseDateText(text.substr(8, 8));
  if (!earliest || !latest || *earliest > *latest) return std::nullopt;
  return std::pair{*earliest, *latest};
}

}  // namespace feldora
