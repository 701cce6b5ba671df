// The "Password" menu of the main window: each command runs its dialog,
// tells the user on OK and updates the items, driven through the real
// dialogs over the real settings row.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/password/dialogs/password_form.h"
#include "calendar/password/dialogs/tests/dialog_driver.h"
#include "calendar/password/password_rules.h"
#include "calendar/resources/resource.h"

namespace main_window_testing {
namespace {

using namespace password_testing;

using PasswordMenu = MainWindowTest;

// Enabled state of the Create, Change and Remove items; the defaulted == lets EXPECT_EQ compare
// all three at once.
struct Items {
  bool create, change, remove;
  bool operator==(const Items&) const = default;
};

TEST_F(PasswordMenu, CreateChangeAndRemoveFollowedByTheirMessagesAndItems) {
  Open();
  // Reads the items afresh at each call, so every check sees the menu as the last command left it.
  const auto items = [this] {
    return Items{Dlg().MenuCommand(ID_PASSWORD_CREATE)->isEnabled(), Dlg().MenuCommand(ID_PASSWORD_CHANGE)->isEnabled(),
                 Dlg().MenuCommand(ID_PASSWORD_REMOVE)->isEnabled()};
  };
  // Triggers the command inside PlayModal, so the dialog runs modally while the second lambda
  // fills its fields with the entries in order and clicks OK.
  const auto run = [this](int id, std::initializer_list<QString> entries) {
    const Played played = PlayModal([this, id] { Dlg().MenuCommand(id)->trigger(); },
                                    [entries](QDialog& dlg) {
                                      Fill(entries);
                                      password_testing::Click(dlg, CPasswordForm::kOkId);
                                    });
    EXPECT_TRUE(played.ran);
    // The dialog must have closed on OK; if it did not, the last message box's text, if any, is
    // printed with the failure.
    EXPECT_FALSE(played.leftOpen) << (boxes_.Calls().empty() ? "" : boxes_.Calls().back().text);
  };
  // With no password stored, only Create is enabled.
  EXPECT_EQ(items(), (Items{true, false, false}));

  // Create takes the new password twice. The stored value is checked through password::Matches,
  // not compared as plain text.
  run(ID_PASSWORD_CREATE, {"Tulip7", "Tulip7"});
  EXPECT_EQ(items(), (Items{false, true, true}));
  EXPECT_TRUE(password::Matches("Tulip7", logonSet_->m_Password));

  // Change takes the old password, then the new one twice, and leaves the items as they were.
  run(ID_PASSWORD_CHANGE, {"Tulip7", "Rose9", "Rose9"});
  EXPECT_EQ(items(), (Items{false, true, true}));

  // Remove takes the current password and re-enables only Create.
  run(ID_PASSWORD_REMOVE, {"Rose9"});
  EXPECT_EQ(items(), (Items{true, false, false}));

  const char* const said[] = {"New password created.", "Password changed.", "Password removed."};
  // Each OK shows exactly one information box, in command order. The size is asserted first so the
  // loop never indexes past the end.
  ASSERT_EQ(boxes_.Calls().size(), std::size(said));
  for (std::size_t i = 0; i < std::size(said); ++i) {
    EXPECT_EQ(boxes_.Calls()[i].text, said[i]);
    EXPECT_EQ(boxes_.Calls()[i].caption, kTitle);
    EXPECT_EQ(boxes_.Calls()[i].icon, platform::ui::Icon::Information);
  }
}

// Cancel says nothing and the items stay.
TEST_F(PasswordMenu, CancelLeavesTheItems) {
  // A stored password makes Remove available at open; Escape then cancels with no box, and the
  // stored value stays unchanged.
  SetPassword(" ");
  Open();
  const Played played = PlayModal([this] { Dlg().MenuCommand(ID_PASSWORD_REMOVE)->trigger(); },
                                  [](QDialog&) { password_testing::Key(Qt::Key_Escape); });
  EXPECT_TRUE(played.ran);
  EXPECT_FALSE(Dlg().MenuCommand(ID_PASSWORD_CREATE)->isEnabled());
  EXPECT_TRUE(Dlg().MenuCommand(ID_PASSWORD_REMOVE)->isEnabled());
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(logonSet_->m_Password, " ");
}

}  // namespace
}  // namespace main_window_testing
