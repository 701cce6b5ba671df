#include "calendar/account/sync_account.h"

#include <QUrl>

#include "platform/registry/registry.h"

namespace {

namespace registry = platform::registry;
constexpr auto kRoot = registry::Root::CurrentUser;
constexpr const char* kKey = "SOFTWARE\\TavloCalendar\\CalDAV Account";
constexpr const char* kUrl = "Server";
constexpr const char* kUser = "User";
constexpr const char* kCollection = "Calendar";
constexpr const char* kCollectionName = "Calendar Name";
constexpr const char* kPlainHttp = "Plain HTTP Confirmed";
constexpr const char* kSyncCollection = "Sync Collection";

}  // namespace

std::string AccountAddress(const std::string& typed) {
  QString text = QString::fromStdString(typed).trimmed();
  if (text.isEmpty()) return {};
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("https://"));
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return {};
  url.setUserInfo({});
  url.setScheme(url.scheme().toLower());
  return url.toString(QUrl::FullyEncoded).toStdString();
}

caldav::Account ClientAccount(const SyncAccount& account, const std::string& password) {
  return {account.url, account.user, password, account.plainHttpConfirmed};
}

caldav::CalendarCollection ClientCollection(const SyncAccount& account) {
  caldav::CalendarCollection collection;
  collection.href = account.collection;
  collection.displayName = account.collectionName;
  collection.syncCollection = account.syncCollection;
  return collection;
}

std::optional<SyncAccount> LoadSyncAccount() {
  const auto url = registry::GetString(kRoot, kKey, kUrl);
  const auto collection = registry::GetString(kRoot, kKey, kCollection);
  if (!url || !collection || url->empty() || collection->empty()) return std::nullopt;
  SyncAccount account;
  account.url = *url;
  account.collection = *collection;
  account.user = registry::GetString(kRoot, kKey, kUser).value_or("");
  account.collectionName = registry::GetString(kRoot, kKey, kCollectionName).value_or("");
  account.plainHttpConfirmed = registry::GetDword(kRoot, kKey, kPlainHttp).value_or(0) != 0;
  account.syncCollection = registry::GetDword(kRoot, kKey, kSyncCollection).value_or(0) != 0;
  return account;
}

void SaveSyncAccount(const SyncAccount& account) {
  // One key replaced whole: a reader never meets half of an old account.
  registry::DeleteKey(kRoot, kKey);
  registry::SetString(kRoot, kKey, kUrl, account.url);
  registry::SetString(kRoot, kKey, kUser, account.user);
  registry::SetString(kRoot, kKey, kCollectionName, account.collectionName);
  registry::SetDword(kRoot, kKey, kPlainHttp, account.plainHttpConfirmed ? 1 : 0);
  registry::SetDword(kRoot, kKey, kSyncCollection, account.syncCollection ? 1 : 0);
  // Written last: an account counts as saved once its calendar is there.
  registry::SetString(kRoot, kKey, kCollection, account.collection);
}

void ForgetSyncAccount() { registry::DeleteKey(kRoot, kKey); }
