// What the calendar and the server last agreed on, kept beside the events
// in the calendar's own database: per event its resource, ETag, the digest
// of the local event and the server's VEVENT with the local changes
// written into it; and the collection with its sync token. Tables of their
// own, made when first needed, so that the event table keeps its shape.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/sync/sync_plan.h"

namespace platform::odbc {
class Connection;
}

class CSyncState final {
 public:
  // The connection's transactions are the caller's: writes of one action
  // commit with the events they concern. Throws DatabaseError.
  explicit CSyncState(platform::odbc::Connection& connection);

  // Makes the tables where they are missing.
  void Prepare();
  // False before any sync has prepared the tables.
  bool Prepared();

  std::vector<AgreedItem> Agreed();
  std::optional<std::string> AgreedVevent(const std::string& stamp);
  // Replaces what was agreed for the event's stamp or its resource.
  void Agree(const AgreedItem& item, const std::string& vevent);
  void Forget(const std::string& stamp);
  // A save gives an edited event a new stamp: it is still the same event.
  void Restamp(const std::string& from, const std::string& to);

  // The collection synced with; empty before the first sync.
  std::string Collection();
  std::string SyncToken();
  // A different collection forgets every agreed event.
  void SetCollection(const std::string& url, const std::string& token);

 private:
  platform::odbc::Connection& connection_;
};
