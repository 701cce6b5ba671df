// The create, change and remove dialogs and the menu commands that run
// them, driven through the real dialogs over a real settings row.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/password/dialogs/change_password_dialog.h"
#include "calendar/password/dialogs/create_password_dialog.h"
#include "calendar/password/dialogs/password_commands.h"
#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/dialogs/remove_password_dialog.h"
#include "calendar/password/dialogs/tests/dialog_driver.h"
#include "calendar/password/password_rules.h"
#include "calendar/resources/resource.h"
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
using platform::ui::Icon;

constexpr int kOk = CPasswordForm::kOkId;
// This caption is passed to RunPasswordCommand, and the success boxes carry it, as the create test
// checks.
constexpr const char* kCaption = " TavloCalendar\u2122";

class PasswordDialogTest : public ::testing::Test {
 protected:
  // set_ stays open for the fixture's lifetime. The commands work on it, as they would on the main
  // window's set.
  void SetUp() override {
    try {
      calendar_ = std::make_unique<PrivateCalendar>();
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
    set_ = std::make_unique<CLogonSet>();
    set_->Open();
  }

  // Store writes through set_ itself, so set_->m_Password and the store agree afterwards.
  void Store(const std::string& value) {
    set_->Edit();
    set_->m_Password = value;
    set_->Update();
  }
  // Stored reads through a fresh set, so it gives what the store holds rather than what set_
  // remembers.
  static std::string Stored() {
    CLogonSet fresh;
    fresh.Open();
    return fresh.m_Password;
  }
  // Runs a menu command as the main window does; true when it ended with OK.
  bool Command(int id, const std::function<void(QDialog&)>& script, Played* played = nullptr) {
    bool done = false;
    const Played p = PlayModal([&] { done = RunPasswordCommand(id, *set_, nullptr, kCaption); }, script);
    if (played != nullptr) *played = p;
    return done;
  }
  // Messages gives the box texts in the order they were shown, so whole sequences can be compared.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    return texts;
  }

  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CLogonSet> set_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes useBoxes_{boxes_};
};

// ------------------------------------------------------------------ create

struct CreateCase {
  const char* name;
  const char* entry;
  const char* reentry;
  const char* refusal;  // nullptr: accepted
};

void PrintTo(const CreateCase& row, std::ostream* os) { *os << row.name; }

class CreatePassword : public PasswordDialogTest, public ::testing::WithParamInterface<CreateCase> {};

// Exactly one box appears either way: the refusal with no icon, or the creation notice with the
// caption and an information icon.
TEST_P(CreatePassword, ChecksTheEntriesInOrder) {
  const CreateCase& c = GetParam();
  Played played;
  const bool done = Command(
      ID_PASSWORD_CREATE,
      [&c](QDialog& dlg) {
        EXPECT_EQ(FocusId(), CCreatePasswordDialog::kEntryId);
        // Fill types the entry, tabs to the reentry, types that and tabs on, so both edits hold
        // their text before OK is clicked.
        Fill({c.entry, c.reentry});
        Click(dlg, kOk);
        // After a refusal, both edits are emptied and the focus goes back to the entry.
        if (c.refusal != nullptr) {
          EXPECT_EQ(Edit(dlg, CCreatePasswordDialog::kEntryId)->text(), "");
          EXPECT_EQ(Edit(dlg, CCreatePasswordDialog::kReentryId)->text(), "");
          EXPECT_EQ(FocusId(), CCreatePasswordDialog::kEntryId);
        }
      },
      &played);

  if (c.refusal != nullptr) {
    EXPECT_FALSE(done);
    // The refused dialog was still open when the script ended, so PlayModal rejected it and the
    // command returned false.
    EXPECT_TRUE(played.leftOpen);
    EXPECT_EQ(Stored(), "");
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, c.refusal);
    EXPECT_EQ(boxes_.Calls()[0].icon, Icon::None);
    return;
  }
  EXPECT_TRUE(done);
  EXPECT_FALSE(played.leftOpen);
  const std::string stored = Stored();
  EXPECT_TRUE(password::IsVerifier(stored));
  EXPECT_TRUE(password::Matches(c.entry, stored));
  // set_ itself holds the new verifier as well, not only the store.
  EXPECT_EQ(set_->m_Password, stored);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "New password created.");
  EXPECT_EQ(boxes_.Calls()[0].caption, kCaption);
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Information);
}

// A blank is refused even when it is the whole entry. Entries that differ are refused as different
// even when one is empty. Only two empty entries get the empty message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreatePassword,
    ::testing::Values(
        CreateCase{"Accepted", "Tulip7", "Tulip7", nullptr},
        CreateCase{"BlankInTheMiddle", "Tu lip7", "Tu lip7", "Password can't contain blanks. Please reenter."},
        CreateCase{"BlankFirst", " Tulip7", " Tulip7", "Password can't contain blanks. Please reenter."},
        CreateCase{"SingleBlank", " ", " ", "Password can't contain blanks. Please reenter."},
        CreateCase{"Different", "Tulip7", "Tulip8", "Passwords are not the same. Please reenter."},
        CreateCase{"DifferentInCase", "Tulip7", "tulip7", "Passwords are not the same. Please reenter."},
        CreateCase{"SecondEmpty", "Tulip7", "", "Passwords are not the same. Please reenter."},
        CreateCase{"FirstEmpty", "", "Tulip7", "Passwords are not the same. Please reenter."},
        CreateCase{"BothEmpty", "", "", "Password can't be empty. Please reenter."}),
    ByName());

// After a refusal the user types again in the same dialog.
TEST_F(PasswordDialogTest, CreateAcceptsTheTextWithoutTheBlankAfterARefusal) {
  // After the blank refusal, both edits are empty and the focus is in the entry, so Fill starts
  // there again.
  const bool done = Command(ID_PASSWORD_CREATE, [](QDialog& dlg) {
    Fill({"Tu lip7", "Tu lip7"});
    Click(dlg, kOk);
    Fill({"Tulip7", "Tulip7"});
    Key(Qt::Key_Return);
  });
  EXPECT_TRUE(done);
  EXPECT_TRUE(password::Matches("Tulip7", Stored()));
  // Two boxes appear, in this order: the refusal, then the creation notice.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Password can't contain blanks. Please reenter.",
                                                  "New password created."}));
}

// ------------------------------------------------------------------ change

struct ChangeCase {
  const char* name;
  const char* old;
  const char* entry;
  const char* reentry;
  const char* refusal;  // nullptr: accepted
  // oldEmptied is true when the refusal is about the old password. All three edits are then
  // emptied and the focus goes to the old one. Otherwise the old entry stays and the focus goes to
  // the new one.
  bool oldEmptied;
};

void PrintTo(const ChangeCase& row, std::ostream* os) { *os << row.name; }

class ChangePassword : public PasswordDialogTest, public ::testing::WithParamInterface<ChangeCase> {};

// The old password is checked before the new ones: OldWrongAndNewDifferent reports only the old
// password.
TEST_P(ChangePassword, ChecksTheOldPasswordThenTheNewOnes) {
  const ChangeCase& c = GetParam();
  const std::string before = password::MakeVerifier("Tulip7");
  Store(before);
  Played played;
  const bool done = Command(
      ID_PASSWORD_CHANGE,
      [&c](QDialog& dlg) {
        EXPECT_EQ(FocusId(), CChangePasswordDialog::kOldId);
        Fill({c.old, c.entry, c.reentry});
        Click(dlg, kOk);
        // An accepted change closes the dialog, so there is nothing left to check inside it.
        if (c.refusal == nullptr) return;
        EXPECT_EQ(Edit(dlg, CChangePasswordDialog::kOldId)->text(), c.oldEmptied ? "" : c.old);
        EXPECT_EQ(Edit(dlg, CChangePasswordDialog::kNewId)->text(), "");
        EXPECT_EQ(Edit(dlg, CChangePasswordDialog::kReentryId)->text(), "");
        EXPECT_EQ(FocusId(), c.oldEmptied ? CChangePasswordDialog::kOldId : CChangePasswordDialog::kNewId);
      },
      &played);

  if (c.refusal != nullptr) {
    EXPECT_FALSE(done);
    EXPECT_TRUE(played.leftOpen);
    // A refusal leaves the stored verifier exactly as it was.
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.refusal});
    return;
  }
  EXPECT_TRUE(done);
  EXPECT_TRUE(password::Matches(c.entry, Stored()));
  // The old password no longer matches what is stored.
  EXPECT_FALSE(password::Matches("Tulip7", Stored()));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Password changed."});
}

// The new entries are checked as in create, with New at the start of each message. An empty new
// entry beside a filled reentry counts as different.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangePassword,
    ::testing::Values(
        ChangeCase{"Accepted", "Tulip7", "Rose9", "Rose9", nullptr, false},
        ChangeCase{"OldInOtherCase", "tulip7", "Rose9", "Rose9", "Invalid old password. Please reenter.", true},
        ChangeCase{"OldEmpty", "", "Rose9", "Rose9", "Invalid old password. Please reenter.", true},
        ChangeCase{"OldWrongAndNewDifferent", "Tulip", "Rose9", "Rose8", "Invalid old password. Please reenter.",
                   true},
        ChangeCase{"NewDifferent", "Tulip7", "Rose9", "Rose8", "New passwords are not the same. Please reenter.",
                   false},
        ChangeCase{"NewOneEmpty", "Tulip7", "", "Rose9", "New passwords are not the same. Please reenter.", false},
        ChangeCase{"NewEmpty", "Tulip7", "", "", "New password can't be empty. Please reenter.", false},
        ChangeCase{"NewWithBlank", "Tulip7", "Ro se9", "Ro se9", "New password can't contain blanks. Please reenter.",
                   false}),
    ByName());

// An earlier version kept the password in clear text: it is still the
// password, exactly, and a change replaces it by a verifier.
TEST_F(PasswordDialogTest, ChangeReplacesAnEarlierVersionsClearText) {
  // Case matters for clear text too. tulip7 is refused, which empties all three edits and puts the
  // focus in the old one. The second Fill, starting there, is accepted.
  Store("Tulip7");
  const bool done = Command(ID_PASSWORD_CHANGE, [](QDialog& dlg) {
    Fill({"tulip7", "Rose9", "Rose9"});
    Click(dlg, kOk);
    Fill({"Tulip7", "Rose9", "Rose9"});
    Click(dlg, kOk);
  });
  EXPECT_TRUE(done);
  const std::string stored = Stored();
  // The clear text is gone, and a verifier of the new password takes its place.
  EXPECT_TRUE(password::IsVerifier(stored));
  EXPECT_TRUE(password::Matches("Rose9", stored));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Invalid old password. Please reenter.", "Password changed."}));
}

// A single blank asks nothing at start-up, but it is what the old
// password is checked against.
TEST_F(PasswordDialogTest, ASingleBlankIsTheOldPassword) {
  // The single blank is stored as it is, and Fill then types one blank as the old password.
  Store(" ");
  EXPECT_TRUE(Command(ID_PASSWORD_CHANGE, [](QDialog& dlg) {
    Fill({" ", "Rose9", "Rose9"});
    Click(dlg, kOk);
  }));
  EXPECT_TRUE(password::Matches("Rose9", Stored()));
}

// ------------------------------------------------------------------ remove

TEST_F(PasswordDialogTest, RemoveAsksForThePasswordOnceMore) {
  // Each of the three wrong tries below gets a message and an emptied edit. The fourth, right try
  // removes the password.
  Store(password::MakeVerifier("Tulip7"));
  const bool done = Command(ID_PASSWORD_REMOVE, [](QDialog& dlg) {
    EXPECT_EQ(FocusId(), CRemovePasswordDialog::kEditId);
    for (const QString wrong : {"tulip7", "", "Tulip7 "}) {
      Type(wrong);
      Click(dlg, kOk);
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_EQ(Edit(dlg, CRemovePasswordDialog::kEditId)->text(), "");
      EXPECT_EQ(FocusId(), CRemovePasswordDialog::kEditId);
    }
    Type("Tulip7");
    Key(Qt::Key_Return);
  });
  EXPECT_TRUE(done);
  // Removal leaves an empty value in the store.
  EXPECT_EQ(Stored(), "");
  const std::string invalid = "Invalid password. Please reenter.";
  EXPECT_EQ(Messages(), (std::vector<std::string>{invalid, invalid, invalid, "Password removed."}));

  // The next start asks nothing.
  const Played next = PlayModal(
      [] {
        CLogonSet set;
        set.Open();
        // With the value emptied, the gate returns true without running a dialog.
        EXPECT_TRUE(CheckLogon(set));
      },
      [](QDialog&) {});
  EXPECT_FALSE(next.ran);
}

// ------------------------------------------------------------- all three

struct CommandCase {
  const char* name;
  int command;
  std::vector<QString> entries;  // right for a stored "Tulip7"
};

void PrintTo(const CommandCase& row, std::ostream* os) { *os << row.name; }

// Each command's entries are right for the value that SetUp stores for it.
const CommandCase kCommands[] = {
    {"Create", ID_PASSWORD_CREATE, {"Rose9", "Rose9"}},
    {"Change", ID_PASSWORD_CHANGE, {"Tulip7", "Rose9", "Rose9"}},
    {"Remove", ID_PASSWORD_REMOVE, {"Tulip7"}},
};

class PasswordCommand : public PasswordDialogTest, public ::testing::WithParamInterface<CommandCase> {
 protected:
  void SetUp() override {
    PasswordDialogTest::SetUp();
    // Create starts with no password. Change and remove start with a verifier of Tulip7.
    before_ = GetParam().command == ID_PASSWORD_CREATE ? "" : password::MakeVerifier("Tulip7");
    Store(before_);
  }
  // FillEntries is static because googletest's GetParam is static. It tabs after each entry, just
  // as Fill does.
  static void FillEntries() {
    for (const QString& entry : GetParam().entries) {
      Type(entry);
      Key(Qt::Key_Tab);
    }
  }
  std::string before_;
};

TEST_P(PasswordCommand, CancelChangesNothing) {
  // A key of 0 means clicking Cancel instead of pressing a key. Both ways must end with false and
  // no dialog left open.
  for (const int key : {int{Qt::Key_Escape}, 0}) {
    Played played;
    EXPECT_FALSE(Command(
        GetParam().command,
        [key](QDialog& dlg) {
          FillEntries();
          if (key != 0) {
            Key(key);
          } else {
            Click(dlg, CPasswordForm::kCancelId);
          }
        },
        &played));
    EXPECT_TRUE(played.ran);
    EXPECT_FALSE(played.leftOpen);
  }
  // Even though right entries were typed, neither way of cancelling writes anything or shows a
  // box.
  EXPECT_EQ(Stored(), before_);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A settings row that cannot be written is told; the password stays as it
// was and the dialog open, for the user to cancel or try again.
TEST_P(PasswordCommand, ARowThatCannotBeWrittenKeepsThePassword) {
  {
    // The trigger, created through another set's connection, aborts every update of the Format
    // table. The command's write then fails with the trigger's message.
    CLogonSet other;
    other.GetConnection().Execute(
        "CREATE TRIGGER Locked BEFORE UPDATE ON \"Format\" BEGIN SELECT RAISE(ABORT, 'the row is locked'); END");
  }
  Played played;
  EXPECT_FALSE(Command(
      GetParam().command,
      [](QDialog& dlg) {
        FillEntries();
        Click(dlg, kOk);
      },
      &played));
  // The failed write keeps the dialog open, so PlayModal rejects it when the script ends.
  EXPECT_TRUE(played.leftOpen);
  EXPECT_EQ(Stored(), before_);
  EXPECT_EQ(set_->m_Password, before_);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // One error box appears. Its text starts with SQL error: and includes the trigger's message.
  EXPECT_EQ(boxes_.Calls()[0].text.rfind("SQL error: ", 0), 0u) << boxes_.Calls()[0].text;
  EXPECT_NE(boxes_.Calls()[0].text.find("the row is locked"), std::string::npos) << boxes_.Calls()[0].text;
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Error);
}

// Look holds the expected caption, the design width and height, and the extra pixels added to the
// height.
struct Look {
  const char* caption;
  int width, height, extra;
  // Label and edit ids and the label's text, row by row.
  std::vector<std::tuple<int, int, QString>> rows;
};

// Create and change have their own cases here. Any other command, remove among them, falls to the
// default.
Look LookOf(int command) {
  switch (command) {
    case ID_PASSWORD_CREATE:
      return {"Create password", 276, 120, 50, {{1026, 1089, "Enter password "}, {1046, 1090, "Reenter password"}}};
    case ID_PASSWORD_CHANGE:
      return {"Change password",
              276,
              146,
              66,
              {{1026, 1089, "Enter old password "}, {1046, 1090, "Enter new password"},
               {1047, 1091, "Reenter new password"}}};
    default:
      return {"Remove password", 276, 94, 34, {{1026, 1089, "Enter your password "}}};
  }
}

TEST_P(PasswordCommand, IsLaidOutInPixelsAtRunTime) {
  const Look look = LookOf(GetParam().command);
  Command(GetParam().command, [&look](QDialog& dlg) {
    const CResizeStandards s;
    const int m = s.m();
    const int l = s.L();
    EXPECT_EQ(dlg.windowTitle(), look.caption);
    EXPECT_FALSE(dlg.windowIcon().isNull());
    // Labels as wide as the widest text needs, S(110) at least.
    int labelWidth = s.S(110);
    for (const auto& [labelId, editId, text] : look.rows) {
      labelWidth = std::max(labelWidth, Control(dlg, labelId)->sizeHint().width());
    }
    // The width is the larger of S(width) and m + labels + m + S(130) + m. For example, m 8,
    // labels 120 and S(130) of 130 give 274, which wins only if S(276) is smaller.
    EXPECT_EQ(dlg.size(), QSize(std::max(s.S(look.width), 3 * m + labelWidth + s.S(130)), s.S(look.height) + look.extra));
    // Rows start at L, 3L and 5L, and each is L high.
    const int tops[] = {l, 3 * l, 5 * l};
    for (std::size_t row = 0; row < look.rows.size(); ++row) {
      const auto& [labelId, editId, text] = look.rows[row];
      SCOPED_TRACE(editId);
      const auto* label = qobject_cast<QLabel*>(Control(dlg, labelId));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), text);
      EXPECT_EQ(label->geometry(), QRect(m, tops[row], labelWidth, l));
      ASSERT_NE(Edit(dlg, editId), nullptr);
      EXPECT_EQ(Edit(dlg, editId)->echoMode(), QLineEdit::Password);
      // Each edit starts m to the right of its label and is S(130) wide.
      EXPECT_EQ(Edit(dlg, editId)->geometry(), QRect(m + labelWidth + m, tops[row], s.S(130), l));
      // This check catches a label whose text is cut off by the font in use.
      EXPECT_LE(label->sizeHint().width(), label->width()) << "the label's text is clipped";
    }
    const int top = dlg.height() - m - s.T();
    EXPECT_EQ(Control(dlg, kOk)->geometry(), QRect(dlg.width() / 2 - m / 2 - s.W(), top, s.W(), s.T()));
    EXPECT_EQ(Control(dlg, CPasswordForm::kCancelId)->geometry(), QRect(dlg.width() / 2 + m / 2, top, s.W(), s.T()));
    Key(Qt::Key_Escape);
  });
}

// The instances are named Create, Change and Remove after kCommands.
INSTANTIATE_TEST_SUITE_P(Commands, PasswordCommand, ::testing::ValuesIn(kCommands),
                         ByName());

}  // namespace
