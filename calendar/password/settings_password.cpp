// Reading and writing [Password] of the settings row.
#include "calendar/password/settings_password.h"

#include <new>

#include "calendar/password/password_rules.h"
#include "calendar/store/logon_set.h"
#include "platform/odbc/database_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

namespace password {
namespace {

using platform::ui::Icon;

bool StoreValue(CLogonSet& set, const std::string& value) {
  try {
    set.Edit();
    set.m_Password = value;
    set.Update();
    return true;
  } catch (const platform::odbc::DatabaseError& error) {
    // Puts the row's own value back into the field.
    set.CancelUpdate();
    platform::ui::ShowMessageBox("SQL error: " + error.Message(), kMessageCaption, Icon::Error);
    return false;
  }
}

}  // namespace

std::optional<std::string> PasswordToAskFor(CLogonSet& set) {
  if (set.GetRecordCount() == 0) return std::nullopt;
  set.MoveFirst();
  if (!AsksAtStartup(set.m_Password)) return std::nullopt;
  return set.m_Password;
}

bool MatchesStored(const CLogonSet& set, std::string_view typed) {
  // Verifying takes as long as making a verifier.
  platform::ui::WaitCursor wait;
  return Matches(typed, set.m_Password);
}

bool StoreNewPassword(CLogonSet& set, std::string_view password) {
  platform::ui::WaitCursor wait;
  std::string verifier;
  try {
    verifier = MakeVerifier(password);
  } catch (const std::bad_alloc&) {
    platform::ui::ShowMessageBox("Not enough memory to protect the password.", kMessageCaption, Icon::Error);
    return false;
  }
  return StoreValue(set, verifier);
}

bool RemovePassword(CLogonSet& set) {
  platform::ui::WaitCursor wait;
  return StoreValue(set, "");
}

}  // namespace password
