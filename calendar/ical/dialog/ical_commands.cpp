/*
 * Runs the Backup menu's iCalendar import and export for the main window. ChooseFile asks for a
 * path through the platform file dialog and remembers the choice separately for each command.
 * OnImport hands the path to CIcalTransfer, refreshes the marks when anything came in, and shows
 * the report in a dialog that can save a text report beside the .ics file. OnExport writes the
 * file and then shows a summary message. Both jobs run through transfer_, which reports to
 * progress_ on the window's widget.
 */
#include "calendar/ical/dialog/ical_commands.h"

#include <filesystem>

#include "calendar/backup/event_transfer.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace {

// Beside the imported file, named after it.
std::string ReportPathFor(const std::string& icsPath) {
  // stem() drops the folder and the extension, so "/data/trip.ics" becomes "/data/trip import
  // report.txt".
  std::filesystem::path path(icsPath);
  path.replace_filename(path.stem().string() + " import report.txt");
  return path.string();
}

}  // namespace

// The four counts always come in the same order: imported, duplicates, changed, left out. Each
// report line keeps its outcome's name, summary, date and reason, in the report's own order.
ReportView ImportReportView(const CIcalReport& report) {
  ReportView view;
  view.title = "iCalendar import";
  view.counts = {"Imported: " + std::to_string(report.imported), "Duplicates: " + std::to_string(report.duplicates),
                 "Changed: " + std::to_string(report.changed), "Left out: " + std::to_string(report.leftOut)};
  view.lines.reserve(report.lines.size());
  for (const IcalReportLine& line : report.lines) {
    view.lines.push_back({IcalReportLine::OutcomeName(line.outcome), line.summary, line.date, line.reason});
  }
  view.text = report.Text();
  return view;
}

// window is moved into window_ first, so progress_ and transfer_ take the widget and callbacks
// from window_. That order is kept because members are built in declaration order.
CIcalCommands::CIcalCommands(CCalendarSet& set, CLogonSet& settings, Window window)
    : window_(std::move(window)),
      progress_(window_.widget),
      transfer_(set, settings, progress_, window_.scanReminders) {}

std::optional<std::string> CIcalCommands::ChooseFile(bool forExport, std::string& last) {
  platform::ui::FileDialogRequest request;
  request.mode = forExport ? platform::ui::FileDialogRequest::Mode::Save : platform::ui::FileDialogRequest::Mode::Open;
  request.filter = "iCalendar files (*.ics)";
  request.defaultExtension = "ics";
  request.initialPath = last;
  std::optional<std::string> chosen = platform::ui::CurrentFileDialogs().Choose(request, window_.widget);
  // A cancelled dialog leaves the remembered file as it was, so the next dialog opens on the same
  // path.
  if (chosen) last = *chosen;
  return chosen;
}

void CIcalCommands::OnImport() {
  const std::optional<std::string> path = ChooseFile(false, lastImport_);
  if (!path) return;
  const std::optional<CIcalReport> report = transfer_.ImportCalendar(*path);
  // When there is no report, the command ends without refreshing anything and without showing a
  // dialog.
  if (!report) return;
  // Marks are only redrawn when at least one event was imported and the window lent a callback.
  if (report->imported > 0 && window_.refreshMarks) window_.refreshMarks();
  CReportDialog dialog(ImportReportView(*report), ReportPathFor(*path), window_.widget);
  dialog.DoModal();
}

void CIcalCommands::OnExport() {
  const std::optional<std::string> path = ChooseFile(true, lastExport_);
  if (!path || !transfer_.ExportCalendar(*path)) return;
  TransferCounts counts;
  // Only the row count and the finished flag are set, and the summary is built from these.
  counts.rows = transfer_.Exported();
  counts.finished = true;
  platform::ui::ShowMessageBox(ExportSummary(counts, *path), kBackupMessageCaption, platform::ui::Icon::Information);
}
