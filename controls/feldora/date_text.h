// Date texts: month, day and year as eight digits ("%.2d%.2d%.4d"), the
// form in which the date picker takes and gives dates, and range texts of
// two date texts, earliest first.
#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace feldora {

// The earliest and latest dates the picker can show.
QDate EarliestDate();  // 1 January 100
QDate LatestDate();    // 31 December 9999

std::string ToDateText(const QDate& date);
// A valid date between EarliestDate and LatestDate; nullopt for anything else.
std::optional<QDate> ParseDateText(std::string_view text);
// Sixteen digits, both dates valid and the first not after the second.
std::optional<std::pair<QDate, QDate>> ParseRangeText(std::string_view text);

}  // namespace feldora
