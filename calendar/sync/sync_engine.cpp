#include "calendar/sync/sync_engine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "calendar/caldav/caldav_error.h"
#include "calendar/ical/ical_export.h"
#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/timestamp.h"
#include "calendar/sync/local_change.h"
#include "calendar/sync/sync_plan.h"
#include "calendar/sync/sync_resource.h"
#include "calendar/sync/sync_state.h"
#include "calendar/sync/vevent_merge.h"
#include "platform/odbc/database_error.h"

using caldav::CalendarResource;
using caldav::WriteStatus;
using Outcome = SyncReportLine::Outcome;

namespace {

constexpr const char* kConflictNote = " (conflict, kept from this calendar)";
constexpr std::size_t kMultigetBatch = 100;
constexpr int kYear = 365;
// The agreed rows of the further events of a read-only resource carry its
// href with this mark and their number: no resource of the server has such
// a name.
constexpr char kPartMark = '#';

}  // namespace

class CSyncEngine::Pass final {
 public:
  explicit Pass(CSyncEngine& engine)
      : engine_(engine),
        collection_(engine.collection_.href),
        state_(engine.set_.GetConnection()),
        now_(IcalNow()) {
  }

  CSyncReport Run() {
    state_.Prepare();
    if (state_.Collection() != collection_) {
      CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
      state_.SetCollection(collection_, "");
      transaction.Commit();
    }
    ReadAgreed();
    const std::vector<ServerItem> server = ReadServer();
    ReadLocal();
    std::vector<SyncAction> actions = PlanSync(LocalItems(), server, agreedMain_);
    Fetch(actions);
    actions = Paired(std::move(actions));
    for (const SyncAction& action : actions) Carry(action);
    std::set<std::string> acted;
    for (const SyncAction& action : actions) acted.insert(action.stamp);
    for (const auto& [stamp, agreed] : agreed_) {
      if (acted.count(stamp) == 0 && local_.count(stamp) > 0 && !ReadOnly(agreed.href)) Extend(agreed);
    }
    for (const std::string& stamp : copies_) CreateOnServer(stamp);
    if (engine_.collection_.syncCollection && (complete_ || writing_)) {
      const std::string token = writing_ ? TokenAfterOwnWrites() : token_;
      CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
      state_.SetCollection(collection_, token);
      transaction.Commit();
    }
    return std::move(report_);
  }

 private:
  using Kind = SyncAction::Kind;

  void ReadAgreed() {
    for (AgreedItem& item : state_.Agreed()) {
      const std::size_t mark = item.href.find(kPartMark);
      if (mark == std::string::npos) {
        agreed_[item.stamp] = item;
        agreedMain_.push_back(std::move(item));
      } else {
        partsOf_[item.href.substr(0, mark)].push_back(item);
        partStamps_.insert(item.stamp);
      }
    }
  }

  std::vector<ServerItem> ReadServer() {
    std::map<std::string, std::string> etags;
    if (!engine_.collection_.syncCollection) {
      for (const caldav::ResourceTag& tag : engine_.client_.List(collection_)) etags[tag.href] = tag.etag;
    } else {
      std::string token = state_.SyncToken();
      if (!token.empty()) {
        for (const AgreedItem& item : agreedMain_) etags[item.href] = item.etag;
      }
      for (;;) {
        caldav::SyncChanges changes;
        try {
          changes = engine_.client_.SyncCollection(collection_, token);
        } catch (const caldav::CaldavError& error) {
          if (error.Kind() != caldav::ErrorKind::SyncTokenInvalid || token.empty()) throw;
          token.clear();
          etags.clear();
          continue;
        }
        for (const std::string& href : changes.removed) etags.erase(href);
        for (const caldav::ResourceTag& tag : changes.changed) etags[tag.href] = tag.etag;
        token = changes.token;
        if (!changes.truncated || token.empty()) break;
      }
      token_ = token;
    }
    std::vector<ServerItem> server;
    for (auto& [href, etag] : etags) server.push_back({href, etag});
    return server;
  }

  void ReadLocal() {
    CCalendarSet cursor(engine_.set_);
    cursor.ExportAll();
    CEventGatherer gatherer;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
      if (std::optional<GatheredEvent> done = gatherer.Add(cursor)) local_.emplace(done->stamp, done->event);
    }
    if (std::optional<GatheredEvent> done = gatherer.Finish()) local_.emplace(done->stamp, done->event);
    cursor.Close();
  }

  bool ReadOnly(const std::string& href) const { return partsOf_.count(href) > 0; }

  // Whether the event differs from what was agreed; a digest that differs
  // only by reminders that have come is no change.
  bool Changed(const ExportedEvent& event, const AgreedItem& agreed) {
    if (Digest(event, event.reminderList) == agreed.digest) return false;
    const PlannedResource planned = PlanResource(state_.AgreedVevent(agreed.stamp).value_or(""));
    const IcalEventPlan* plan = planned.Single();
    return plan == nullptr || AgreedDigest(event, *plan) != agreed.digest;
  }

  std::vector<LocalItem> LocalItems() {
    std::vector<LocalItem> items;
    for (const auto& [stamp, event] : local_) {
      if (partStamps_.count(stamp) > 0) continue;
      const auto agreed = agreed_.find(stamp);
      std::string digest;
      if (agreed == agreed_.end()) {
        // Holiday sets and subscriptions have homes of their own.
        if (!event.holidaysFile.empty()) continue;
        digest = Digest(event, event.reminderList);
      } else if (ReadOnly(agreed->second.href) || !Changed(event, agreed->second)) {
        digest = agreed->second.digest;
      } else {
        digest = Digest(event, event.reminderList);
      }
      items.push_back({stamp, digest, caldav::ResourceHref(collection_, event.uid)});
    }
    // A read-only resource stays as the server has it, whatever became of
    // its events here.
    for (const auto& [stamp, agreed] : agreed_) {
      if (local_.count(stamp) == 0 && ReadOnly(agreed.href)) items.push_back({stamp, agreed.digest, {}});
    }
    return items;
  }

  void Fetch(const std::vector<SyncAction>& actions) {
    std::vector<std::string> hrefs;
    for (const SyncAction& action : actions) {
      if (action.kind == Kind::CreateHere || action.kind == Kind::UpdateHere || action.kind == Kind::Conflict ||
          action.kind == Kind::Adopt) {
        hrefs.push_back(action.href);
      }
    }
    for (std::size_t at = 0; at < hrefs.size(); at += kMultigetBatch) {
      const std::vector<std::string> batch(hrefs.begin() + static_cast<std::ptrdiff_t>(at),
                                           hrefs.begin() + static_cast<std::ptrdiff_t>(
                                                               std::min(hrefs.size(), at + kMultigetBatch)));
      for (CalendarResource& resource : engine_.client_.Multiget(collection_, batch)) {
        fetched_[resource.href] = std::move(resource);
      }
    }
  }

  // A new event here that is the same as a new resource there, as when
  // both sides had it before their first sync: the two are agreed instead
  // of each being copied to the other side.
  std::vector<SyncAction> Paired(std::vector<SyncAction> actions) {
    std::map<std::string, const CalendarResource*> newThere;  // by the digest of what the import stores
    for (const SyncAction& action : actions) {
      if (action.kind != Kind::CreateHere || !action.stamp.empty()) continue;
      const auto found = fetched_.find(action.href);
      if (found == fetched_.end()) continue;
      const PlannedResource planned = PlanResource(found->second.data);
      if (const IcalEventPlan* plan = planned.Single()) {
        newThere.emplace(AgreedDigest(StoredForm(*plan), *plan), &found->second);
      }
    }
    if (newThere.empty()) return actions;
    std::set<std::string> paired;
    for (const SyncAction& action : actions) {
      if (action.kind != Kind::CreateOnServer) continue;
      const ExportedEvent& event = local_.at(action.stamp);
      const auto match = newThere.find(Digest(event, event.reminderList));
      if (match == newThere.end() || paired.count(match->second->href) > 0) continue;
      Agree({action.stamp, match->second->href, match->second->etag, match->first}, match->second->data);
      paired.insert(action.stamp);
      paired.insert(match->second->href);
    }
    std::erase_if(actions, [&](const SyncAction& action) {
      return (action.kind == Kind::CreateOnServer && paired.count(action.stamp) > 0) ||
             (action.kind == Kind::CreateHere && action.stamp.empty() && paired.count(action.href) > 0);
    });
    return actions;
  }

  void Carry(const SyncAction& action) {
    switch (action.kind) {
      case Kind::CreateOnServer:
        CreateOnServer(action.stamp);
        break;
      case Kind::UpdateOnServer:
        UpdateOnServer(action.stamp, action.href, action.etag, state_.AgreedVevent(action.stamp).value_or(""));
        break;
      case Kind::DeleteOnServer:
        DeleteOnServer(action);
        break;
      case Kind::CreateHere:
        if (const CalendarResource* resource = Fetched(action.href)) {
          if (StoreHere(*resource, action.stamp)) ++report_.createdHere;
        }
        break;
      case Kind::UpdateHere:
        if (const CalendarResource* resource = Fetched(action.href)) {
          if (StoreHere(*resource, action.stamp)) ++report_.updatedHere;
        }
        break;
      case Kind::DeleteHere:
        DeleteHere(action.stamp, action.href);
        break;
      case Kind::Conflict:
        if (const CalendarResource* resource = Fetched(action.href)) Conflict(action.stamp, *resource);
        break;
      case Kind::RecreateOnServer:
        state_.Forget(action.stamp);
        CreateOnServer(action.stamp);
        break;
      case Kind::Forget:
        ForgetResource(action.stamp, action.href);
        break;
      case Kind::Adopt:
        if (const CalendarResource* resource = Fetched(action.href)) Adopt(action.stamp, *resource);
        break;
    }
  }

  // The resource as the multiget gave it; none when it went since the
  // listing: the next sync sees it gone.
  const CalendarResource* Fetched(const std::string& href) {
    const auto found = fetched_.find(href);
    if (found != fetched_.end()) return &found->second;
    complete_ = false;
    return nullptr;
  }

  // A write's ETag, asked for where the server gave none.
  std::string EtagAfter(const caldav::WriteResult& result, const std::string& href) {
    std::string etag = result.etag;
    if (etag.empty()) {
      const std::optional<CalendarResource> resource = engine_.client_.Get(href);
      if (resource) etag = resource->etag;
    }
    written_[href] = etag;
    return etag;
  }

  // A server may answer what changed since a token by comparing the
  // collection then and now: a resource this sync made that another client
  // then deletes is nothing to it. So the token kept must be one from after
  // this sync's own writes; until the sync ends, none is kept.
  void Writing() {
    if (writing_ || !engine_.collection_.syncCollection) return;
    writing_ = true;
    CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
    state_.SetCollection(collection_, "");
    transaction.Commit();
  }

  // The token after this sync's writes where what changed since its first
  // token is exactly those writes; otherwise none, and the next sync reads
  // the whole collection.
  std::string TokenAfterOwnWrites() {
    if (!complete_ || token_.empty()) return {};
    caldav::SyncChanges changes;
    try {
      changes = engine_.client_.SyncCollection(collection_, token_);
    } catch (const caldav::CaldavError& error) {
      if (error.Kind() != caldav::ErrorKind::SyncTokenInvalid) throw;
      return {};
    }
    std::map<std::string, std::string> changed;
    for (const caldav::ResourceTag& tag : changes.changed) changed[tag.href] = tag.etag;
    const std::set<std::string> removed(changes.removed.begin(), changes.removed.end());
    const bool onlyOwn = !changes.truncated && changed == written_ && removed == deleted_;
    return onlyOwn ? changes.token : std::string();
  }

  void Agree(const AgreedItem& item, const std::string& data) {
    CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
    state_.Agree(item, data);
    transaction.Commit();
  }

  // What was agreed for a resource the server holds as data: the digest of
  // the local event against it.
  void AgreeWritten(const std::string& stamp, const std::string& href, const std::string& etag,
                    const ExportedEvent& event, const std::string& data) {
    const PlannedResource planned = PlanResource(data);
    const IcalEventPlan* plan = planned.Single();
    Agree({stamp, href, etag, plan ? AgreedDigest(event, *plan) : Digest(event, event.reminderList)}, data);
  }

  void Refused(const ExportedEvent& event, const std::string& reason) {
    report_.lines.push_back({Outcome::Refused, event.subject, FirstDate(event), reason});
    complete_ = false;
  }

  void CreateOnServer(const std::string& stamp) {
    const ExportedEvent& event = local_.at(stamp);
    if (event.dates.empty()) return;
    const std::string href = caldav::ResourceHref(collection_, event.uid);
    IcalComponent calendar(NewVcalendar());
    icalcomponent_add_component(calendar.get(), VeventOf(event, now_));
    const std::string data = IcalText(calendar.get());
    Writing();
    const caldav::WriteResult result = engine_.client_.Create(href, data);
    if (result.status == WriteStatus::PreconditionFailed) {
      // Made by a sync that ended before it could agree on it.
      if (const std::optional<CalendarResource> there = engine_.client_.Get(href)) Adopt(stamp, *there);
      return;
    }
    AgreeWritten(stamp, href, EtagAfter(result, href), event, data);
    ++report_.createdThere;
  }

  void UpdateOnServer(const std::string& stamp, const std::string& href, const std::string& etag,
                      const std::string& agreedData) {
    const ExportedEvent& event = local_.at(stamp);
    std::string refusal;
    const IcalComponent agreed = ParseIcalFile(agreedData, refusal);
    const IcalComponent merged = agreed ? MergedResource(agreed.get(), event, now_) : nullptr;
    if (!merged) {
      Refused(event, "the server's version has no event to write the change into");
      return;
    }
    const std::string data = IcalText(merged.get());
    Writing();
    const caldav::WriteResult result = engine_.client_.Update(href, data, etag);
    if (result.status != WriteStatus::Done) {
      Refused(event, "changed on the server meanwhile; the next sync compares the two");
      return;
    }
    AgreeWritten(stamp, href, EtagAfter(result, href), event, data);
    ++report_.updatedThere;
  }

  void DeleteOnServer(const SyncAction& action) {
    Writing();
    const caldav::WriteResult result = engine_.client_.Delete(action.href, action.etag);
    if (result.status == WriteStatus::PreconditionFailed) {
      report_.lines.push_back({Outcome::Refused, "", "-", "changed on the server meanwhile: " + action.href});
      complete_ = false;
      return;
    }
    deleted_.insert(action.href);
    ForgetResource(action.stamp, action.href);
    ++report_.deletedThere;
  }

  // A resource the calendar holds already under stamp: the same on both
  // sides is agreed, else the local event is written into it.
  void Adopt(const std::string& stamp, const CalendarResource& resource) {
    const ExportedEvent& event = local_.at(stamp);
    const PlannedResource planned = PlanResource(resource.data, FirstOf(event));
    const IcalEventPlan* plan = planned.Single();
    if (plan != nullptr) {
      const std::string digest = AgreedDigest(event, *plan);
      if (digest == AgreedDigest(StoredForm(*plan), *plan)) {
        Agree({stamp, resource.href, resource.etag, digest}, resource.data);
        return;
      }
    }
    UpdateOnServer(stamp, resource.href, resource.etag, resource.data);
  }

  // The windows stay live while the sync waits for the server, so the user
  // may have saved or deleted the event since it was read: it is then left
  // for the next sync to compare, never overwritten.
  bool ChangedMeanwhile(CLocalChange& transaction, const std::string& stamp) {
    if (stamp.empty()) return false;
    const std::optional<ExportedEvent> now = transaction.Read(stamp);
    const auto read = local_.find(stamp);
    const bool changed = read == local_.end() ? now.has_value()
                                              : !now || Digest(*now, now->reminderList) !=
                                                            Digest(read->second, read->second.reminderList);
    if (changed) complete_ = false;
    return changed;
  }

  // Deletes the local events of a resource in the transaction; an event of
  // a read-only resource changed here is kept as a copy.
  void DeleteEvents(CLocalChange& transaction, const std::string& stamp, const std::string& href) {
    const auto parts = partsOf_.find(href);
    if (!stamp.empty()) {
      const auto known = agreed_.find(stamp);
      const auto event = local_.find(stamp);
      if (parts != partsOf_.end() && known != agreed_.end() && event != local_.end() &&
          Changed(event->second, known->second)) {
        KeepCopy(transaction, stamp, event->second);
      }
      transaction.Delete(stamp);
    }
    if (parts == partsOf_.end()) return;
    for (const AgreedItem& part : parts->second) {
      const std::optional<ExportedEvent> event = transaction.Read(part.stamp);
      if (event && Digest(*event, event->reminderList) != part.digest) KeepCopy(transaction, part.stamp, *event);
      transaction.Delete(part.stamp);
      state_.Forget(part.stamp);
    }
  }

  // The local version of a conflict beside the server's, as a new event.
  void KeepCopy(CLocalChange& transaction, const std::string& stamp, const ExportedEvent& event) {
    constexpr int kMostCopies = 100;
    transaction.Delete(stamp);
    ExportedEvent copy = event;
    std::optional<std::vector<std::string>> stamps;
    // An earlier conflict of the same event may have left a copy of that name.
    for (int n = 1; !stamps; ++n) {
      if (n > kMostCopies) {
        throw platform::odbc::DatabaseError("23000", 0, "sync", "no name is left for a copy of " + event.subject);
      }
      copy.subject = event.subject + (n == 1 ? std::string(kConflictNote)
                                             : " (conflict " + std::to_string(n) + ", kept from this calendar)");
      stamps = transaction.Write(PlanOf(copy));
    }
    copy.uid = UidOfStamp(stamps->front());
    local_[stamps->front()] = copy;
    copies_.push_back(stamps->front());
    ++report_.conflicts;
    report_.lines.push_back({Outcome::Conflict, event.subject, FirstDate(event),
                             "changed on both sides: the server's version is kept, this calendar's as \"" +
                                 copy.subject + "\""});
  }

  // Stores the resource here in place of the events of stamp, agreed with
  // it in the same transaction. False when it could not be stored.
  bool StoreHere(const CalendarResource& resource, const std::string& stamp,
                 const std::optional<ExportedEvent>& conflicting = std::nullopt) {
    const auto known = local_.find(stamp);
    const PlannedResource planned =
        PlanResource(resource.data, known != local_.end() ? FirstOf(known->second) : std::nullopt);
    CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
    if (ChangedMeanwhile(transaction, stamp)) return false;
    if (conflicting) KeepCopy(transaction, stamp, *conflicting);
    DeleteEvents(transaction, stamp, resource.href);
    if (!stamp.empty()) state_.Forget(stamp);
    std::vector<std::pair<std::string, const IcalEventPlan*>> stored;
    for (const IcalEventPlan& plan : planned.plans) {
      if (plan.events.empty()) continue;
      const std::optional<std::vector<std::string>> stamps = transaction.Write(plan);
      if (!stamps) {
        report_.lines.push_back({Outcome::LeftOut, plan.subject, plan.firstDate, "already in the calendar"});
        ++report_.leftOut;
        complete_ = false;
        return false;
      }
      for (const std::string& written : *stamps) stored.emplace_back(written, &plan);
    }
    if (stored.empty()) {
      const IcalEventPlan* plan = planned.plans.empty() ? nullptr : &planned.plans.front();
      report_.lines.push_back({Outcome::LeftOut, plan ? plan->subject : resource.href, plan ? plan->firstDate : "-",
                               plan && !plan->changes.empty() ? plan->changes.front() : "no event to store"});
      ++report_.leftOut;
      transaction.Commit();
      return false;
    }
    for (std::size_t k = 0; k < stored.size(); ++k) {
      const auto& [written, plan] = stored[k];
      const std::optional<ExportedEvent> event = transaction.Read(written);
      if (!event) continue;
      if (k == 0) {
        state_.Agree({written, resource.href, resource.etag, AgreedDigest(*event, *plan)}, resource.data);
      } else {
        state_.Agree({written, resource.href + kPartMark + std::to_string(k), resource.etag,
                      Digest(*event, event->reminderList)}, "");
      }
    }
    if (stored.size() > 1) {
      report_.lines.push_back({Outcome::ReadOnly, stored[0].second->subject, stored[0].second->firstDate,
                               "kept as " + std::to_string(stored.size()) +
                                   " events, not written back: the calendar cannot hold it as one"});
    }
    transaction.Commit();
    return true;
  }

  void DeleteHere(const std::string& stamp, const std::string& href) {
    CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
    if (ChangedMeanwhile(transaction, stamp)) return;
    DeleteEvents(transaction, stamp, href);
    state_.Forget(stamp);
    transaction.Commit();
    ++report_.deletedHere;
  }

  void ForgetResource(const std::string& stamp, const std::string& href) {
    CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
    state_.Forget(stamp);
    const auto parts = partsOf_.find(href);
    if (parts != partsOf_.end()) {
      for (const AgreedItem& part : parts->second) state_.Forget(part.stamp);
    }
    transaction.Commit();
  }

  // A series without an end whose last stored date comes within a year
  // moves its window on: its dates from a year ago, as many as the import
  // stores.
  void Extend(const AgreedItem& agreed) {
    const ExportedEvent& event = local_.at(agreed.stamp);
    if (event.dates.empty() || !(event.dates.back() < Today(kYear))) return;
    const std::string data = state_.AgreedVevent(agreed.stamp).value_or("");
    std::string refusal;
    const IcalComponent root = ParseIcalFile(data, refusal);
    if (!root || !IsSeriesWithoutEnd(root.get())) return;
    const CQmDate yearAgo = Today(-kYear);
    const auto from = std::find_if(event.dates.begin(), event.dates.end(),
                                   [&](const CQmDate& date) { return !(date < yearAgo); });
    const PlannedResource planned = PlanResource(data, from != event.dates.end() ? *from : event.dates.back());
    const IcalEventPlan* plan = planned.Single();
    if (plan == nullptr || !(event.dates.back() < plan->events[0].dates.back())) return;
    IcalEventPlan window = *plan;
    window.stamp = agreed.stamp;
    CLocalChange transaction(engine_.set_, engine_.settings_, stamps_);
    if (ChangedMeanwhile(transaction, agreed.stamp)) return;
    transaction.Delete(agreed.stamp);
    const std::optional<std::vector<std::string>> stamps = transaction.Write(window);
    if (!stamps) return;
    const std::optional<ExportedEvent> stored = transaction.Read(stamps->front());
    if (!stored) return;
    state_.Agree({stamps->front(), agreed.href, agreed.etag, AgreedDigest(*stored, window)}, data);
    transaction.Commit();
  }

  // Changed on both sides: where both made the same change there is nothing
  // to keep apart.
  void Conflict(const std::string& stamp, const CalendarResource& resource) {
    const ExportedEvent& event = local_.at(stamp);
    const PlannedResource planned = PlanResource(resource.data, FirstOf(event));
    if (const IcalEventPlan* plan = planned.Single()) {
      const std::string digest = AgreedDigest(event, *plan);
      if (digest == AgreedDigest(StoredForm(*plan), *plan)) {
        Agree({stamp, resource.href, resource.etag, digest}, resource.data);
        return;
      }
    }
    const ExportedEvent mine = event;
    StoreHere(resource, stamp, mine);
  }

  CSyncEngine& engine_;
  const std::string collection_;
  CSyncState state_;
  CTimestamp stamps_;
  const icaltimetype now_;
  std::map<std::string, AgreedItem> agreed_;  // by stamp, without the parts
  std::vector<AgreedItem> agreedMain_;
  std::map<std::string, std::vector<AgreedItem>> partsOf_;  // by the resource's href
  std::set<std::string> partStamps_;
  std::map<std::string, ExportedEvent> local_;
  std::map<std::string, CalendarResource> fetched_;
  std::vector<std::string> copies_;
  std::string token_;
  std::map<std::string, std::string> written_;  // the ETag of each resource this sync wrote
  std::set<std::string> deleted_;
  bool writing_ = false;
  bool complete_ = true;
  CSyncReport report_;
};

CSyncEngine::CSyncEngine(CCalendarSet& set, CLogonSet& settings, caldav::Client& client,
                         caldav::CalendarCollection collection)
    : set_(set), settings_(settings), client_(client), collection_(std::move(collection)) {}

CSyncEngine::~CSyncEngine() = default;

CSyncReport CSyncEngine::Run() { return Pass(*this).Run(); }
