/*
 * Keeps account passwords keyed by user and server address, with an in-memory map in front of the
 * secret store. Known looks in the map first and copies a store hit into it; Get falls back to the
 * Ask callback and keeps only an answer that is present; Keep writes both places and Forget clears
 * both.
 */
#include "calendar/account/account_password.h"

// One password per user on a server, whichever of its calendars is chosen.
std::string CAccountPassword::KeyOf(const SyncAccount& account) { return account.user + " on " + account.url; }

std::optional<std::string> CAccountPassword::Known(const SyncAccount& account) {
  const std::string key = KeyOf(account);
  if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
  std::string password;
  // A store that answers anything but Done gives nothing, and nothing is put in the map, so a
  // later call asks the store again.
  if (store_.Read(key, password) != CSecretStore::Answer::Done) return std::nullopt;
  kept_[key] = password;
  return password;
}

std::optional<std::string> CAccountPassword::Get(const SyncAccount& account, const Ask& ask) {
  if (auto known = Known(account)) return known;
  auto asked = ask();
  if (asked) Keep(account, *asked);
  return asked;
}

void CAccountPassword::Keep(const SyncAccount& account, const std::string& password) {
  const std::string key = KeyOf(account);
  store_.Write(key, password);
  kept_[key] = password;
}

void CAccountPassword::Forget(const SyncAccount& account) {
  const std::string key = KeyOf(account);
  kept_.erase(key);
  store_.Forget(key);
}
