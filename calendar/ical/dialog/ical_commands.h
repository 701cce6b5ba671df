// The Backup menu's iCalendar commands, for the main window: each chooses
// a file, runs its job under the progress dialog and, after an import,
// shows what the import did.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calendar/backup/dialog/working_progress.h"
#include "calendar/ical/dialog/report_dialog.h"
#include "calendar/ical/ical_report.h"
#include "calendar/ical/ical_transfer.h"

class CCalendarSet;
class CLogonSet;
class QWidget;

// What an import did, as the report dialog shows it.
ReportView ImportReportView(const CIcalReport& report);

class CIcalCommands final {
 public:
  // What the main window lends.
  struct Window {
    QWidget* widget = nullptr;
    std::function<void()> refreshMarks;  // with redraw
    std::function<void()> scanReminders;
  };

  CIcalCommands(CCalendarSet& set, CLogonSet& settings, Window window);
  CIcalCommands(const CIcalCommands&) = delete;
  CIcalCommands& operator=(const CIcalCommands&) = delete;

  void OnImport();
  void OnExport();

 private:
  std::optional<std::string> ChooseFile(bool forExport, std::string& last);

  Window window_;
  CWorkingProgress progress_;
  CIcalTransfer transfer_;
  // Each command offers its own last file: an export never proposes to
  // write over the file just imported.
  std::string lastImport_;
  std::string lastExport_;
};
