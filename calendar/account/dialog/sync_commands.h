// The Backup menu's "Synchronize..." for the main window: sets up the CalDAV
// account, changes or removes it, and starts a synchronization where the
// window can run one.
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
    // The account was saved, changed or removed.
    std::function<void()> accountChanged;
  };

  // passwords: the run's, lent.
  CSyncCommands(Window window, CAccountPassword& passwords);
  CSyncCommands(const CSyncCommands&) = delete;
  CSyncCommands& operator=(const CSyncCommands&) = delete;

  void OnSynchronize();

 private:
  void Save(const std::optional<SyncAccount>& saved, const SyncAccount& account, const std::string& password);
  void Remove(const SyncAccount& saved);
  void SyncNow(const SyncAccount& saved);
  void Changed();

  Window window_;
  CAccountPassword& password_;
};

// Asks the user for the account's password; nothing when they cancel.
std::optional<std::string> AskAccountPassword(QWidget* parent, const SyncAccount& account);
