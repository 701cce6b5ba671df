/*
 * Runs the Backup menu's jobs for the main window. OnExport and OnImport each run their file
 * dialog modally and, only on OK, hand the chosen path to the CEventTransfer, then report its
 * LastCounts in a message box. Holiday sets take the same import route: BuildHolidaysMenu gives
 * each listed set a submenu, and opening a submenu records its name in selectedSet_. AddHolidaySet
 * and RemoveHolidaySet then act on that name. The window's callbacks redraw the marks after an
 * import or a removal.
 */
#include "calendar/backup/dialog/backup_commands.h"

#include <QAction>
#include <QMenu>

#include "calendar/backup/backup_file.h"
#include "calendar/backup/dialog/backup_file_dialogs.h"
#include "calendar/backup/holiday_sets.h"
#include "calendar/events/event_writer.h"
#include "calendar/resources/resource.h"
#include "calendar/store/calendar_set.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kRemoveOffset = 1008;

void Tell(const std::string& text, platform::ui::Icon icon = platform::ui::Icon::None) {
  platform::ui::ShowMessageBox(text, kBackupMessageCaption, icon);
}

}  // namespace

// progress_ is built from window_.widget, not window.widget, because window has already been moved
// from. This relies on window_ being declared before progress_ and transfer_.
CBackupCommands::CBackupCommands(CCalendarSet& set, CLogonSet& settings, Window window)
    : set_(set),
      settings_(settings),
      window_(std::move(window)),
      progress_(window_.widget),
      transfer_(set, settings, progress_, window_.scanReminders) {}

CBackupCommands::~CBackupCommands() = default;

void CBackupCommands::OnExport() {
  CExportDialog dialog(settings_, window_.widget);
  if (dialog.DoModal() != QDialog::Accepted) return;
  // When ExportEvents returns false, no summary is shown.
  if (transfer_.ExportEvents(dialog.Path()))
    Tell(ExportSummary(transfer_.LastCounts(), dialog.Path()), platform::ui::Icon::Information);
}

void CBackupCommands::OnImport() {
  CImportDialog dialog(settings_, window_.widget);
  if (dialog.DoModal() != QDialog::Accepted) return;
  Import(dialog.Path());
}

// The summary follows the redrawn marks, so that the user sees what it
// says.
void CBackupCommands::Import(const std::string& path) {
  transfer_.ImportEvents(path);
  // Marks are redrawn whether or not the import finished, so a file refused as invalid still asks
  // for a refresh. The summary appears only when the counts say finished, with a warning icon if
  // the file was incomplete.
  if (window_.refreshMarks) window_.refreshMarks();
  const TransferCounts& counts = transfer_.LastCounts();
  if (counts.finished)
    Tell(ImportSummary(counts, path), counts.incomplete ? platform::ui::Icon::Warning : platform::ui::Icon::Information);
}

void CBackupCommands::BuildHolidaysMenu(QMenu& holidays) {
  const HolidaySetList list = ReadHolidaySetList();
  int counter = ID_HOLIDAYS_ADD_FIRST;
  for (const std::string& name : list.names) {
    QMenu* submenu = holidays.addMenu(QString::fromStdString(name));
    // Each set takes two ids. For the first set, Add is ID_HOLIDAYS_ADD_FIRST + 1 and Remove is
    // ID_HOLIDAYS_ADD_FIRST + 1008; counter += 2 makes the second set's ids + 3 and + 1010. These
    // ids go to the window's command handler.
    for (const auto& [id, text] : {std::pair{counter + 1, "Add"}, std::pair{counter + kRemoveOffset, "Remove"}}) {
      QAction* action = submenu->addAction(QString::fromUtf8(text));
      action->setObjectName(QString::number(id));
      QObject::connect(action, &QAction::triggered, submenu, [this, command = id] {
        if (window_.onCommand) window_.onCommand(command);
      });
    }
    // Opening a submenu records which set it belongs to and decides whether Remove is enabled.
    QObject::connect(submenu, &QMenu::aboutToShow, submenu,
                     [this, &holidays, submenu] { OnHolidaySubmenu(holidays, *submenu); });
    counter += 2;
  }
  if (list.truncated) {
    platform::ui::ShowMessageBox("Maximum number of items in the Holidays menu reached.\nNot all Holidays are added.",
                                 kBackupMessageCaption, platform::ui::Icon::None);
  }
  if (!list.names.empty()) {
    // The ID_HOLIDAYS_NONE item is found by its object name and dropped only when at least one set
    // was listed.
    if (QAction* none = holidays.findChild<QAction*>(QString::number(ID_HOLIDAYS_NONE))) {
      holidays.removeAction(none);
      delete none;
    }
  }
}

// Whether the set is in the calendar is worked out afresh each time.
void CBackupCommands::OnHolidaySubmenu(QMenu& holidays, QMenu& submenu) {
  selectedSet_.clear();
  for (QAction* item : holidays.actions()) {
    // The set's name is the text of the parent menu's action that owns this submenu.
    if (item->menu() == &submenu) selectedSet_ = item->text().toStdString();
  }
  bool present = false;
  try {
    set_.HolidaySet(selectedSet_);
    // A database error leaves present false, so Remove stays disabled.
    present = !set_.IsEOF();
  } catch (const platform::odbc::DatabaseError& error) {
    ShowSqlError(error);
  }
  const QList<QAction*> items = submenu.actions();
  // The second action is Remove, because BuildHolidaysMenu adds it after Add.
  if (items.size() > 1) items[1]->setEnabled(present);
}

void CBackupCommands::AddHolidaySet(int) {
  if (selectedSet_.empty()) return;
  // Without an installDirectory callback, the file is looked up from an empty directory.
  const std::string installDirectory = window_.installDirectory ? window_.installDirectory() : std::string();
  const std::string path = HolidaySetFile(installDirectory, selectedSet_);
  FileFailure failure;
  // This only probes whether the file opens: the opened result is a temporary, and Import opens
  // the path again itself.
  if (OpenForReading(path, failure).IsOpen()) {
    Import(path);
    return;
  }
  // Failures other than a missing file or path get the general failure text. Everything else gets
  // the not-found message naming the path the file is expected at.
  if (failure.kind == FileFailure::Kind::Other) {
    Tell(FileFailureText(path, failure));
    return;
  }
  Tell("Selected file -" + selectedSet_ + "- is not found.\nThe full path and file name must be: " + path);
}

void CBackupCommands::RemoveHolidaySet(int) {
  if (selectedSet_.empty()) return;
  // A false result ends the command with no redraw and no message.
  if (!transfer_.RemoveHolidaySet(selectedSet_)) return;
  if (window_.refreshMarks) window_.refreshMarks();
  Tell(RemovalSummary(transfer_.LastCounts(), selectedSet_), platform::ui::Icon::Information);
}
