// The change-password dialog (resource 156): the old password, then the
// new one entered twice.
#pragma once

#include <QDialog>
#include <memory>

class CLogonSet;
class CPasswordForm;
class QLineEdit;

class CChangePasswordDialog final : public QDialog {
 public:
  static constexpr int kResourceId = 156;
  static constexpr int kOldLabelId = 1026;
  static constexpr int kOldId = 1089;
  static constexpr int kNewLabelId = 1046;
  static constexpr int kNewId = 1090;
  static constexpr int kReentryLabelId = 1047;
  static constexpr int kReentryId = 1091;

  // The set is lent for the dialog's lifetime, on its row.
  explicit CChangePasswordDialog(CLogonSet& set, QWidget* parent = nullptr);
  ~CChangePasswordDialog() override;
  CChangePasswordDialog(const CChangePasswordDialog&) = delete;
  CChangePasswordDialog& operator=(const CChangePasswordDialog&) = delete;

  // IDOK once the new password is stored, IDCANCEL otherwise.
  int DoModal();

 private:
  void OnOK();

  CLogonSet& set_;
  std::unique_ptr<CPasswordForm> form_;
  QLineEdit* old_ = nullptr;
  QLineEdit* new_ = nullptr;
  QLineEdit* reentry_ = nullptr;
};
