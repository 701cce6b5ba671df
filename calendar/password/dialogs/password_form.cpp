// The password dialogs' shared form, laid out in pixels at run time.
#include "calendar/password/dialogs/password_form.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "calendar/app/help_command.h"
#include "calendar/password/settings_password.h"
#include "calendar/resources/password_icon.h"
#include "platform/ui/message_box.h"

namespace {

// Base widths, scaled by the standards' S before use.
constexpr int kLabelWidth = 110;
constexpr int kEditWidth = 130;

// The button's object name is its id, so it can be found by id.
QPushButton* MakeButton(QDialog& dialog, int id, const char* text) {
  auto* button = new QPushButton(text, &dialog);
  button->setObjectName(QString::number(id));
  return button;
}

}  // namespace

CPasswordForm::CPasswordForm(QDialog& dialog, const char* caption) : dialog_(dialog) {
  dialog_.setWindowTitle(caption);
  dialog_.setWindowIcon(PasswordIcon());
  dialog_.setFont(standards_.StandardFont().Qt());
  AttachHelpPage(dialog_, help_page::kPassword);
  // The pair is made after the edits so that Tab reaches it last.
}

// The edit hides what is typed; the first one made is remembered so Open can give it the focus.
QLineEdit* CPasswordForm::AddEdit(int id) {
  auto* edit = new QLineEdit(&dialog_);
  edit->setObjectName(QString::number(id));
  edit->setEchoMode(QLineEdit::Password);
  if (firstEdit_ == nullptr) firstEdit_ = edit;
  return edit;
}

QLineEdit* CPasswordForm::AddRow(int labelId, const char* label, int editId) {
  auto* text = new QLabel(label, &dialog_);
  text->setObjectName(QString::number(labelId));
  QLineEdit* edit = AddEdit(editId);
  // The buddy makes the label's mnemonic move the focus to its edit.
  text->setBuddy(edit);
  rows_.push_back({text, edit});
  return edit;
}

// Call once, after every row is added: it makes the buttons, measures the rows, fixes the size and
// places everything.
void CPasswordForm::Open(int width, int height, int extraHeight) {
  ok_ = MakeButton(dialog_, kOkId, "OK");
  ok_->setDefault(true);
  cancel_ = MakeButton(dialog_, kCancelId, "Cancel");
  QObject::connect(cancel_, &QPushButton::clicked, &dialog_, &QDialog::reject);

  // A label as wide as its text needs, so that none is clipped; the
  // dialog widens with it.
  labelWidth_ = standards_.S(kLabelWidth);
  // A label whose text needs more than S(110) widens the column for every row.
  for (const Row& r : rows_) labelWidth_ = std::max(labelWidth_, r.label->sizeHint().width());
  const int m = standards_.m();
  // Margin, label, margin, edit, margin; zero without rows, as in the logon dialog, so the given
  // width alone decides.
  const int needed = rows_.empty() ? 0 : m + labelWidth_ + m + standards_.S(kEditWidth) + m;
  // Laid out once; the controls would not follow a new size.
  dialog_.setFixedSize(std::max(standards_.S(width), needed), standards_.S(height) + extraHeight);
  // Centred over the owner's window, else on the primary screen; with neither it keeps its default
  // position.
  const QWidget* owner = dialog_.parentWidget();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (owner != nullptr) {
    dialog_.move(owner->window()->geometry().center() - dialog_.rect().center());
  } else if (screen != nullptr) {
    dialog_.move(screen->availableGeometry().center() - dialog_.rect().center());
  }
  PlaceRows();
  PlaceButtons();
  if (firstEdit_ != nullptr) firstEdit_->setFocus();
}

// Row positions come from the dialog's current size, so they are right only after Open has fixed
// it.
int CPasswordForm::RowTop(int row) const {
  return standards_.RowPosition(platform::ui::Rect{0, 0, dialog_.width(), dialog_.height()}, row, "Dialog");
}

void CPasswordForm::PlaceRows() {
  const int m = standards_.m();
  const int l = standards_.L();
  // Rows are counted from 1.
  int row = 1;
  for (const Row& r : rows_) {
    const int top = RowTop(row++);
    r.label->setGeometry(m, top, labelWidth_, l);
    r.edit->setGeometry(m + labelWidth_ + m, top, standards_.S(kEditWidth), l);
  }
}

void CPasswordForm::PlaceButtons() {
  const platform::ui::Rect client{0, 0, dialog_.width(), dialog_.height()};
  // OK takes the first place of the pair and Cancel the second.
  for (const auto& [button, which] : {std::pair{ok_, 1}, std::pair{cancel_, 2}}) {
    const platform::ui::Rect r = standards_.ButtonOfPair(client, which);
    // The standards give edges; Qt takes position, width and height.
    button->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}

void CPasswordForm::Reenter(const char* message, std::initializer_list<QLineEdit*> emptied, QLineEdit* focus) {
  // The message box runs before the edits are emptied, so the user still sees what was typed while
  // reading it.
  platform::ui::ShowMessageBox(message, password::kMessageCaption, platform::ui::Icon::None);
  for (QLineEdit* edit : emptied) edit->clear();
  focus->setFocus();
}

// Only Accepted maps to IDOK; Cancel, Escape or closing the window all give IDCANCEL.
int RunPasswordDialog(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted ? platform::ui::IDOK : platform::ui::IDCANCEL;
}
