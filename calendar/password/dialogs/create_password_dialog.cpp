// The create-password dialog.
#include "calendar/password/dialogs/create_password_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/password_rules.h"
#include "calendar/password/settings_password.h"

namespace {

// Same mapping as the change dialog but without "New"; None gives null, read as no refusal.
const char* Refusal(password::NewPasswordFault fault) {
  switch (fault) {
    case password::NewPasswordFault::NotTheSame:
      return "Passwords are not the same. Please reenter.";
    case password::NewPasswordFault::Empty:
      return "Password can't be empty. Please reenter.";
    case password::NewPasswordFault::ContainsBlank:
      return "Password can't contain blanks. Please reenter.";
    case password::NewPasswordFault::None:
      break;
  }
  return nullptr;
}

}  // namespace

// Both rows are added before Open, which measures them and makes the buttons; the entry edit,
// added first, takes the focus.
CCreatePasswordDialog::CCreatePasswordDialog(CLogonSet& set, QWidget* parent)
    : QDialog(parent), set_(set), form_(std::make_unique<CPasswordForm>(*this, "Create password")) {
  entry_ = form_->AddRow(kEntryLabelId, "Enter password ", kEntryId);
  reentry_ = form_->AddRow(kReentryLabelId, "Reenter password", kReentryId);
  form_->Open(276, 120, 50);
  // Connected after Open, which is where the OK button is made.
  connect(form_->Ok(), &QPushButton::clicked, this, [this] { OnOK(); });
}

CCreatePasswordDialog::~CCreatePasswordDialog() = default;

int CCreatePasswordDialog::DoModal() { return RunPasswordDialog(*this); }

void CCreatePasswordDialog::OnOK() {
  const std::string entry = entry_->text().toStdString();
  if (const char* refusal = Refusal(password::CheckNewPassword(entry, reentry_->text().toStdString()))) {
    // A refused password empties both edits and puts the focus back on the first.
    form_->Reenter(refusal, {entry_, reentry_}, entry_);
    return;
  }
  // Accepts only once the password is stored; on failure the dialog stays open.
  if (password::StoreNewPassword(set_, entry)) accept();
}
