// The CalDAV account the calendar synchronizes with: where it lives and
// which of the user's calendars it uses. Kept in the current user's registry,
// never with the password (see CAccountPassword).
#pragma once

#include <optional>
#include <string>

#include "calendar/caldav/caldav_client.h"

struct SyncAccount {
  std::string url;  // the address the calendars were found from, without user information
  std::string user;
  std::string collection;      // the chosen calendar's href
  std::string collectionName;  // its display name, as the user chose it
  bool plainHttpConfirmed = false;
  bool syncCollection = false;  // the calendar answers what changed since a sync token

  bool operator==(const SyncAccount&) const = default;
};

// The address as typed made an account's address: HTTPS where no scheme is
// given, user information (and a password in it) dropped, blanks trimmed;
// empty where nothing usable was typed.
std::string AccountAddress(const std::string& typed);

// The client's account for a password given separately.
caldav::Account ClientAccount(const SyncAccount& account, const std::string& password);

// The chosen calendar as the client names it.
caldav::CalendarCollection ClientCollection(const SyncAccount& account);

// nullopt when no account is saved. Throws platform::registry::RegistryError
// where the store is damaged; so do the two below where it cannot be written.
std::optional<SyncAccount> LoadSyncAccount();
void SaveSyncAccount(const SyncAccount& account);
void ForgetSyncAccount();
