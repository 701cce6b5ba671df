// The remove-password dialog (resource 155): the password once more.
#pragma once

#include <QDialog>
#include <memory>

class CLogonSet;
class CPasswordForm;
class QLineEdit;

class CRemovePasswordDialog final : public QDialog {
 public:
  static constexpr int kResourceId = 155;
  static constexpr int kLabelId = 1026;
  static constexpr int kEditId = 1089;

  // The set is lent for the dialog's lifetime, on its row.
  explicit CRemovePasswordDialog(CLogonSet& set, QWidget* parent = nullptr);
  ~CRemovePasswordDialog() override;
  CRemovePasswordDialog(const CRemovePasswordDialog&) = delete;
  CRemovePasswordDialog& operator=(const CRemovePasswordDialog&) = delete;

  // IDOK once the password is removed, IDCANCEL otherwise.
  int DoModal();

 private:
  void OnOK();

  CLogonSet& set_;
  std::unique_ptr<CPasswordForm> form_;
  QLineEdit* edit_ = nullptr;
};
