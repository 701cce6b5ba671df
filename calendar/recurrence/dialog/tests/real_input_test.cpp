// The recurrence dialog run modally, as the event dialog runs it, and
// driven only by clicks and keys through the window system.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include "calendar/recurrence/dialog/tests/dialog_fixture.h"
#include "platform/ui/tests/user_input.h"

using namespace recurrence_ids;

namespace {

namespace input = platform::ui::testing;

// 4 July 2003, a Friday. The dialog takes its starting values from this date.
const CQmDate kEvent(2003, 7, 4);

QWidget* Find(QWidget& dialog, int id) {
  // Does the same lookup as the fixture's Control, but on the modal widget that WhileModal hands
  // over, because these tests never set dialog_.
  QWidget* widget = dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

// Opens a list with a click and clicks its entry.
void ClickEntry(QWidget* list, const QString& text) {
  auto* box = qobject_cast<QComboBox*>(list);
  ASSERT_NE(box, nullptr);
  input::MouseClick(box);
  // The first click must open the popup; otherwise the entry's position cannot be taken from the
  // view.
  ASSERT_TRUE(box->view()->isVisible());
  const QModelIndex entry = box->model()->index(box->findText(text), 0);
  // An unknown text gives row -1 and so an invalid index, which this stops on.
  ASSERT_TRUE(entry.isValid()) << text.toStdString();
  // Scrolls first so that the entry's visual rectangle lies inside the viewport and a click on its
  // centre hits the entry.
  box->view()->scrollTo(entry);
  input::MouseClick(box->view()->viewport(), box->view()->visualRect(entry).center());
}

// Steps a date picker's day one up: a click on the day, then the Up key.
void StepDayUp(QWidget* picker) {
  QLineEdit* field = picker->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  const QFontMetrics metrics(field->font());
  // Clicks just past the text "07/0" in a field showing 07/04/2003, which puts the cursor in the
  // day section. Up then turns day 4 into 5.
  input::MouseClick(field, QPoint(2 + metrics.horizontalAdvance("07/0"), field->height() / 2));
  input::KeyClick(Qt::Key_Up);
}

TEST_F(RecurrenceDialogTest, ADailyRuleIsBuiltWithClicksAndKeys) {
  CRecurrenceDialog dialog("none", kEvent);
  QString to;
  const int result = input::WhileModal([&] { return dialog.DoModal(); },
                                       [&](QWidget& modal) {
                                         // (6, 8) lies near the box's left edge, in the tick mark
                                         // rather than the middle of the caption.
                                         input::MouseClick(Find(modal, kRecurs), QPoint(6, 8));
                                         ClickEntry(Find(modal, kKind), "Day");
                                         input::MouseClick(Find(modal, kInterval));
                                         input::KeyClick(Qt::Key_A, Qt::ControlModifier);
                                         input::KeyClicks("2");
                                         // The from date becomes 5 July 2003, so the rule checked
                                         // below starts with 07052003.
                                         StepDayUp(Find(modal, kFromDate));
                                         // The to date is read while the dialog is still open and
                                         // is only checked to be non-empty; its value comes from
                                         // the dialog.
                                         to = qobject_cast<QLineEdit*>(Find(modal, kToDate)->findChild<QLineEdit*>())->text();
                                         input::MouseClick(Find(modal, platform::ui::IDOK));
                                       });
  // WhileModal passes on DoModal's result, and IDOK means a changed rule was confirmed.
  EXPECT_EQ(result, platform::ui::IDOK);
  EXPECT_TRUE(boxes_.Calls().empty());
  // The first 19 characters fix the interval 002, the kind D, "###" and the from date.
  EXPECT_EQ(dialog.Rule().substr(0, 19), "002,D,###,07052003,") << dialog.Rule();
  // 27 is those 19 characters plus the eight digits of the to date, whose value is not checked.
  EXPECT_EQ(dialog.Rule().size(), 27u);
  EXPECT_FALSE(to.isEmpty());
}

TEST_F(RecurrenceDialogTest, ARefusedValueKeepsTheDialogOpenAndEscapeCancels) {
  CRecurrenceDialog dialog("none", kEvent);
  bool stayed = false;
  QString selected;
  const int result = input::WhileModal([&] { return dialog.DoModal(); },
                                       [&](QWidget& modal) {
                                         input::MouseClick(Find(modal, kRecurs), QPoint(6, 8));
                                         input::MouseClick(Find(modal, kFromYear));
                                         input::KeyClick(Qt::Key_A, Qt::ControlModifier);
                                         input::KeyClicks("99");
                                         // Return presses the default OK button. The year 99 is
                                         // refused with a scripted message box, and the dialog
                                         // stays up with the field's text selected again.
                                         input::KeyClick(Qt::Key_Return);
                                         stayed = modal.isVisible();
                                         selected = qobject_cast<QLineEdit*>(Find(modal, kFromYear))->selectedText();
                                         // Escape then cancels, so the given rule "none" is kept.
                                         input::KeyClick(Qt::Key_Escape);
                                       });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(selected.toStdString(), "99");
  EXPECT_EQ(Messages(), std::vector<std::string>{"'From year' must be between 100 and 9999. Please reenter."});
  EXPECT_EQ(result, platform::ui::IDCANCEL);
  EXPECT_EQ(dialog.Rule(), "none");
}

}  // namespace
