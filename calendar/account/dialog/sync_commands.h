// The Backup menu's "Synchronize..." for the main window: sets up the CalDAV
// account, changes or removes it, and starts a synchronization where the
// window can run one. The password stays with this object for the run.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calendar/account/account_password.h"
#include "calendar/account/sync_account.h"

class QWidget;

class CSyncCommands final {
 public:
  // What the main window lends.
  struct Window {
    QWidget* widget = nullptr;
    // Synchronizes the calendar with the account; left empty while the
    // window has nothing to run, and the command then only edits the account.
    std::function<void(const SyncAccount& account, const std::string& password)> syncNow;
  };

  explicit CSyncCommands(Window window);
  CSyncCommands(const CSyncCommands&) = delete;
  CSyncCommands& operator=(const CSyncCommands&) = delete;

  void OnSynchronize();

 private:
  void Save(const std::optional<SyncAccount>& saved, const SyncAccount& account, const std::string& password);
  void Remove(const SyncAccount& saved);
  void SyncNow(const SyncAccount& saved);
  // Asks the user for the account's password; nothing when they cancel.
  std::optional<std::string> AskPassword(const SyncAccount& account);

  Window window_;
  CAccountPassword password_;
};
