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

// The driver's text when the row cannot be written.
std::optional<std::string> WriteValue(CLogonSet& set, const std::string& value) {
  // The new value reaches the table only through Update. A DatabaseError from Edit or Update lands
  // in the catch, and the result is nullopt on success and the driver's text on failure.
  try {
    set.Edit();
    set.m_Password = value;
    set.Update();
    return std::nullopt;
  } catch (const platform::odbc::DatabaseError& error) {
    // Puts the row's own value back into the field.
    set.CancelUpdate();
    return error.Message();
  }
}

// The only place that reports a failed write. The result is true exactly when WriteValue returned
// no text.
bool StoreValue(CLogonSet& set, const std::string& value) {
  const std::optional<std::string> failure = WriteValue(set, value);
  if (failure) platform::ui::ShowMessageBox("SQL error: " + *failure, kMessageCaption, Icon::Error);
  return !failure;
}

}  // namespace

std::optional<std::string> PasswordToAskFor(CLogonSet& set) {
  // An empty set returns before MoveFirst, so the set is put on its first row only when it has
  // one.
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
    // The hash is made before any write. When memory runs out, the row is never put into edit and
    // keeps its value.
    verifier = MakeVerifier(password);
  } catch (const std::bad_alloc&) {
    platform::ui::ShowMessageBox("Not enough memory to protect the password.", kMessageCaption, Icon::Error);
    return false;
  }
  return StoreValue(set, verifier);
}

void ReplaceClearText(CLogonSet& set) {
  // Only a value that start-up asks for and that lacks the verifier tag is rewritten, so an empty
  // value or a single blank stays as it is.
  if (!AsksAtStartup(set.m_Password) || IsVerifier(set.m_Password)) return;
  platform::ui::WaitCursor wait;
  try {
    // Calling WriteValue rather than StoreValue is what keeps a refused write from showing a
    // message. The returned failure text is discarded.
    WriteValue(set, MakeVerifier(set.m_Password));
  } catch (const std::bad_alloc&) {
  }
}

bool RemovePassword(CLogonSet& set) {
  platform::ui::WaitCursor wait;
  // An empty value makes AsksAtStartup false, so start-up stops asking after removal.
  return StoreValue(set, "");
}

}  // namespace password
