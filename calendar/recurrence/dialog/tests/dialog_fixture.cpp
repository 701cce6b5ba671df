// Opening and driving the real recurrence dialog in tests.
#include "calendar/recurrence/dialog/tests/dialog_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "platform/com/host.h"

// Runs before each test and registers the Feldora control through its DllRegisterServer export.
// The assertion needs the call to be made and to return S_OK, otherwise the test stops here.
// DoesNotOpenWithoutItsDatePicker undoes this registration.
void RecurrenceDialogTest::SetUp() {
  ASSERT_EQ(platform::com::CallRegistrationExport(FELDORA_OCX, "DllRegisterServer"),
            std::optional<platform::com::HRESULT>(platform::com::S_OK));
}

// Assigning to dialog_ destroys any dialog an earlier Open in the same test made, so one test can
// open several rules in turn. show() is not modal, so the test keeps control and drives the
// widgets directly.
CRecurrenceDialog& RecurrenceDialogTest::Open(const std::string& rule, const CQmDate& eventDate) {
  dialog_ = std::make_unique<CRecurrenceDialog>(rule, eventDate);
  dialog_->show();
  return *dialog_;
}

QWidget* RecurrenceDialogTest::Control(int id) {
  // Object names hold the numeric ids as text. Only direct children are searched, so the edit
  // field inside a date picker never matches an id. A missing id is recorded as a failure and null
  // is returned.
  QWidget* widget = dialog_->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

int RecurrenceDialogTest::FocusedId() {
  const QWidget* focused = dialog_->focusWidget();
  // A date picker's own edit field takes the focus inside the picker.
  while (focused && focused->parentWidget() != dialog_.get()) {
    focused = focused->parentWidget();
  }
  // toInt also gives 0 for an object name that is not a number.
  return focused ? focused->objectName().toInt() : 0;
}

bool RecurrenceDialogTest::Shown(int id) { return Control(id)->isVisible(); }

void RecurrenceDialogTest::Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }

void RecurrenceDialogTest::Choose(int listId, const QString& text) {
  auto* list = ControlAs<QComboBox>(listId);
  // findText gives -1 for text that is not in the list, and the ASSERT then returns before any key
  // is sent.
  const int target = list->findText(text);
  ASSERT_GE(target, 0) << text.toStdString();
  // Moves one entry per key press, so every entry between the current one and the target becomes
  // current in turn, as with a user's arrow keys.
  while (list->currentIndex() != target) {
    QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  }
}

void RecurrenceDialogTest::Type(int editId, const QString& text) {
  auto* edit = ControlAs<QLineEdit>(editId);
  edit->setFocus();
  edit->selectAll();
  // Select-all followed by Delete clears the old text before typing. Typing "" therefore leaves
  // the edit empty, which the empty-interval case relies on.
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void RecurrenceDialogTest::Pick(int pickerId, const CQmDate& date) {
  // Sets the date on the picker's QDateEdit in one step, with CQmDate's year, month and day passed
  // straight to QDate.
  ControlAs<QDateEdit>(pickerId)->setDate(QDate(date.GetYear(), date.GetMonth(), date.GetDay()));
}

QString RecurrenceDialogTest::Text(int id) {
  QWidget* widget = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText();
  // Dates read as MMddyyyy: 3 January 2003 gives "01032003", the same digit order the stored rules
  // use. Other widgets fall back to their "text" property, such as the check box caption.
  if (auto* picker = qobject_cast<QDateEdit*>(widget)) return picker->date().toString("MMddyyyy");
  return widget->property("text").toString();
}

// Clicking toggles the box, so on a dialog opened with a rule this would clear it. The tests call
// it only when the rule is "none".
void RecurrenceDialogTest::Tick() { Click(recurrence_ids::kRecurs); }

void RecurrenceDialogTest::ChooseKind(const QString& kind) { Choose(recurrence_ids::kKind, kind); }

void RecurrenceDialogTest::PressOk() { Click(platform::ui::IDOK); }

std::vector<std::string> RecurrenceDialogTest::Messages() const {
  std::vector<std::string> texts;
  // Takes every call recorded since boxes_ was last reset. The table tests reset it for each case.
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  return texts;
}
