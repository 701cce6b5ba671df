// The account's password for this run of the program: from the desktop's
// secret store where one answers, else asked of the user once per start and
// kept in memory only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "calendar/account/secret_store.h"
#include "calendar/account/sync_account.h"

class CAccountPassword final {
 public:
  // Asks the user; nothing when they decline.
  using Ask = std::function<std::optional<std::string>()>;

  // The password known for the account without asking: kept in this run or
  // in the secret store.
  std::optional<std::string> Known(const SyncAccount& account);
  // Known, else asked once: the answer is kept as Keep keeps it.
  std::optional<std::string> Get(const SyncAccount& account, const Ask& ask);
  // Into the secret store where it answers, and in memory for this run.
  void Keep(const SyncAccount& account, const std::string& password);
  // From memory and the secret store.
  void Forget(const SyncAccount& account);

 private:
  static std::string KeyOf(const SyncAccount& account);

  CSecretStore store_;
  std::map<std::string, std::string> kept_;
};
