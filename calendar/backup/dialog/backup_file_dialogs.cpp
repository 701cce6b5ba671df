// Both file dialogs of the Backup menu, laid out in pixels at run time.
#include "calendar/backup/dialog/backup_file_dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "calendar/app/help_command.h"
#include "calendar/backup/backup_file.h"
#include "calendar/events/event_writer.h"
#include "calendar/store/logon_set.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Size in pixels that the save or open picture is cut to for the window icon.
constexpr int kSmallIcon = 16;
constexpr const char* kFilter = "Backup files (*.bak)";
constexpr const char* kCaption = "TavloCalendar";

// Fields follow BackupFileDialogKind's order. OnOk and OnBrowse compare the edit's text with hint
// exactly, so the hint also serves as the "nothing chosen" value. forExport selects Save mode, the
// write check and the reset of the export flags.
const BackupFileDialogKind kExport = {
    138,
    "Export events",
    "Export to a file  (existing file data will be replaced)",
    "             click on browse button to specify or create export file >",
    "Start export",
    "Export file name must be selected.",
    true};

// Same layout as kExport, but with forExport false: Open mode and a read check.
const BackupFileDialogKind kImport = {
    135,
    "Import events",
    "Import from a file  (will not import duplicate events)",
    "                          click on browse button to specify import file >",
    "Start import",
    "Import file name must be selected.",
    false};

// The id goes into the object name, which is how findChild and the tests locate each control. The
// dialog is the parent, so it owns the button.
QPushButton* Button(QDialog& dialog, int id, const char* text, const QFont& font) {
  auto* button = new QPushButton(QString::fromUtf8(text), &dialog);
  button->setObjectName(QString::number(id));
  button->setFont(font);
  return button;
}

}  // namespace

CBackupFileForm::CBackupFileForm(QDialog& dialog, CLogonSet& settings, const BackupFileDialogKind& kind)
    : dialog_(dialog), settings_(settings), kind_(kind) {
  dialog_.setObjectName(QString::number(kind_.resourceId));
  dialog_.setWindowTitle(QString::fromUtf8(kind_.caption));
  AttachHelpPage(dialog_, help_page::kBackup);
  // The store's own pictures for saving and opening a file.
  const QIcon icon = QApplication::style()->standardIcon(kind_.forExport ? QStyle::SP_DialogSaveButton
                                                                         : QStyle::SP_DialogOpenButton);
  dialog_.setWindowIcon(QIcon(icon.pixmap(kSmallIcon, kSmallIcon)));

  const QFont& font = standards_.StandardFont().Qt();
  group_ = new QGroupBox(QString::fromUtf8(kind_.group), &dialog_);
  group_->setObjectName(QString::number(IDC_BACKUP_GROUP));
  group_->setFont(font);
  edit_ = new QLineEdit(&dialog_);
  edit_->setObjectName(QString::number(IDC_BACKUP_PATH));
  edit_->setAccessibleName(group_->title());
  edit_->setFont(font);
  const std::string& stored = settings_.m_Appointments_FileName;
  // Both dialogs read and write the same settings field, so each proposes the path the other
  // stored last. An empty field shows the hint instead.
  edit_->setText(QString::fromStdString(stored.empty() ? kind_.hint : stored));
  // Putting the cursor at 0 keeps the start of a long path in view.
  edit_->setCursorPosition(0);
  browse_ = Button(dialog_, IDC_BACKUP_BROWSE, "Browse...", font);
  // Ids 1 and 2 are the OK and Cancel ids that the tests click.
  ok_ = Button(dialog_, 1, kind_.okText, font);
  ok_->setDefault(true);
  cancel_ = Button(dialog_, 2, "Cancel", font);
  QObject::connect(browse_, &QPushButton::clicked, &dialog_, [this] { OnBrowse(); });
  QObject::connect(ok_, &QPushButton::clicked, &dialog_, [this] { OnOk(); });
  QObject::connect(cancel_, &QPushButton::clicked, &dialog_, [this] { dialog_.reject(); });

  // The dialog is sized before LayOut runs, since LayOut places everything from the dialog's
  // current width and height. It is then centred on the owner's top-level window, if there is one.
  dialog_.resize(standards_.S(490), standards_.S(122) + 50);
  if (const QWidget* owner = dialog_.parentWidget()) {
    dialog_.move(owner->window()->geometry().center() - dialog_.rect().center());
  }
  LayOut();
}

// Example for a 500-wide dialog with m 10 and w 80: the group spans 10..490, and the edit starts
// at 20 and is 370 wide. Browse sits at 400..480, one margin in from the group's right. OK at 165
// and Cancel at 255 flank the centre with a gap of m.
void CBackupFileForm::LayOut() {
  const int cw = dialog_.width();
  const int ch = dialog_.height();
  const int m = standards_.m();
  const int l = standards_.L();
  const int t = standards_.T();
  const int w = standards_.W();
  const int groupTop = l - standards_.S(6);
  const int groupRight = cw - m;
  group_->setGeometry(m, groupTop, groupRight - m, 3 * l + standards_.S(8));
  const int editTop = groupTop + standards_.S(7) + l;
  edit_->setGeometry(2 * m, editTop, groupRight - 2 * m - w - 2 * m, l);
  browse_->setGeometry(groupRight - m - w, editTop - standards_.S(1), w, t);
  ok_->setGeometry(cw / 2 - m / 2 - w, ch - m - t, w, t);
  cancel_->setGeometry(cw / 2 + m / 2, ch - m - t, w, t);
}

void CBackupFileForm::OnBrowse() {
  platform::ui::FileDialogRequest request;
  request.mode = kind_.forExport ? platform::ui::FileDialogRequest::Mode::Save
                                 : platform::ui::FileDialogRequest::Mode::Open;
  request.filter = kFilter;
  request.defaultExtension = "bak";
  const std::string current = edit_->text().toStdString();
  // The hint is never offered as a start path, so an untouched edit sends an empty initialPath.
  if (current != kind_.hint) request.initialPath = current;
  // A cancelled file dialog leaves the edit as it was.
  if (const auto chosen = platform::ui::CurrentFileDialogs().Choose(request, &dialog_)) {
    edit_->setText(QString::fromStdString(*chosen));
    edit_->setCursorPosition(0);
  }
}

void CBackupFileForm::OnOk() {
  const std::string path = edit_->text().toStdString();
  // If the edit is untouched, warn and keep the dialog open.
  if (path == kind_.hint) {
    platform::ui::ShowMessageBox(kind_.missingName, kCaption, platform::ui::Icon::None);
    return;
  }
  FileFailure failure;
  // Export checks that the path can be written; import checks that it can be opened for reading.
  // Either failure keeps the dialog open with a message built from the failure.
  const bool usable = kind_.forExport ? TryForWriting(path, failure) : OpenForReading(path, failure).IsOpen();
  if (!usable) {
    platform::ui::ShowMessageBox(FileFailureChoiceText(path, failure), kCaption, platform::ui::Icon::None);
    return;
  }
  // The path is stored before the dialog closes and before any job runs, so it stays stored even
  // if the import then fails. A database failure keeps the dialog open and leaves path_ empty.
  if (!StorePath(path)) return;
  path_ = path;
  dialog_.accept();
}

bool CBackupFileForm::StorePath(const std::string& path) {
  // The wait cursor lasts while the settings row is written.
  const platform::ui::WaitCursor wait;
  try {
    settings_.Edit();
    settings_.m_Appointments_FileName = path;
    // An export also resets the export flags to "0".
    if (kind_.forExport) settings_.m_Export_Data_Flags = "0";
    settings_.Update();
    return true;
  } catch (const platform::odbc::DatabaseError& error) {
    // CancelUpdate drops the half-made edit before the error is shown.
    settings_.CancelUpdate();
    ShowSqlError(error);
    return false;
  }
}

CExportDialog::CExportDialog(CLogonSet& settings, QWidget* parent) : QDialog(parent), form_(*this, settings, kExport) {}

void CExportDialog::resizeEvent(QResizeEvent* event) {
  // Geometry is redone on every resize, since LayOut works from the current size.
  QDialog::resizeEvent(event);
  form_.LayOut();
}

CImportDialog::CImportDialog(CLogonSet& settings, QWidget* parent) : QDialog(parent), form_(*this, settings, kImport) {}

void CImportDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  form_.LayOut();
}
