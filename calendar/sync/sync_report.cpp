/*
 * Turns a sync's counts and per-event lines into the plain text the report window saves.
 */
#include "calendar/sync/sync_report.h"

#include "calendar/ical/ical_report.h"
#include "platform/text/text.h"

const char* SyncReportLine::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Conflict:
      return "Conflict";
    case Outcome::ReadOnly:
      return "Read-only";
    case Outcome::LeftOut:
      return "Left out";
    case Outcome::Refused:
      return "Refused";
  }
  // Reached only for a value outside the four enumerators; that line then shows an empty name.
  return "";
}

std::string CSyncReport::Text() const {
  std::string text = platform::text::Format(
      "Here: %d created, %d updated, %d deleted\nOn the server: %d created, %d updated, %d deleted\n"
      "Conflicts: %d\nLeft out: %d\n",
      createdHere, updatedHere, deletedHere, createdThere, updatedThere, deletedThere, conflicts, leftOut);
  // A blank line separates the counts from the event lines, and only when there are lines.
  if (!lines.empty()) text += "\n";
  for (const SyncReportLine& line : lines) {
    text += ReportLineText(SyncReportLine::OutcomeName(line.outcome), line.date, line.summary, line.reason);
  }
  return text;
}
