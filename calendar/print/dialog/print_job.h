// CPrint1: one print command. It asks the print dialog for a printer, then
// prints page after page under the "Printing..." progress dialog, whose
// Cancel aborts the document at the start of the next page.
#pragma once

#include <string>

#include "calendar/print/print_layout.h"

class CCalendarSet;
class QWidget;

class CPrint1 final {
 public:
  static constexpr const char* kJobName = "TavloCalendar print job";

  // The window that owns the print dialog and is disabled while printing.
  explicit CPrint1(QWidget* owner);

  // Every row of the set as the print events dialog left it; nothing when
  // it has none. The set stays on the last row printed.
  void PrintRange(CCalendarSet& set);
  // One event as the event dialog shows it; "all day" prints no time.
  void PrintEvent(int year, int month, int day, const std::string& timeText, const std::string& subject,
                  const std::string& text);

 private:
  void PrintJob(PrintItem first, const CPrintLayout::NextItem& next);
  // The current row as it is printed; its text is the series' text.
  PrintItem LoadRow(CCalendarSet& set);

  QWidget* owner_;
};

// "Print" of the Events menu: the print events dialog for the year of the
// selected date, then the events it chose.
void PrintEvents(CCalendarSet& set, int selectedYear, QWidget* mainWindow);
