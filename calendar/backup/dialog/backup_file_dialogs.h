// The export dialog (138) and the import dialog (135): a path typed or
// chosen with Browse..., checked, and stored in the settings row before
// the job starts.
#pragma once

#include <QDialog>
#include <string>

#include "common/resize_standards.h"

class CLogonSet;
class QGroupBox;
class QLineEdit;
class QPushButton;

// What tells the two dialogs apart.
struct BackupFileDialogKind {
  int resourceId;
  const char* caption;
  const char* group;
  const char* hint;
  const char* okText;
  const char* missingName;
  bool forExport;
};

// The controls, layout and OK of both dialogs.
class CBackupFileForm final {
 public:
  CBackupFileForm(QDialog& dialog, CLogonSet& settings, const BackupFileDialogKind& kind);
  CBackupFileForm(const CBackupFileForm&) = delete;
  CBackupFileForm& operator=(const CBackupFileForm&) = delete;

  void LayOut();
  const std::string& Path() const { return path_; }

 private:
  void OnBrowse();
  void OnOk();
  bool StorePath(const std::string& path);

  QDialog& dialog_;
  CLogonSet& settings_;
  const BackupFileDialogKind& kind_;
  CResizeStandards standards_;
  QGroupBox* group_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::string path_;
};

class CExportDialog final : public QDialog {
 public:
  // The settings set is open and on its row.
  CExportDialog(CLogonSet& settings, QWidget* parent);
  int DoModal() { return exec(); }
  // The chosen path, after OK.
  const std::string& Path() const { return form_.Path(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CBackupFileForm form_;
};

class CImportDialog final : public QDialog {
 public:
  CImportDialog(CLogonSet& settings, QWidget* parent);
  int DoModal() { return exec(); }
  const std::string& Path() const { return form_.Path(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CBackupFileForm form_;
};

// Control ids of both dialogs.
inline constexpr int IDC_BACKUP_GROUP = 1026;
inline constexpr int IDC_BACKUP_PATH = 1058;
inline constexpr int IDC_BACKUP_BROWSE = 3;
