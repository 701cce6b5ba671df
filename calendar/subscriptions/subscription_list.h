// The user's subscriptions to published calendars, kept in the registry
// under HKEY_CURRENT_USER, one key per subscription named by its name.
#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kSubscriptionsKey = "SOFTWARE\\TavloCalendar\\Subscriptions";
// A name fits a registry key name and, behind its mark, [HolidaysFile].
inline constexpr std::size_t kMaxSubscriptionName = 100;

struct Subscription {
  std::string name;
  std::string address;  // as it is fetched: https, or http where allowed
  bool plainHttpConfirmed = false;
  std::string lastRefresh;  // UTC "YYYY-MM-DD HH:MM:SS"; empty before the first
  std::string lastError;    // plain words; empty after a refresh that worked
};

// In the order of their names; none when the key is missing.
std::vector<Subscription> ReadSubscriptions();
std::optional<Subscription> FindSubscription(const std::string& name);
// Creates or replaces the subscription of that name. Throws RegistryError.
void SaveSubscription(const Subscription& subscription);
// Throws RegistryError.
void DeleteSubscription(const std::string& name);

// Why a name cannot name a new subscription, in a sentence; empty when it can.
std::string NameProblem(const std::string& name);

// A last refresh as the user reads it: local "YYYY-MM-DD HH:MM" through the
// machine's zone; a text that is no such time as it stands.
std::string LocalRefreshTime(const std::string& utc);

// The address to fetch for what the user typed: webcal:// means https://.
// Empty with the reason in problem for anything but https, webcal and http;
// whether plain http may be used is the transport's to decide.
std::string FetchAddress(const std::string& typed, std::string& problem);
