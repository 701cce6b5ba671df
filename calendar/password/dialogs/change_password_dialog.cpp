// The change-password dialog.
#include "calendar/password/dialogs/change_password_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/password_rules.h"
#include "calendar/password/settings_password.h"

namespace {

// Maps a fault from CheckNewPassword to its message; None gives null, which OnOK reads as no
// refusal.
const char* Refusal(password::NewPasswordFault fault) {
  switch (fault) {
    case password::NewPasswordFault::NotTheSame:
      return "New passwords are not the same. Please reenter.";
    case password::NewPasswordFault::Empty:
      return "New password can't be empty. Please reenter.";
    case password::NewPasswordFault::ContainsBlank:
      return "New password can't contain blanks. Please reenter.";
    case password::NewPasswordFault::None:
      break;
  }
  return nullptr;
}

}  // namespace

// Rows are added before Open, which sizes the labels from them and makes the buttons; the first
// edit added gets the focus.
CChangePasswordDialog::CChangePasswordDialog(CLogonSet& set, QWidget* parent)
    : QDialog(parent), set_(set), form_(std::make_unique<CPasswordForm>(*this, "Change password")) {
  old_ = form_->AddRow(kOldLabelId, "Enter old password ", kOldId);
  new_ = form_->AddRow(kNewLabelId, "Enter new password", kNewId);
  reentry_ = form_->AddRow(kReentryLabelId, "Reenter new password", kReentryId);
  form_->Open(276, 146, 66);
  // Connected after Open, since the OK button is only made there.
  connect(form_->Ok(), &QPushButton::clicked, this, [this] { OnOK(); });
}

CChangePasswordDialog::~CChangePasswordDialog() = default;

int CChangePasswordDialog::DoModal() { return RunPasswordDialog(*this); }

void CChangePasswordDialog::OnOK() {
  // The old password is checked first; a wrong one empties all three edits and puts the focus back
  // on the old one.
  if (!password::MatchesStored(set_, old_->text().toStdString())) {
    form_->Reenter("Invalid old password. Please reenter.", {old_, new_, reentry_}, old_);
    return;
  }
  const std::string entry = new_->text().toStdString();
  if (const char* refusal = Refusal(password::CheckNewPassword(entry, reentry_->text().toStdString()))) {
    // A bad new password empties only the two new edits and leaves the accepted old one in place.
    form_->Reenter(refusal, {new_, reentry_}, new_);
    return;
  }
  // If storing fails the dialog stays open without a message from here.
  if (password::StoreNewPassword(set_, entry)) accept();
}
