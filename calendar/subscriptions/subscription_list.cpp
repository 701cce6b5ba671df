/*
 * Keeps subscriptions as registry keys under the current user, one subkey per name, holding the
 * address, the plain-HTTP confirmation as a DWORD, the last refresh stamp and the last error. Read
 * fills a Subscription from one key, using empty or false for any value that is missing, and the
 * list, find, save and delete functions all reach their key through KeyOf. The remaining functions
 * check what the user types (NameProblem for names, FetchAddress for addresses), and
 * LocalRefreshTime turns the stored UTC stamp into local time for display.
 */
#include "calendar/subscriptions/subscription_list.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/registry/registry.h"
#include "platform/text/text.h"

namespace reg = platform::registry;

namespace {

constexpr const char* kAddress = "Address";
constexpr const char* kPlainHttp = "Plain HTTP Confirmed";
constexpr const char* kLastRefresh = "Last Refresh";
constexpr const char* kLastError = "Last Error";

// The name becomes the last part of the key path, so a backslash in it would address a deeper key;
// FindSubscription and NameProblem refuse one.
std::string KeyOf(const std::string& name) { return std::string(kSubscriptionsKey) + "\\" + name; }

Subscription Read(const std::string& name) {
  const std::string key = KeyOf(name);
  Subscription s;
  s.name = name;
  s.address = reg::GetString(reg::Root::CurrentUser, key, kAddress).value_or("");
  // Any nonzero DWORD counts as confirmed; SaveSubscription writes only 1 or 0.
  s.plainHttpConfirmed = reg::GetDword(reg::Root::CurrentUser, key, kPlainHttp).value_or(0) != 0;
  s.lastRefresh = reg::GetString(reg::Root::CurrentUser, key, kLastRefresh).value_or("");
  s.lastError = reg::GetString(reg::Root::CurrentUser, key, kLastError).value_or("");
  return s;
}

}  // namespace

std::vector<Subscription> ReadSubscriptions() {
  std::vector<Subscription> list;
  for (const std::string& name : reg::SubkeyNames(reg::Root::CurrentUser, kSubscriptionsKey)) {
    list.push_back(Read(name));
  }
  return list;
}

std::optional<Subscription> FindSubscription(const std::string& name) {
  // Empty names and names holding a backslash are refused before the registry is asked, so the
  // lookup stays on one direct subkey.
  if (name.empty() || name.find('\\') != std::string::npos) return std::nullopt;
  if (!reg::KeyExists(reg::Root::CurrentUser, KeyOf(name))) return std::nullopt;
  return Read(name);
}

// Every value is written on each save, so an empty last error or stamp overwrites the old one.
void SaveSubscription(const Subscription& s) {
  const std::string key = KeyOf(s.name);
  reg::SetString(reg::Root::CurrentUser, key, kAddress, s.address);
  reg::SetDword(reg::Root::CurrentUser, key, kPlainHttp, s.plainHttpConfirmed ? 1 : 0);
  reg::SetString(reg::Root::CurrentUser, key, kLastRefresh, s.lastRefresh);
  reg::SetString(reg::Root::CurrentUser, key, kLastError, s.lastError);
}

void DeleteSubscription(const std::string& name) { reg::DeleteKey(reg::Root::CurrentUser, KeyOf(name)); }

std::string NameProblem(const std::string& name) {
  // find_first_not_of finds nothing for an empty name or one of only spaces.
  if (name.find_first_not_of(' ') == std::string::npos) return "Please enter a name for the subscription.";
  if (name.size() > kMaxSubscriptionName) {
    return "The name is too long: at most " + std::to_string(kMaxSubscriptionName) + " characters.";
  }
  // A backslash would split the registry key, which holds no control characters.
  if (std::any_of(name.begin(), name.end(), [](char c) { return c == '\\' || (c >= 0 && c < ' ') || c == 0x7F; })) {
    return "The name cannot contain a backslash or control characters.";
  }
  // Checked last, against the registry, so a new name never replaces an existing subscription.
  if (reg::KeyExists(reg::Root::CurrentUser, KeyOf(name))) return "A subscription of that name exists already.";
  return {};
}

std::string LocalRefreshTime(const std::string& utc) {
  std::tm time{};
  char end = 0;
  // The trailing %c is filled only when something follows the seconds; sscanf then returns 7 and
  // the text is shown unchanged, while "2026-03-02 08:00:00" gives exactly 6.
  if (std::sscanf(utc.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &time.tm_year, &time.tm_mon, &time.tm_mday,
                  &time.tm_hour, &time.tm_min, &time.tm_sec, &end) != 6) {
    return utc;
  }
  // std::tm counts years from 1900 and months from 0.
  time.tm_year -= 1900;
  time.tm_mon -= 1;
  // timegm reads the fields as UTC; localtime_r then places that instant in the machine's zone, so
  // at UTC+1 08:00 becomes 09:00.
  const time_t instant = timegm(&time);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return utc;
  return platform::text::Format("%.4d-%.2d-%.2d %.2d:%.2d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min);
}

std::string FetchAddress(const std::string& typed, std::string& problem) {
  QUrl url(QString::fromStdString(typed).trimmed(), QUrl::StrictMode);
  // The scheme is taken before webcal is rewritten, so the check below still sees webcal.
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("webcal")) url.setScheme(QStringLiteral("https"));
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("webcal") && scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
    problem = "Please enter an address that starts with https:// or webcal://.";
    return {};
  }
  if (!url.userInfo().isEmpty()) {
    problem = "The address cannot hold a user name or password.";
    return {};
  }
  problem.clear();
  // The fully encoded form is what Refresh saves and later hands to the transport.
  return url.toString(QUrl::FullyEncoded).toStdString();
}
