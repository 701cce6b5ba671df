// The logon dialog and the start-up gate, driven through the real dialog.
#include "calendar/password/dialogs/logon_dialog.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <memory>
#include <string>

#include "calendar/password/dialogs/password_commands.h"
#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/dialogs/tests/dialog_driver.h"
#include "calendar/password/password_rules.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "common/resize_standards.h"
#include "platform/ui/message_box.h"

namespace {

// Names each case of a table after its name field.
struct ByName {
  // googletest allows only letters, digits and underscores in parameter names, so each name field
  // must keep to them.
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

using namespace password_testing;

constexpr int kEdit = CLogonDialog::kEditId;
constexpr int kMessage = CLogonDialog::kMessageId;

QString Message(QDialog& dlg) { return qobject_cast<QLabel*>(Control(dlg, kMessage))->text(); }

// The dialog lives only inside start, so the script can reach it only while DoModal runs. result
// carries DoModal's value out to the caller.
int RunLogon(const std::string& stored, const std::function<void(QDialog&)>& script, Played* played = nullptr) {
  int result = 0;
  const Played p = PlayModal(
      [&] {
        CLogonDialog dlg(stored);
        result = dlg.DoModal();
      },
      script);
  if (played != nullptr) *played = p;
  return result;
}

// Wrong tries are told in red, the edit emptied for the next; the message
// stays until something is typed.
TEST(LogonDialog, AllowsAnyNumberOfTries) {
  // The dialog gets a verifier of Tulip7 rather than the clear text, so each try below is checked
  // against that.
  const std::string stored = password::MakeVerifier("Tulip7");
  Played played;
  const int result = RunLogon(
      stored,
      [](QDialog& dlg) {
        EXPECT_EQ(FocusId(), kEdit);
        EXPECT_EQ(Message(dlg), "");
        // The wrong tries differ from Tulip7 by case, by a missing digit, by being empty or by a
        // trailing blank. None of them lets the user in, and the dialog never runs out of tries.
        for (const QString wrong : {"tulip7", "Tulip", "", "Tulip7 "}) {
          SCOPED_TRACE(wrong.toStdString());
          Type(wrong);
          Click(dlg, CPasswordForm::kOkId);
          ASSERT_TRUE(dlg.isVisible());
          EXPECT_EQ(Message(dlg), "invalid password");
          EXPECT_EQ(Edit(dlg, kEdit)->text(), "");
          EXPECT_EQ(FocusId(), kEdit);
        }
        const QLabel* message = qobject_cast<QLabel*>(Control(dlg, kMessage));
        // The message is drawn in the label's WindowText palette colour, pure red.
        EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // One typed character is enough to clear the message.
        Type("T");
        EXPECT_EQ(Message(dlg), "");
        Type("ulip7");
        // Return acts as OK here, and the right password accepts the dialog, so PlayModal has
        // nothing left to reject.
        Key(Qt::Key_Return);
      },
      &played);
  EXPECT_EQ(result, platform::ui::IDOK);
  EXPECT_FALSE(played.leftOpen);
}

struct EndCase {
  const char* name;
  std::function<void(QDialog&)> script;
};

void PrintTo(const EndCase& row, std::ostream* os) { *os << row.name; }

class LogonDialogEnd : public ::testing::TestWithParam<EndCase> {};

// The stored value is clear text here. Each case ends the dialog without the right password being
// accepted, so the result is IDCANCEL and the script closes the dialog itself.
TEST_P(LogonDialogEnd, GivesUpWithCancel) {
  Played played;
  EXPECT_EQ(RunLogon("Tulip7", GetParam().script, &played), platform::ui::IDCANCEL);
  EXPECT_FALSE(played.leftOpen);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogonDialogEnd,
                         ::testing::Values(EndCase{"EscapeKey", [](QDialog&) { Key(Qt::Key_Escape); }},
                                           EndCase{"EscapeAfterAWrongTry",
                                                   [](QDialog& dlg) {
                                                     // A wrong try leaves the dialog open, so the Escape
                                                     // that follows still reaches it.
                                                     Type("tulip7");
                                                     Click(dlg, CPasswordForm::kOkId);
                                                     Key(Qt::Key_Escape);
                                                   }},
                                           EndCase{"CancelButton",
                                                   [](QDialog& dlg) {
                                                     // The right password is typed, but Cancel still
                                                     // gives IDCANCEL because OK is never pressed.
                                                     Type("Tulip7");
                                                     Click(dlg, CPasswordForm::kCancelId);
                                                   }}),
                         ByName());

// Pixel values come from a CResizeStandards built here, so they must agree with the one the form
// uses.
TEST(LogonDialog, IsLaidOutInPixelsAtRunTime) {
  RunLogon("Tulip7", [](QDialog& dlg) {
    const CResizeStandards s;
    const int l = s.L();
    EXPECT_EQ(dlg.windowTitle(), " Password");
    EXPECT_FALSE(dlg.windowIcon().isNull());
    // The width is S(220). The height is S(94) plus 34 fixed pixels.
    EXPECT_EQ(dlg.size(), QSize(s.S(220), s.S(94) + 34));
    EXPECT_EQ(Edit(dlg, kEdit)->echoMode(), QLineEdit::Password);
    // The edit sits at L and the message below it at 2L, each inset by L on both sides.
    EXPECT_EQ(Edit(dlg, kEdit)->geometry(), QRect(l, l, dlg.width() - 2 * l, l));
    EXPECT_EQ(Control(dlg, kMessage)->geometry(), QRect(l, 2 * l, dlg.width() - 2 * l, l));
    // The buttons sit m above the bottom edge, T high and W wide, with a gap of m around the
    // centre. For example, width 300, m 10 and W 80 put OK at x 65 and Cancel at x 155.
    const int top = dlg.height() - s.m() - s.T();
    EXPECT_EQ(Control(dlg, CPasswordForm::kOkId)->geometry(),
              QRect(dlg.width() / 2 - s.m() / 2 - s.W(), top, s.W(), s.T()));
    EXPECT_EQ(Control(dlg, CPasswordForm::kCancelId)->geometry(),
              QRect(dlg.width() / 2 + s.m() / 2, top, s.W(), s.T()));
    // Escape closes the dialog so that RunLogon returns. Otherwise PlayModal would have to reject
    // it.
    Key(Qt::Key_Escape);
  });
}

// The gate over a real settings row.
class CheckLogonTest : public ::testing::Test {
 protected:
  // A PrivateCalendar that cannot be made fails the test with its message instead of letting the
  // exception escape. A fatal failure in SetUp skips the test body.
  void SetUp() override {
    try {
      calendar_ = std::make_unique<PrivateCalendar>();
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
  }
  // Store writes through a set of its own: it opens it, enters edit mode and updates. The value is
  // therefore in the store before Gate opens another set.
  static void Store(const std::string& value) {
    CLogonSet set;
    set.Open();
    set.Edit();
    set.m_Password = value;
    set.Update();
  }
  // The gate on a freshly opened set, as start-up runs it.
  static bool Gate(const std::function<void(QDialog&)>& script, Played& played) {
    bool goOn = false;
    played = PlayModal(
        [&] {
          CLogonSet set;
          set.Open();
          // CheckLogon must leave the set on its row, and the IsEOF check below confirms that.
          goOn = CheckLogon(set);
          EXPECT_FALSE(set.IsEOF());
        },
        script);
    return goOn;
  }

  std::unique_ptr<PrivateCalendar> calendar_;
  platform::ui::ScriptedMessageBoxes boxes_;
  // useBoxes_ is declared after boxes_, so it is built after it and destroyed before it. For the
  // fixture's lifetime, boxes go to the recorder instead of the screen.
  platform::ui::ScopedMessageBoxes useBoxes_{boxes_};
};

TEST_F(CheckLogonTest, AsksNothingWithoutAPassword) {
  // Neither an empty value nor a single blank opens the dialog. The gate returns true and
  // played.ran stays false.
  for (const char* stored : {"", " "}) {
    SCOPED_TRACE(std::string("[") + stored + "]");
    Store(stored);
    Played played;
    EXPECT_TRUE(Gate([](QDialog&) {}, played));
    EXPECT_FALSE(played.ran);
  }
}

struct GateCase {
  const char* name;
  bool verifier;  // else an earlier version's clear text
  const char* typed;
  bool goesOn;
};

void PrintTo(const GateCase& row, std::ostream* os) { *os << row.name; }

class CheckLogonCase : public CheckLogonTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CheckLogonCase, LetsOnlyThePasswordIn) {
  const GateCase& c = GetParam();
  // The stored value is either a verifier of Tulip7 or the clear text that an earlier version
  // kept.
  Store(c.verifier ? password::MakeVerifier("Tulip7") : "Tulip7");
  Played played;
  const bool goOn = Gate(
      [&c](QDialog&) {
        Type(c.typed);
        Key(Qt::Key_Return);
        // A wrong try leaves the dialog open; the user then gives up.
        Key(Qt::Key_Escape);
      },
      played);
  EXPECT_TRUE(played.ran);
  EXPECT_FALSE(played.leftOpen);
  EXPECT_EQ(goOn, c.goesOn);
  // No message box appears, whether the logon is right or wrong.
  EXPECT_TRUE(boxes_.Calls().empty());
  // A logon that the clear text let in leaves a verifier of it behind; a
  // refused one changes nothing.
  CLogonSet set;
  set.Open();
  // The stored value is a verifier when it was stored as one, or when clear text let the user in
  // and was replaced. ClearTextPrefix, for example, leaves the clear text as it was.
  EXPECT_EQ(password::IsVerifier(set.m_Password), c.verifier || c.goesOn) << set.m_Password;
  // Either way, Tulip7 still matches whatever is stored.
  EXPECT_TRUE(password::Matches("Tulip7", set.m_Password));
}

// Only Tulip7 exactly goes on, whatever form it is stored in. A different case, a prefix or a
// different text is refused.
INSTANTIATE_TEST_SUITE_P(Cases, CheckLogonCase,
                         ::testing::Values(GateCase{"Verifier", true, "Tulip7", true},
                                           GateCase{"VerifierOtherCase", true, "TULIP7", false},
                                           GateCase{"VerifierTextItself", true, "hash ", false},
                                           GateCase{"ClearText", false, "Tulip7", true},
                                           GateCase{"ClearTextOtherCase", false, "tulip7", false},
                                           GateCase{"ClearTextPrefix", false, "Tulip", false}),
                         ByName());

}  // namespace
