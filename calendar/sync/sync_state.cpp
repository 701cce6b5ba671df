/*
 * Keeps the agreed state in two tables through SQL on the borrowed connection: SyncEvent, one row
 * per synced event keyed by stamp with a unique href, and SyncCollection, the URL and sync token
 * of the collection. Every read turns a null column into an empty string. Prepare has to run
 * before the other calls, since none of them creates a table.
 */
#include "calendar/sync/sync_state.h"

#include "platform/odbc/record_set.h"

using platform::odbc::Connection;

namespace {

constexpr const char* kEvents = "SyncEvent";

std::string TextOf(const std::optional<std::string>& value) { return value.value_or(""); }

}  // namespace

CSyncState::CSyncState(Connection& connection) : connection_(connection) {}

void CSyncState::Prepare() {
  connection_.Execute(
      "CREATE TABLE IF NOT EXISTS \"SyncEvent\" (\"Stamp\" VARCHAR(255) NOT NULL PRIMARY KEY, "
      "\"Href\" VARCHAR(2048) NOT NULL UNIQUE, \"ETag\" VARCHAR(255) NOT NULL, \"Digest\" VARCHAR(64) NOT NULL, "
      "\"Vevent\" TEXT NOT NULL)");
  connection_.Execute(
      "CREATE TABLE IF NOT EXISTS \"SyncCollection\" (\"Url\" VARCHAR(2048) NOT NULL, "
      "\"Token\" VARCHAR(2048) NOT NULL)");
}

bool CSyncState::Prepared() { return connection_.HasTable(kEvents); }

std::vector<AgreedItem> CSyncState::Agreed() {
  std::vector<AgreedItem> items;
  for (const auto& row : connection_.Query("SELECT \"Stamp\", \"Href\", \"ETag\", \"Digest\" FROM \"SyncEvent\"")) {
    items.push_back({TextOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3])});
  }
  return items;
}

std::optional<std::string> CSyncState::AgreedVevent(const std::string& stamp) {
  const auto rows = connection_.Query("SELECT \"Vevent\" FROM \"SyncEvent\" WHERE \"Stamp\" = ?", {stamp});
  if (rows.empty()) return std::nullopt;
  return TextOf(rows[0][0]);
}

void CSyncState::Agree(const AgreedItem& item, const std::string& vevent) {
  // Deleting by stamp or by href first keeps both unique: an event that moved to another resource,
  // or a resource now claimed by another stamp, leaves no older row to break the insert's
  // constraints.
  connection_.Execute("DELETE FROM \"SyncEvent\" WHERE \"Stamp\" = ? OR \"Href\" = ?", {item.stamp, item.href});
  connection_.Execute(
      "INSERT INTO \"SyncEvent\" (\"Stamp\", \"Href\", \"ETag\", \"Digest\", \"Vevent\") VALUES (?, ?, ?, ?, ?)",
      {item.stamp, item.href, item.etag, item.digest, vevent});
}

void CSyncState::Forget(const std::string& stamp) {
  connection_.Execute("DELETE FROM \"SyncEvent\" WHERE \"Stamp\" = ?", {stamp});
}

void CSyncState::Restamp(const std::string& from, const std::string& to) {
  connection_.Execute("UPDATE \"SyncEvent\" SET \"Stamp\" = ? WHERE \"Stamp\" = ?", {to, from});
}

std::string CSyncState::Collection() {
  const auto rows = connection_.Query("SELECT \"Url\" FROM \"SyncCollection\"");
  return rows.empty() ? std::string() : TextOf(rows[0][0]);
}

std::string CSyncState::SyncToken() {
  const auto rows = connection_.Query("SELECT \"Token\" FROM \"SyncCollection\"");
  return rows.empty() ? std::string() : TextOf(rows[0][0]);
}

void CSyncState::SetCollection(const std::string& url, const std::string& token) {
  // A different URL drops every agreed event, since those rows describe another collection's
  // resources; the same URL keeps them and only replaces the token. Deleting before inserting
  // leaves at most one collection row.
  if (Collection() != url) connection_.Execute("DELETE FROM \"SyncEvent\"");
  connection_.Execute("DELETE FROM \"SyncCollection\"");
  connection_.Execute("INSERT INTO \"SyncCollection\" (\"Url\", \"Token\") VALUES (?, ?)", {url, token});
}
