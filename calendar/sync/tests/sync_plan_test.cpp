// Every rule of the sync for one event, from what each side holds now and
// what both held after the last sync.
#include <gtest/gtest.h>

#include <optional>

#include "calendar/sync/sync_plan.h"

namespace {

using Kind = SyncAction::Kind;

struct PlanCase {
  std::string name;
  std::optional<std::string> here;   // the local digest, none when absent
  std::optional<std::string> there;  // the server's etag, none when absent
  bool agreed;                       // on digest "d1" and etag "e1"
  std::vector<SyncAction> actions;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

const PlanCase kCases[] = {
    {"Unchanged", "d1", "e1", true, {}},
    {"NewHere", "d1", std::nullopt, false, {{Kind::CreateOnServer, "s", "", ""}}},
    {"NewThere", std::nullopt, "e1", false, {{Kind::CreateHere, "", "h", "e1"}}},
    {"ChangedHere", "d2", "e1", true, {{Kind::UpdateOnServer, "s", "h", "e1"}}},
    {"ChangedThere", "d1", "e2", true, {{Kind::UpdateHere, "s", "h", "e2"}}},
    {"ChangedOnBoth", "d2", "e2", true, {{Kind::Conflict, "s", "h", "e2"}}},
    {"DeletedHere", std::nullopt, "e1", true, {{Kind::DeleteOnServer, "s", "h", "e1"}}},
    {"DeletedThere", "d1", std::nullopt, true, {{Kind::DeleteHere, "s", "h", ""}}},
    {"DeletedHereChangedThere", std::nullopt, "e2", true, {{Kind::CreateHere, "", "h", "e2"}}},
    {"DeletedThereChangedHere", "d2", std::nullopt, true, {{Kind::RecreateOnServer, "s", "h", ""}}},
    {"DeletedOnBoth", std::nullopt, std::nullopt, true, {{Kind::Forget, "s", "h", ""}}},
    // A new event on each side: neither is known to be the other, so each
    // is copied over and nothing is lost.
    {"NewOnBoth", "d1", "e1", false, {{Kind::CreateOnServer, "s", "", ""}, {Kind::CreateHere, "", "h", "e1"}}},
};

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, OneActionFollowsTheRule) {
  const PlanCase& c = GetParam();
  std::vector<LocalItem> local;
  if (c.here) local.push_back({"s", *c.here, "new"});
  std::vector<ServerItem> server;
  if (c.there) server.push_back({"h", *c.there});
  std::vector<AgreedItem> agreed;
  if (c.agreed) agreed.push_back({"s", "h", "e1", "d1"});
  EXPECT_EQ(PlanSync(local, server, agreed), c.actions);
}

INSTANTIATE_TEST_SUITE_P(Rules, PlanTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlanCase>& param) { return param.param.name; });

// A sync that ended after the server took a new event and before the
// state said so: the next one finds the event where it would put it.
TEST(PlanSyncTest, ANewEventAlreadyOnTheServerIsAdoptedNotCopied) {
  EXPECT_EQ(PlanSync({{"s", "d", "/s.ics"}}, {{"/s.ics", "e"}}, {}),
            (std::vector<SyncAction>{{Kind::Adopt, "s", "/s.ics", "e"}}));
}

// Many events at once: each is decided on its own, in a stable order.
TEST(PlanSyncTest, EachEventIsDecidedOnItsOwn) {
  const std::vector<LocalItem> local = {{"b", "d", "/b.ics"}, {"a", "d2", "/a.ics"}, {"c", "d", "/c.ics"}};
  const std::vector<ServerItem> server = {{"/a.ics", "e"}, {"/z.ics", "e"}, {"/b.ics", "e2"}};
  const std::vector<AgreedItem> agreed = {{"a", "/a.ics", "e", "d"}, {"b", "/b.ics", "e", "d"},
                                          {"x", "/x.ics", "e", "d"}};
  const std::vector<SyncAction> expected = {
      {Kind::UpdateOnServer, "a", "/a.ics", "e"}, {Kind::UpdateHere, "b", "/b.ics", "e2"},
      {Kind::CreateOnServer, "c", "", ""},        {Kind::Forget, "x", "/x.ics", ""},
      {Kind::CreateHere, "", "/z.ics", "e"},
  };
  EXPECT_EQ(PlanSync(local, server, agreed), expected);
}

}  // namespace
