// The Backup menu's commands and the Holidays menu, for the main window:
// each command runs its dialog and job, tells the window what to redo and
// ends saying what the job did.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calendar/backup/dialog/working_progress.h"
#include "calendar/backup/event_transfer.h"

class CCalendarSet;
class CLogonSet;
class QMenu;
class QWidget;

class CBackupCommands final {
 public:
  // What the main window lends.
  struct Window {
    QWidget* widget = nullptr;
    std::function<void()> refreshMarks;     // with redraw
    std::function<void()> scanReminders;
    std::function<void(int)> onCommand;     // the window's one command handler
    std::function<std::string()> installDirectory;
  };

  CBackupCommands(CCalendarSet& set, CLogonSet& settings, Window window);
  ~CBackupCommands();
  CBackupCommands(const CBackupCommands&) = delete;
  CBackupCommands& operator=(const CBackupCommands&) = delete;

  void OnExport();
  void OnImport();

  // Fills the Holidays menu from the registry list, once at start-up.
  void BuildHolidaysMenu(QMenu& holidays);
  // Both act on the set whose submenu opened last, not on the number.
  void AddHolidaySet(int command);
  void RemoveHolidaySet(int command);
  const std::string& SelectedSet() const { return selectedSet_; }

 private:
  void Import(const std::string& path);
  void OnHolidaySubmenu(QMenu& holidays, QMenu& submenu);

  CCalendarSet& set_;
  CLogonSet& settings_;
  Window window_;
  CWorkingProgress progress_;
  CEventTransfer transfer_;
  std::string selectedSet_;
};
