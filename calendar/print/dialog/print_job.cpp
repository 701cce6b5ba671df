// The print job: printer, document, pages and progress.
#include "calendar/print/dialog/print_job.h"

#include <QString>

#include "calendar/print/dialog/print_events_dialog.h"
#include "calendar/store/calendar_set.h"
#include "calendar/views/date_header.h"
#include "calendar/working/working_dialog.h"
#include "platform/odbc/database_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/print_dialog.h"

namespace {

constexpr char kMessageCaption[] = "TavloCalendar";
constexpr char kNoTime[] = "----";
constexpr char kAllDay[] = "all day";
constexpr int kProgressDone = 100;

// Callers pass year, month and day, and the header is handed them in month, day, year order.
std::string Heading(int year, int month, int day) { return CDateHeader().LongHeading(month, day, year); }

void ReportDatabaseError(const platform::odbc::DatabaseError& error) {
  platform::ui::ShowMessageBox("SQL error: " + error.Message(), kMessageCaption, platform::ui::Icon::Error);
}

}  // namespace

CPrint1::CPrint1(QWidget* owner) : owner_(owner) {}

PrintItem CPrint1::LoadRow(CCalendarSet& set) {
  PrintItem item;
  item.heading = Heading(set.m_Year, set.m_Month, set.m_Day);
  // "----" marks a row with no time, and such a row gets no prefix. Otherwise two blanks separate
  // the time from the subject, so "7:00 pm" becomes "7:00 pm  " in front of the subject.
  item.timePrefix = set.m_USA_Time != kNoTime ? set.m_USA_Time + "  " : std::string();
  item.subject = set.m_Subject;
  // The series text is on its [Find] row: only other rows need the query.
  item.text = set.m_Find > 0 ? set.m_Text : set.SeriesText(set.m_Creation_Timestamp);
  return item;
}

void CPrint1::PrintRange(CCalendarSet& set) {
  // A set that is at both BOF and EOF has no rows, so it returns before the print dialog is ever
  // asked for a printer.
  if (set.IsBOF() && set.IsEOF()) return;
  PrintItem first;
  // The first row is loaded before any dialog opens, so a database error here is reported and
  // nothing is printed.
  try {
    set.MoveFirst();
    first = LoadRow(set);
  } catch (const platform::odbc::DatabaseError& error) {
    ReportDatabaseError(error);
    return;
  }
  // The layout calls this for each item after the first. At the end of the rows it steps back one
  // row, so the set stays on the last row printed, and returns false to end the job.
  PrintJob(std::move(first), [this, &set](PrintItem& item) {
    set.MoveNext();
    if (set.IsEOF()) {
      set.MovePrev();
      return false;
    }
    item = LoadRow(set);
    return true;
  });
}

void CPrint1::PrintEvent(int year, int month, int day, const std::string& timeText, const std::string& subject,
                         const std::string& text) {
  PrintItem item{Heading(year, month, day), timeText != kAllDay ? timeText + "  " : std::string(), subject, text};
  // A single event has no following item, so the layout finishes after this one.
  PrintJob(std::move(item), [](PrintItem&) { return false; });
}

void CPrint1::PrintJob(PrintItem first, const CPrintLayout::NextItem& next) {
  // A null printer means the dialog was cancelled, and the function returns before the progress
  // dialog is created.
  const std::unique_ptr<platform::ui::Printer> printer = platform::ui::RunPrintDialog(owner_);
  if (!printer) return;
  platform::ui::DeviceContext& dc = printer->Dc();
  // The progress dialog is handed the address of go, and go is read at the start of each page; any
  // value other than 1 stops the job.
  int go = 1;
  CWorkingDialog progress(&go, owner_, QStringLiteral("Printing..."));
  dc.SetBkMode(platform::ui::BkMode::Transparent);
  CPrintLayout layout(dc);
  // If StartDoc fails, it returns without calling EndDoc or AbortDoc.
  if (!dc.StartDoc(kJobName)) return;
  layout.Start(std::move(first));
  try {
    for (int page = 1; !layout.Done(); ++page) {
      if (go == 0) {
        dc.AbortDoc();
        return;
      }
      dc.StartPage();
      layout.LayOutPage(page, next);
      progress.SetPos(page);
      // Pumping events between pages lets the progress dialog handle a Cancel click before the
      // next check of go.
      PumpMessages();
      // A failed EndPage sets go to 0. The document is then aborted, either at the next page's
      // check or after the loop.
      if (!dc.EndPage()) go = 0;
    }
  } catch (const platform::odbc::DatabaseError& error) {
    dc.AbortDoc();
    ReportDatabaseError(error);
    return;
  }
  if (go == 1) {
    progress.SetPos(kProgressDone);
    dc.EndDoc();
  } else {
    dc.AbortDoc();
  }
}

// The rows are walked through a cursor of their own: a reminder scan or a
// marks refresh that a timer runs while the print dialog or the progress
// pumps events must not move them.
void PrintEvents(CCalendarSet& set, int selectedYear, QWidget* mainWindow) {
  CCalendarSet rows(set);
  CPrintEventsDialog dialog(rows, mainWindow);
  dialog.SetYear(selectedYear);
  // Only OK prints. The dialog leaves the rows copy filtered to the chosen dates.
  if (dialog.DoModal() != platform::ui::IDOK) return;
  CPrint1(mainWindow).PrintRange(rows);
}
