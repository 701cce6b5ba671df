// What one sync must do, decided from three sets: the calendar's events,
// the server's resources, and the state both sides agreed on after the
// last sync. Needs neither the database nor the network.
#pragma once

#include <string>
#include <vector>

// An event of the calendar, by its creation timestamp, a digest of
// everything of it that the server would see, and the resource it is
// created as.
struct LocalItem {
  std::string stamp;
  std::string digest;
  std::string href;
};

// A resource of the server's collection.
struct ServerItem {
  std::string href;
  std::string etag;
};

// What both sides held of one event after the last sync.
struct AgreedItem {
  std::string stamp;
  std::string href;
  std::string etag;
  std::string digest;
};

struct SyncAction {
  enum class Kind {
    CreateOnServer,   // a new local event; stamp
    UpdateOnServer,   // changed here only; stamp, href, the agreed etag
    DeleteOnServer,   // deleted here, unchanged there; href, the agreed etag
    CreateHere,       // a new resource, or one changed there and deleted here; href
    UpdateHere,       // changed there only; stamp, href
    DeleteHere,       // deleted there, unchanged here; stamp
    Conflict,         // changed on both sides: the server's is kept in place,
                      // the local one beside it as a copy; stamp, href
    RecreateOnServer, // changed here, deleted there: the local one is kept; stamp
    Forget,           // gone on both sides; stamp, href
    Adopt,            // a new local event already on the server, as a sync
                      // that ended early left it: compare the two; stamp,
                      // href, etag
  };
  Kind kind;
  std::string stamp;
  std::string href;
  std::string etag;

  bool operator==(const SyncAction&) const = default;
};

// The actions, local events first in stamp order, then the server's new
// resources in href order. Each item appears in at most one action.
std::vector<SyncAction> PlanSync(const std::vector<LocalItem>& local, const std::vector<ServerItem>& server,
                                 const std::vector<AgreedItem>& agreed);
