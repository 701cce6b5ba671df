/*
 * Indexes the three inputs by stamp and by href, then walks three loops: each local event against
 * its agreed state and the server's resource, each agreed event gone here, and each server
 * resource nothing else accounts for. A change here is a differing digest, a change there a
 * differing ETag. The adopted set carries hrefs from the first loop to the last, so that an
 * adopted resource does not also become a CreateHere.
 */
#include "calendar/sync/sync_plan.h"

#include <map>
#include <set>

std::vector<SyncAction> PlanSync(const std::vector<LocalItem>& local, const std::vector<ServerItem>& server,
                                 const std::vector<AgreedItem>& agreed) {
  using Kind = SyncAction::Kind;
  // With duplicate stamps or hrefs, the later item takes the map slot.
  std::map<std::string, const LocalItem*> localByStamp;
  for (const LocalItem& item : local) localByStamp[item.stamp] = &item;
  std::map<std::string, const ServerItem*> serverByHref;
  for (const ServerItem& item : server) serverByHref[item.href] = &item;
  std::map<std::string, const AgreedItem*> agreedByStamp;
  std::map<std::string, const AgreedItem*> agreedByHref;
  for (const AgreedItem& item : agreed) {
    agreedByStamp[item.stamp] = &item;
    agreedByHref[item.href] = &item;
  }

  std::vector<SyncAction> actions;
  std::set<std::string> adopted;
  for (const auto& [stamp, here] : localByStamp) {
    const auto known = agreedByStamp.find(stamp);
    if (known == agreedByStamp.end()) {
      const auto there = serverByHref.find(here->href);
      // A new local event whose href is already on the server, and held by no agreed item, is
      // adopted rather than created again; if another agreed item holds that href, a new resource
      // is created instead.
      if (there != serverByHref.end() && agreedByHref.count(here->href) == 0) {
        actions.push_back({Kind::Adopt, stamp, here->href, there->second->etag});
        adopted.insert(here->href);
      } else {
        actions.push_back({Kind::CreateOnServer, stamp, {}, {}});
      }
      continue;
    }
    const AgreedItem& base = *known->second;
    const bool changedHere = here->digest != base.digest;
    const auto there = serverByHref.find(base.href);
    if (there == serverByHref.end()) {
      actions.push_back({changedHere ? Kind::RecreateOnServer : Kind::DeleteHere, stamp, base.href, {}});
      continue;
    }
    // Example: agreed etag "a", server etag "b", digest as agreed gives UpdateHere; when neither
    // side differs, no action is added.
    const bool changedThere = there->second->etag != base.etag;
    if (changedHere && changedThere) {
      actions.push_back({Kind::Conflict, stamp, base.href, there->second->etag});
    } else if (changedHere) {
      actions.push_back({Kind::UpdateOnServer, stamp, base.href, base.etag});
    } else if (changedThere) {
      actions.push_back({Kind::UpdateHere, stamp, base.href, there->second->etag});
    }
  }
  // Agreed events gone here.
  for (const auto& [stamp, known] : agreedByStamp) {
    const AgreedItem& base = *known;
    if (localByStamp.count(stamp) > 0) continue;
    const auto there = serverByHref.find(base.href);
    if (there == serverByHref.end()) {
      actions.push_back({Kind::Forget, base.stamp, base.href, {}});
    } else if (there->second->etag != base.etag) {
      // Changed on the server after a local deletion: the server's version is brought back here
      // with no stamp.
      actions.push_back({Kind::CreateHere, {}, base.href, there->second->etag});
    } else {
      actions.push_back({Kind::DeleteOnServer, base.stamp, base.href, base.etag});
    }
  }
  for (const auto& [href, there] : serverByHref) {
    if (agreedByHref.count(href) == 0 && adopted.count(href) == 0) {
      actions.push_back({Kind::CreateHere, {}, href, there->etag});
    }
  }
  return actions;
}
