// The remove-password dialog.
#include "calendar/password/dialogs/remove_password_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/settings_password.h"

// The form is made before its row so that AddRow and Open work on this dialog. Open sizes it
// S(276) by S(94) + 34 pixels, wider if the label needs it, and puts the focus into the one edit.
CRemovePasswordDialog::CRemovePasswordDialog(CLogonSet& set, QWidget* parent)
    : QDialog(parent), set_(set), form_(std::make_unique<CPasswordForm>(*this, "Remove password")) {
  edit_ = form_->AddRow(kLabelId, "Enter your password ", kEditId);
  form_->Open(276, 94, 34);
  connect(form_->Ok(), &QPushButton::clicked, this, [this] { OnOK(); });
}

CRemovePasswordDialog::~CRemovePasswordDialog() = default;

int CRemovePasswordDialog::DoModal() { return RunPasswordDialog(*this); }

// A wrong password keeps the dialog open with the edit emptied. A removal that RemovePassword
// reports as failed also leaves it open. Only a removal that succeeds accepts the dialog, so
// DoModal gives IDOK.
void CRemovePasswordDialog::OnOK() {
  if (!password::MatchesStored(set_, edit_->text().toStdString())) {
    form_->Reenter("Invalid password. Please reenter.", {edit_}, edit_);
    return;
  }
  if (password::RemovePassword(set_)) accept();
}
