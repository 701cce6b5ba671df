/*
 * Turns a CIcalReport into the plain text the report dialog saves: four count lines, then, when
 * the report has any lines, a blank line and one tab-separated row per IcalReportLine. Newlines
 * and carriage returns in the summary and reason become spaces, so each row stays on one line.
 */
#include "calendar/ical/ical_report.h"

#include <algorithm>

#include "platform/text/text.h"

const char* IcalReportLine::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case IcalReportLine::Outcome::Changed:
      return "Changed";
    case IcalReportLine::Outcome::LeftOut:
      return "Left out";
    case IcalReportLine::Outcome::Duplicate:
      return "Duplicate";
  }
  // Reached only for a value outside the three enumerators, which gives an empty outcome field.
  return "";
}

namespace {

// One entry per line, whatever the summary holds.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

}  // namespace

std::string ReportLineText(const char* outcome, const std::string& date, const std::string& summary,
                           const std::string& reason) {
  return std::string(outcome) + "\t" + date + "\t" + OneLine(summary) + "\t" + OneLine(reason) + "\n";
}

std::string CIcalReport::Text() const {
  std::string text = platform::text::Format("Imported: %d\nChanged: %d\nDuplicates: %d\nLeft out: %d\n", imported,
                                            changed, duplicates, leftOut);
  if (!lines.empty()) text += "\n";
  for (const IcalReportLine& line : lines) {
    text += ReportLineText(IcalReportLine::OutcomeName(line.outcome), line.date, line.summary, line.reason);
  }
  return text;
}
