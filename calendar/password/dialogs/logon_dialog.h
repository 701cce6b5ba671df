// The logon dialog (resource 142) that start-up runs when the calendar has
// a password: any number of tries; Cancel or Escape gives up.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class CPasswordForm;
class QLabel;
class QLineEdit;

class CLogonDialog final : public QDialog {
 public:
  static constexpr int kResourceId = 142;
  static constexpr int kEditId = 1063;
  static constexpr int kMessageId = 1026;
  static constexpr const char* kInvalid = "invalid password";

  // The stored value of [Password] that the typed text is checked against.
  explicit CLogonDialog(std::string stored, QWidget* parent = nullptr);
  ~CLogonDialog() override;
  CLogonDialog(const CLogonDialog&) = delete;
  CLogonDialog& operator=(const CLogonDialog&) = delete;

  // IDOK once the password was given, IDCANCEL when the user gave up.
  int DoModal();

 private:
  void OnOK();
  void OnEditChange(const QString& text);
  void LayOut();

  std::string stored_;
  std::unique_ptr<CPasswordForm> form_;
  QLineEdit* edit_ = nullptr;
  QLabel* message_ = nullptr;
};
