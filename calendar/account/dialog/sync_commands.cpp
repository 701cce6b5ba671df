/*
 * Runs the "Synchronize..." command: it reads the saved account from the registry, opens the
 * account dialog filled with the password this run knows, and then saves, removes or synchronizes,
 * depending on the dialog's result. A registry error is shown in an error box and ends the command
 * before anything else changes. The passwords are lent by the caller and shared across commands.
 * The window's callbacks may be empty: without syncNow the dialog only edits the account.
 */
#include "calendar/account/dialog/sync_commands.h"

#include <QInputDialog>
#include <QLineEdit>

#include "calendar/account/dialog/sync_account_dialog.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"

namespace {

constexpr const char* kCaption = "Synchronize";

void ShowRegistryError(const platform::registry::RegistryError& error) {
  platform::ui::ShowMessageBox(std::string("The account could not be kept.\n") + error.what(), kCaption,
                               platform::ui::Icon::Error);
}

}  // namespace

CSyncCommands::CSyncCommands(Window window, CAccountPassword& passwords)
    : window_(std::move(window)), password_(passwords) {}

void CSyncCommands::OnSynchronize() {
  std::optional<SyncAccount> saved;
  try {
    saved = LoadSyncAccount();
  } catch (const platform::registry::RegistryError& error) {
    ShowRegistryError(error);
    return;
  }
  // With no saved account, or no password known for it this run, the dialog's password field
  // starts empty.
  const std::string known = saved ? password_.Known(*saved).value_or("") : "";
  // The flag tells the dialog whether the window can run a sync, which decides whether it offers
  // one.
  CSyncAccountDialog dialog(saved, known, static_cast<bool>(window_.syncNow), window_.widget);
  switch (dialog.DoModal()) {
    case QDialog::Accepted:
      Save(saved, dialog.Account(), dialog.Password());
      break;
    case CSyncAccountDialog::kRemoveResult:
      Remove(*saved);
      break;
    case CSyncAccountDialog::kSyncNowResult:
      SyncNow(*saved);
      break;
    default:
      break;
  }
}

void CSyncCommands::Save(const std::optional<SyncAccount>& saved, const SyncAccount& account,
                         const std::string& password) {
  try {
    // The registry is written first, so a failed write leaves the passwords and the window as they
    // were.
    SaveSyncAccount(account);
  } catch (const platform::registry::RegistryError& error) {
    ShowRegistryError(error);
    return;
  }
  // Another user or server leaves no password behind.
  if (saved && (saved->url != account.url || saved->user != account.user)) password_.Forget(*saved);
  // An account kept as it was, its password unknown in this run, is asked for when needed.
  if (!password.empty()) password_.Keep(account, password);
  Changed();
  // The account just set up is synchronized at once, as its user expects.
  if (window_.syncNow && !password.empty()) window_.syncNow(account, password);
}

void CSyncCommands::Changed() {
  if (window_.accountChanged) window_.accountChanged();
}

void CSyncCommands::Remove(const SyncAccount& saved) {
  const std::string question = "Stop synchronizing with the calendar \"" + saved.collectionName + "\" on " + saved.url +
                               ", and forget the account and its password?\n\n"
                               "The events stay in this calendar.";
  if (platform::ui::ShowMessageBox(question, kCaption, platform::ui::Icon::Question,
                                   platform::ui::Buttons::YesNoDefaultNo) != platform::ui::IDYES) {
    return;
  }
  try {
    // The password is forgotten only after the registry entry is gone; a failed removal keeps
    // both.
    ForgetSyncAccount();
  } catch (const platform::registry::RegistryError& error) {
    ShowRegistryError(error);
    return;
  }
  password_.Forget(saved);
  Changed();
}

void CSyncCommands::SyncNow(const SyncAccount& saved) {
  const std::optional<std::string> password =
      password_.Get(saved, [&] { return AskAccountPassword(window_.widget, saved); });
  if (password) window_.syncNow(saved, *password);
}

std::optional<std::string> AskAccountPassword(QWidget* parent, const SyncAccount& account) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QString::fromUtf8(kCaption));
  dialog.setLabelText(QString::fromStdString("Password of " + account.user + " on " + account.url + ":"));
  dialog.setTextEchoMode(QLineEdit::Password);
  // Cancel gives nullopt, which differs from an accepted empty password.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}
