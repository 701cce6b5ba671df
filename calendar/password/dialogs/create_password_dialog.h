// The create-password dialog (resource 153): a new password entered twice.
#pragma once

#include <QDialog>
#include <memory>

class CLogonSet;
class CPasswordForm;
class QLineEdit;

class CCreatePasswordDialog final : public QDialog {
 public:
  static constexpr int kResourceId = 153;
  static constexpr int kEntryLabelId = 1026;
  static constexpr int kEntryId = 1089;
  static constexpr int kReentryLabelId = 1046;
  static constexpr int kReentryId = 1090;

  // The set is lent for the dialog's lifetime, on its row.
  explicit CCreatePasswordDialog(CLogonSet& set, QWidget* parent = nullptr);
  ~CCreatePasswordDialog() override;
  CCreatePasswordDialog(const CCreatePasswordDialog&) = delete;
  CCreatePasswordDialog& operator=(const CCreatePasswordDialog&) = delete;

  // IDOK once the new password is stored, IDCANCEL otherwise.
  int DoModal();

 private:
  void OnOK();

  CLogonSet& set_;
  std::unique_ptr<CPasswordForm> form_;
  QLineEdit* entry_ = nullptr;
  QLineEdit* reentry_ = nullptr;
};
