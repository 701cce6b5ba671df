// The password gate and the password menu's commands.
#include "calendar/password/dialogs/password_commands.h"

#include <optional>

#include "calendar/password/dialogs/change_password_dialog.h"
#include "calendar/password/dialogs/create_password_dialog.h"
#include "calendar/password/dialogs/logon_dialog.h"
#include "calendar/password/dialogs/remove_password_dialog.h"
#include "calendar/password/settings_password.h"
#include "calendar/resources/resource.h"
#include "platform/ui/message_box.h"

// Without a password to ask for, the program goes on and no dialog is shown.
bool CheckLogon(CLogonSet& set) {
  const std::optional<std::string> stored = password::PasswordToAskFor(set);
  if (!stored) return true;
  CLogonDialog dlg(*stored);
  if (dlg.DoModal() != platform::ui::IDOK) return false;
  // Runs only after the right password was given.
  password::ReplaceClearText(set);
  return true;
}

namespace {

// The dialog lives on the stack under the owner and is gone once it returns.
template <class Dialog>
bool Run(CLogonSet& set, QWidget* owner) {
  Dialog dlg(set, owner);
  return dlg.DoModal() == platform::ui::IDOK;
}

}  // namespace

// An unknown command, or a dialog ended by Cancel, returns false with no message.
bool RunPasswordCommand(int command, CLogonSet& set, QWidget* owner, const std::string& caption) {
  const char* done = nullptr;
  switch (command) {
    case ID_PASSWORD_CREATE:
      if (Run<CCreatePasswordDialog>(set, owner)) done = "New password created.";
      break;
    case ID_PASSWORD_CHANGE:
      if (Run<CChangePasswordDialog>(set, owner)) done = "Password changed.";
      break;
    case ID_PASSWORD_REMOVE:
      if (Run<CRemovePasswordDialog>(set, owner)) done = "Password removed.";
      break;
    default:
      break;
  }
  if (done == nullptr) return false;
  platform::ui::ShowMessageBox(done, caption, platform::ui::Icon::Information);
  return true;
}
