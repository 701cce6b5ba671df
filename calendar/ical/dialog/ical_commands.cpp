#include "calendar/ical/dialog/ical_commands.h"

#include <filesystem>

#include "calendar/backup/event_transfer.h"
#include "calendar/ical/dialog/ical_report_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace {

// Beside the imported file, named after it.
std::string ReportPathFor(const std::string& icsPath) {
  std::filesystem::path path(icsPath);
  path.replace_filename(path.stem().string() + " import report.txt");
  return path.string();
}

}  // namespace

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
  if (chosen) last = *chosen;
  return chosen;
}

void CIcalCommands::OnImport() {
  const std::optional<std::string> path = ChooseFile(false, lastImport_);
  if (!path) return;
  const std::optional<CIcalReport> report = transfer_.ImportCalendar(*path);
  if (!report) return;
  if (report->imported > 0 && window_.refreshMarks) window_.refreshMarks();
  CIcalReportDialog dialog(*report, ReportPathFor(*path), window_.widget);
  dialog.DoModal();
}

void CIcalCommands::OnExport() {
  const std::optional<std::string> path = ChooseFile(true, lastExport_);
  if (!path || !transfer_.ExportCalendar(*path)) return;
  TransferCounts counts;
  counts.rows = transfer_.Exported();
  counts.finished = true;
  platform::ui::ShowMessageBox(ExportSummary(counts, *path), kBackupMessageCaption, platform::ui::Icon::Information);
}
