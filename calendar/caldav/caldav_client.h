// A CalDAV client for one account: finds the user's calendars, lists and
// fetches a calendar's events, reports what changed since a sync token, and
// writes and deletes events only where the server still holds the version the
// caller last saw. Synchronous, for the calendar's one thread: each call
// returns when the server has answered (see DavTransport), and a call made
// from the calendar's events while another waits is refused with
// std::logic_error. Failures are CaldavError; a write meeting a changed
// resource is a result, not an error.
//
// Resources and collections are named by their href as the server gives it:
// a percent-encoded absolute path, or a whole URL where the server named
// another host. Hrefs are resolved against the account's address.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace caldav {

struct Account {
  std::string url;  // the server's address; any user information in it is dropped
  std::string user;
  std::string password;
  bool plainHttpConfirmed = false;  // the user agreed to plain HTTP to a host that is not loopback
};

struct CalendarCollection {
  std::string href;
  std::string displayName;
  std::string ctag;             // empty where the server keeps none
  std::string syncToken;        // empty where the server keeps none
  bool syncCollection = false;  // the server offers the sync-collection report here
  bool events = true;           // the collection may hold events (not only tasks)
};

struct Discovery {
  std::string principal;
  std::vector<std::string> homes;
  std::vector<CalendarCollection> calendars;
};

struct ResourceTag {
  std::string href;
  std::string etag;
  bool operator==(const ResourceTag&) const = default;
};

struct CalendarResource {
  std::string href;
  std::string etag;
  std::string data;  // the iCalendar text
};

struct SyncChanges {
  std::vector<ResourceTag> changed;  // new or changed since the token
  std::vector<std::string> removed;
  std::string token;       // to give next time
  bool truncated = false;  // more changes wait: ask again with the new token
};

enum class WriteStatus {
  Done,
  PreconditionFailed,  // the resource is not (or no longer) what the caller said
  Gone,                // a deletion found nothing to delete
};

struct WriteResult {
  WriteStatus status = WriteStatus::Done;
  std::string etag;  // the new ETag of a write, where the server gave one
};

class Client final {
 public:
  explicit Client(Account account, std::chrono::milliseconds timeout = std::chrono::seconds(30));
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // The user's principal, calendar homes and calendars, from the account's
  // address: its own path first where it has one, then /.well-known/caldav.
  Discovery Discover();
  // The calendar's resources with their ETags (PROPFIND, depth 1).
  std::vector<ResourceTag> List(const std::string& collection);
  // What changed since token (RFC 6578); an empty token asks for everything.
  SyncChanges SyncCollection(const std::string& collection, const std::string& token);
  // The resources named that the server still holds (calendar-multiget).
  std::vector<CalendarResource> Multiget(const std::string& collection, const std::vector<std::string>& hrefs);
  // The resource, or nothing when the server holds none there.
  std::optional<CalendarResource> Get(const std::string& href);
  // Creates the resource; PreconditionFailed where one is there already.
  WriteResult Create(const std::string& href, const std::string& data);
  // Replaces the resource; PreconditionFailed where its ETag is no longer etag.
  WriteResult Update(const std::string& href, const std::string& data, const std::string& etag);
  // PreconditionFailed where the ETag is no longer etag; Gone where nothing is there.
  WriteResult Delete(const std::string& href, const std::string& etag);

  // Ends the request under way and refuses every later one; for a Cancel
  // button that runs while a call waits.
  void Cancel();
  // The HTTP requests sent so far, for what a sync costs.
  int RequestsSent() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The href for a new event in collection, named after its UID: the UID itself
// where it is a short run of letters, digits, '-', '_' and '.', else a digest
// of it. The name is one plain path segment whatever the UID holds (servers
// differ in how they decode an escaped '/'), and one UID always gives the
// same name, so that a creation repeated after an interruption meets the
// first one instead of making a copy.
std::string ResourceHref(const std::string& collection, const std::string& uid);

}  // namespace caldav
