// What an iCalendar import did: the counts and, for every event the
// calendar does not hold exactly as the file gave it, a line saying why.
#pragma once

#include <string>
#include <vector>

struct IcalReportLine {
  enum class Outcome { Changed, LeftOut, Duplicate };
  Outcome outcome = Outcome::Changed;
  std::string summary;  // the event's SUMMARY as the file gave it
  std::string date;     // its first date as the calendar writes dates
  std::string reason;   // one sentence, e.g. "EXDATE expanded to 12 dates"

  // "Changed", "Left out" or "Duplicate", as the report shows it.
  static const char* OutcomeName(Outcome outcome);
};

// One line of a report as plain text: tab-separated, each field on one line
// whatever it holds.
std::string ReportLineText(const char* outcome, const std::string& date, const std::string& summary,
                           const std::string& reason);

struct CIcalReport {
  int imported = 0;    // events added, changed ones included
  int duplicates = 0;  // events the calendar already held
  int changed = 0;     // events added in a form that differs from the file
  int leftOut = 0;     // events not added for a reason other than duplicate
  std::vector<IcalReportLine> lines;  // in file order

  // The report as plain text, the form the report dialog saves.
  std::string Text() const;
};
