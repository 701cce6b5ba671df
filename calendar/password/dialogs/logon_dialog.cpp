// The logon dialog.
#include "calendar/password/dialogs/logon_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/password_rules.h"
#include "platform/ui/wait_cursor.h"

// The edit is added without a label row, so the form does not place it; LayOut places it and the
// message.
CLogonDialog::CLogonDialog(std::string stored, QWidget* parent)
    : QDialog(parent), stored_(std::move(stored)), form_(std::make_unique<CPasswordForm>(*this, " Password")) {
  edit_ = form_->AddEdit(kEditId);
  edit_->setAccessibleName(QStringLiteral("Password"));
  message_ = new QLabel(this);
  message_->setObjectName(QString::number(kMessageId));
  QPalette red = message_->palette();
  // The message is drawn in red by changing its palette's text color.
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  message_->setPalette(red);
  form_->Open(220, 94, 34);
  // Must follow Open, because LayOut reads the fixed size and row positions that Open sets.
  LayOut();
  connect(form_->Ok(), &QPushButton::clicked, this, [this] { OnOK(); });
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { OnEditChange(text); });
}

CLogonDialog::~CLogonDialog() = default;

int CLogonDialog::DoModal() { return RunPasswordDialog(*this); }

// The edit sits on the first row and the message right below it, each one standard row high and as
// wide as the dialog less both margins.
void CLogonDialog::LayOut() {
  const CResizeStandards& s = form_->Standards();
  const int l = s.L();
  const int top = form_->RowTop(1);
  edit_->setGeometry(l, top, width() - 2 * l, l);
  message_->setGeometry(l, top + l, width() - 2 * l, l);
}

void CLogonDialog::OnOK() {
  bool matches = false;
  {
    // Verifying takes a noticeable moment on purpose.
    platform::ui::WaitCursor wait;
    // The wait cursor lasts only for the check, so it is gone before the dialog closes or shows
    // the message.
    matches = password::Matches(edit_->text().toStdString(), stored_);
  }
  if (matches) {
    accept();
    return;
  }
  // Clearing the edit fires textChanged with empty text, which OnEditChange ignores.
  message_->setText(kInvalid);
  edit_->clear();
  edit_->setFocus();
}

// Emptying the edit after a wrong try keeps the message in view.
void CLogonDialog::OnEditChange(const QString& text) {
  // The first typed character removes the message.
  if (!text.isEmpty()) message_->clear();
}
