// The plain property page of a control library.
#include "platform/ui/property_page_form.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace platform::ui {
namespace {

// The unchecked cast holds because the constructor installs a QFormLayout on the page and nothing
// replaces it.
QFormLayout& Form(QDialog& page) { return *static_cast<QFormLayout*>(page.layout()); }

}  // namespace

PropertyPageForm::PropertyPageForm(QWidget* parent, const std::string& title)
    : page_(std::make_unique<QDialog>(parent)) {
  page_->setWindowTitle(QString::fromStdString(title));
  // Constructing the layout with the page as its parent installs it as the page's layout, and the
  // dialog owns it.
  new QFormLayout(page_.get());
}

PropertyPageForm::~PropertyPageForm() = default;

QLineEdit& PropertyPageForm::AddText(const char* label, const std::string& value) {
  // Each field is parented to the page, so the dialog owns it, and the returned reference stays
  // valid for as long as this form lives.
  auto* field = new QLineEdit(QString::fromStdString(value), page_.get());
  Form(*page_).addRow(label, field);
  return *field;
}

QSpinBox& PropertyPageForm::AddNumber(const char* label, int value, int minimum, int maximum) {
  auto* field = new QSpinBox(page_.get());
  field->setRange(minimum, maximum);
  field->setValue(value);
  Form(*page_).addRow(label, field);
  return *field;
}

QComboBox& PropertyPageForm::AddChoice(const char* label, const std::vector<std::string>& choices,
                                       const std::string& value) {
  auto* field = new QComboBox(page_.get());
  // The combo box is editable, so a value that is not among the choices is still shown and can be
  // typed. setCurrentText then sets the edit text.
  field->setEditable(true);
  for (const std::string& choice : choices) field->addItem(QString::fromStdString(choice));
  field->setCurrentText(QString::fromStdString(value));
  Form(*page_).addRow(label, field);
  return *field;
}

// The button row is added here rather than in the constructor, so it comes after every field. A
// second call to Run would add a second row.
bool PropertyPageForm::Run() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, page_.get());
  Form(*page_).addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, page_.get(), &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, page_.get(), &QDialog::reject);
  // Returns false for Cancel, for Escape and for closing the window, because each of these rejects
  // the dialog.
  return page_->exec() == QDialog::Accepted;
}

std::string PropertyPageForm::TextOf(const QLineEdit& field) { return field.text().toStdString(); }
std::string PropertyPageForm::TextOf(const QComboBox& field) { return field.currentText().toStdString(); }

}  // namespace platform::ui
