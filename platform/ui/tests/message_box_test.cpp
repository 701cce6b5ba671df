// The real message boxes answered by clicking their buttons, and the
// installation of scripted boxes for a scope.
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QStyle>
#include <utility>

#include "platform/ui/tests/user_input.h"

namespace platform::ui {
namespace {

// Drives modal message boxes under the offscreen platform, either through a zero-delay timer or
// through WhileModal. The queued callback runs once the box's own event loop spins, finds the
// active modal widget and clicks a button or types a key, after which the blocking show call
// returns the answer. Click and LookRow hold one case each. The last test nests ScopedMessageBoxes
// around ScriptedMessageBoxes and checks that answers and recorded calls go to the innermost one
// in scope.
struct Click {
  Buttons buttons;
  QMessageBox::StandardButton press;  // NoButton: close the box with Escape
  int expected;
};

// Shows a real box and, once it is up, presses one of its buttons.
int ShowAndPress(Buttons buttons, QMessageBox::StandardButton press, QMessageBox::Icon* icon, QString* text) {
  // The show call below blocks until the box closes, so the references captured here to press,
  // icon and text are still valid when the callback runs.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    *icon = box->icon();
    *text = box->windowTitle() + "|" + box->text();
    if (press == QMessageBox::NoButton) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      ASSERT_NE(box->button(press), nullptr);
      box->button(press)->click();
    }
  });
  // Caption and text hold non-ASCII characters as UTF-8 bytes; the caller compares them against
  // the same characters written as universal character names, so a wrong encoding would show.
  return CurrentMessageBoxes().Show("Delete the event \xE2\x80\x9C" "Tea\xE2\x80\x9D?", "Tavlo\xE2\x84\xA2",
                                    Icon::Question, buttons);
}

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed) {
  // Escape, given as NoButton, answers IDOK on a box offering only OK, and IDCANCEL wherever
  // Cancel is offered.
  const Click cases[] = {
      {Buttons::Ok, QMessageBox::Ok, IDOK},
      {Buttons::Ok, QMessageBox::NoButton, IDOK},
      {Buttons::OkCancel, QMessageBox::Ok, IDOK},
      {Buttons::OkCancel, QMessageBox::Cancel, IDCANCEL},
      {Buttons::OkCancel, QMessageBox::NoButton, IDCANCEL},
      {Buttons::YesNo, QMessageBox::Yes, IDYES},
      {Buttons::YesNo, QMessageBox::No, IDNO},
      {Buttons::YesNoCancel, QMessageBox::Yes, IDYES},
      {Buttons::YesNoCancel, QMessageBox::No, IDNO},
      {Buttons::YesNoCancel, QMessageBox::Cancel, IDCANCEL},
      {Buttons::YesNoCancel, QMessageBox::NoButton, IDCANCEL},
      {Buttons::YesNoDefaultNo, QMessageBox::Yes, IDYES},
      {Buttons::YesNoDefaultNo, QMessageBox::No, IDNO},
  };
  for (const Click& c : cases) {
    // Labels any failure with a number built from the button set and the pressed button.
    SCOPED_TRACE(static_cast<int>(c.buttons) * 100 + static_cast<int>(c.press));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    EXPECT_EQ(ShowAndPress(c.buttons, c.press, &icon, &text), c.expected);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(text, QString::fromUtf8("Tavlo\u2122|Delete the event \u201CTea\u201D?"));
  }
}

// Enter answers with the default button, on a real box as on a scripted one.
TEST(MessageBox, EnterGivesTheDefaultButton) {
  const std::pair<Buttons, int> cases[] = {
      {Buttons::Ok, IDOK}, {Buttons::OkCancel, IDOK}, {Buttons::YesNo, IDYES},
      {Buttons::YesNoCancel, IDYES}, {Buttons::YesNoDefaultNo, IDNO},
  };
  for (const auto& [buttons, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(buttons));
    // The callback is queued anew on each pass because the real box below consumes it; the
    // scripted call that follows shows no box.
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessageBox("Go on?", "c", Icon::Question, buttons), expected);
    ScriptedMessageBoxes scripted;
    // Scripted boxes serve only until the end of this pass, so the next pass starts with a real
    // box again; with nothing queued, the scripted box gives the same default answer as Enter on a
    // real one.
    ScopedMessageBoxes useScripted(scripted);
    EXPECT_EQ(ShowMessageBox("Go on?", "c", Icon::Question, buttons), expected);
  }
}

struct LookRow {
  const char* name;
  Icon icon;
  QStyle::StandardPixmap standard;
  Buttons buttons;
  QMessageBox::StandardButton click;
  int answer;
};

// Gives gtest the row's name when it prints a parameter.
void PrintTo(const LookRow& c, std::ostream* out) { *out << c.name; }

class MessageBoxLook : public ::testing::TestWithParam<LookRow> {};

// A short text under a long caption: the box is a plain dialog with the
// style's icon, wide enough for its caption, and answers real clicks.
TEST_P(MessageBoxLook, IsAPlainDialogWithTheStylesIconAndItsWholeCaption) {
  const LookRow& row = GetParam();
  const QString caption = QString::fromUtf8(" TavloCalendar\u2122 \u2014 a rather long caption");
  const int answer = testing::WhileModal(
      [&] { return ShowMessageBox("Password changed.", caption.toStdString(), row.icon, row.buttons); },
      [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_EQ(box->windowType(), Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

        // Both icons are compared at the size the style uses for message box icons, and are
        // converted to one pixel format so that only the pixels count.
        const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        const QImage expected = box->style()->standardIcon(row.standard, nullptr, box).pixmap(side, side).toImage();
        EXPECT_FALSE(expected.isNull());
        EXPECT_EQ(box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));

        QFont bold = box->font();
        bold.setBold(true);
        // The box must be at least as wide as its caption in bold plus six title bar heights.
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(caption) +
                                    6 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box));
        testing::MouseClick(box->button(row.click));
      });
  EXPECT_EQ(answer, row.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, MessageBoxLook,
    ::testing::Values(
        LookRow{"ErrorOk", Icon::Error, QStyle::SP_MessageBoxCritical, Buttons::Ok, QMessageBox::Ok, IDOK},
        LookRow{"WarningOk", Icon::Warning, QStyle::SP_MessageBoxWarning, Buttons::Ok, QMessageBox::Ok, IDOK},
        LookRow{"QuestionNo", Icon::Question, QStyle::SP_MessageBoxQuestion, Buttons::YesNoCancel, QMessageBox::No,
                IDNO},
        LookRow{"InformationCancel", Icon::Information, QStyle::SP_MessageBoxInformation, Buttons::OkCancel,
                QMessageBox::Cancel, IDCANCEL}),
    [](const ::testing::TestParamInfo<LookRow>& row) { return std::string(row.param.name); });

// Escape, typed on the box, answers as its close button does.
TEST(MessageBox, EscapeTypedOnTheBoxCancelsOrAcknowledges) {
  const std::pair<Buttons, int> cases[] = {{Buttons::Ok, IDOK}, {Buttons::YesNoCancel, IDCANCEL}};
  for (const auto& [buttons, expected] : cases) {
    // The structured binding is copied into the lambda because C++17 cannot capture one directly.
    EXPECT_EQ(testing::WhileModal([buttons = buttons] { return ShowMessageBox("Text", "Caption", Icon::Warning, buttons); },
                                  [](QWidget&) { testing::KeyClick(Qt::Key_Escape); }),
              expected);
  }
}

TEST(MessageBox, ScriptedBoxesServeTheirScopeOnly) {
  ScriptedMessageBoxes outer;
  ScopedMessageBoxes useOuter(outer);
  {
    ScriptedMessageBoxes inner;
    // Only the first call finds a queued answer.
    inner.QueueAnswer(IDNO);
    ScopedMessageBoxes useInner(inner);
    EXPECT_EQ(ShowMessageBox("first", "c", Icon::Warning, Buttons::YesNoCancel), IDNO);
    // With the queue empty, the scripted box falls back to IDYES for Yes/No/Cancel.
    EXPECT_EQ(ShowMessageBox("second", "c", Icon::Warning, Buttons::YesNoCancel), IDYES);
    ASSERT_EQ(inner.Calls().size(), 2u);
    EXPECT_EQ(inner.Calls()[1].text, "second");
    EXPECT_EQ(inner.Calls()[1].icon, Icon::Warning);
  }
  // Once the inner scope ends, the outer scripted boxes answer again, giving IDOK for a call with
  // default buttons and recording only this call.
  EXPECT_EQ(ShowMessageBox("third", "c", Icon::Error), IDOK);
  ASSERT_EQ(outer.Calls().size(), 1u);
  EXPECT_EQ(outer.Calls()[0].text, "third");
}

}  // namespace
}  // namespace platform::ui
