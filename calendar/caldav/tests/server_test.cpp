// The client against the private CalDAV server: each test makes a calendar
// of its own through the tests' own requests, and checks what the client
// reports and writes against what those requests see.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>

#include "calendar/caldav/caldav_client.h"
#include "calendar/caldav/caldav_error.h"
#include "calendar/caldav/tests/plain_http.h"

namespace {

using caldav::WriteStatus;
using namespace std::chrono_literals;

// Builds a one-event calendar with CRLF line ends and fixed times, so events differ only in UID
// and SUMMARY; tests find the SUMMARY text in what they read back to tell versions apart.
std::string Event(const std::string& uid, const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavlo//Tests//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
         "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260301T090000Z\r\nDTEND:20260301T100000Z\r\nSUMMARY:" + summary +
         "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Gives each test a fresh calendar collection on the server, named Household, and a client for the
// server's account; TearDown deletes the collection again.
class CaldavServer : public testing::Test {
 protected:
  void SetUp() override {
    const std::optional<CaldavTestServer> server = CaldavTestServerFromEnvironment();
    // GTEST_SKIP here ends SetUp and the test body is not run, while collection_ stays empty.
    if (!server) GTEST_SKIP() << "no CalDAV test server: eval \"$(scripts/caldav-test-server start)\"";
    server_ = *server;
    // The process id and a counter shared by every test keep names apart within a run and between
    // runs side by side: process 4321 making its third collection gets home plus "test-4321-3/".
    static std::atomic<int> made{0};
    collection_ = server_.home + "test-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "/";
    const PlainReply reply = PlainRequest(server_, "MKCALENDAR", collection_,
                                          R"(<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
                                             <D:set><D:prop><D:displayname>Household</D:displayname></D:prop></D:set>
                                             </C:mkcalendar>)",
                                          "application/xml");
    // A fatal failure here keeps the test body from running and leaves client_ empty; the
    // collection is already named, so TearDown still sends its DELETE.
    ASSERT_EQ(reply.status, 201) << reply.body.toStdString();
    client_.emplace(caldav::Account{server_.url, server_.user, server_.password, false}, 30s);
  }

  void TearDown() override {
    // Deleting the whole collection removes every resource a test wrote; a test skipped before
    // naming it sends nothing.
    if (!collection_.empty()) PlainRequest(server_, "DELETE", collection_);
  }

  // A change by another client: the server's ETag afterwards.
  std::string OtherWriterPut(const std::string& href, const std::string& data) {
    // Sent with the tests' own request, not the client, so any ETag the client holds for href
    // stops matching; 201 answers a new resource, 204 a replaced one.
    const PlainReply reply = PlainRequest(server_, "PUT", href, QByteArray::fromStdString(data));
    EXPECT_TRUE(reply.status == 201 || reply.status == 204) << reply.status;
    return reply.etag.toStdString();
  }

  CaldavTestServer server_;
  std::string collection_;
  // Empty until SetUp has made the collection and emplaced it, so a test body only reaches it once
  // SetUp passed.
  std::optional<caldav::Client> client_;
};

// Discovery starts from the server's address alone and must reach the collection SetUp made among
// the calendars it finds.
TEST_F(CaldavServer, DiscoveryFromTheServersAddressFindsTheCalendar) {
  const caldav::Discovery discovery = client_->Discover();
  EXPECT_EQ(discovery.principal, "/" + server_.user + "/");
  EXPECT_EQ(discovery.homes, std::vector<std::string>{server_.home});
  const auto calendar =
      std::find_if(discovery.calendars.begin(), discovery.calendars.end(),
                   [&](const caldav::CalendarCollection& found) { return found.href == collection_; });
  ASSERT_NE(calendar, discovery.calendars.end());
  EXPECT_EQ(calendar->displayName, "Household");
  EXPECT_FALSE(calendar->ctag.empty());
  EXPECT_FALSE(calendar->syncToken.empty());
  EXPECT_TRUE(calendar->syncCollection);
  EXPECT_TRUE(calendar->events);
}

// The steps run in table order, each on the server state the previous ones left. Traced: create
// sets seen to E1; update moves stale to E1 and seen to E2; another client's write gives theirs
// E3; deletes with E2 fail, with E3 succeed, then find nothing.
TEST_F(CaldavServer, WritesHappenOnlyOverTheVersionTheWriterSaw) {
  const std::string href = caldav::ResourceHref(collection_, "event-1");
  std::string seen;    // the ETag this client last wrote or read
  std::string stale;   // an ETag the server has moved past
  std::string theirs;  // the ETag of another client's write
  const auto remember = [&](const caldav::WriteResult& result) {
    // std::exchange shifts the tags: stale gets the old seen and seen the new ETag, only after a
    // Done write that returned one.
    if (result.status == WriteStatus::Done && !result.etag.empty()) stale = std::exchange(seen, result.etag);
    return result.status;
  };
  struct Step {
    const char* what;
    std::function<WriteStatus()> write;
    WriteStatus expected;
  };
  const std::vector<Step> steps{
      {"create", [&] { return remember(client_->Create(href, Event("event-1", "First"))); }, WriteStatus::Done},
      {"create over it", [&] { return client_->Create(href, Event("event-1", "Again")).status; },
       WriteStatus::PreconditionFailed},
      {"update", [&] { return remember(client_->Update(href, Event("event-1", "Second"), seen)); }, WriteStatus::Done},
      {"update over an older version", [&] { return client_->Update(href, Event("event-1", "Old"), stale).status; },
       WriteStatus::PreconditionFailed},
      {"update over another client's change",
       [&] {
         theirs = OtherWriterPut(href, Event("event-1", "Theirs"));
         return client_->Update(href, Event("event-1", "Mine"), seen).status;
       },
       WriteStatus::PreconditionFailed},
      {"delete over another client's change", [&] { return client_->Delete(href, seen).status; },
       WriteStatus::PreconditionFailed},
      {"delete", [&] { return client_->Delete(href, theirs).status; }, WriteStatus::Done},
      {"delete again", [&] { return client_->Delete(href, theirs).status; }, WriteStatus::Gone},
  };
  // EXPECT rather than ASSERT, so every step runs and a failure is labelled with its step's name.
  for (const Step& step : steps) EXPECT_EQ(step.write(), step.expected) << step.what;
  // Shows the update really moved the ETag, so the step over stale tested an out-of-date tag and
  // not the current one.
  EXPECT_NE(seen, stale);
  EXPECT_FALSE(client_->Get(href).has_value());
  EXPECT_EQ(PlainRequest(server_, "GET", href).status, 404);
}

// A refused conditional update must leave the server as the other client left it, with that
// client's ETag and text.
TEST_F(CaldavServer, TheOtherClientsChangeIsWhatAFailedWriteLeaves) {
  const std::string href = caldav::ResourceHref(collection_, "event-1");
  const std::string mine = client_->Create(href, Event("event-1", "Mine")).etag;
  const std::string theirs = OtherWriterPut(href, Event("event-1", "Theirs"));
  EXPECT_EQ(client_->Update(href, Event("event-1", "Mine again"), mine).status, WriteStatus::PreconditionFailed);
  const std::optional<caldav::CalendarResource> got = client_->Get(href);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->etag, theirs);
  EXPECT_NE(got->data.find("SUMMARY:Theirs"), std::string::npos);
}

TEST_F(CaldavServer, ListAndMultigetGiveTheResourcesAsWritten) {
  std::map<std::string, std::string> written;  // href -> ETag
  // A UID that would leave the collection as a path.
  const std::string odd = "../c d/\xC3\xA9@";
  for (const std::string uid : {"a", "b", odd.c_str()}) {
    const std::string href = caldav::ResourceHref(collection_, uid);
    // Keys are the hrefs the client builds, so the comparison below needs List to give the same
    // href form, escaping of the odd UID included.
    written[href] = client_->Create(href, Event(uid, "Event " + uid)).etag;
  }
  std::map<std::string, std::string> listed;
  for (const caldav::ResourceTag& tag : client_->List(collection_)) listed[tag.href] = tag.etag;
  EXPECT_EQ(listed, written);

  const std::string a = caldav::ResourceHref(collection_, "a");
  const std::string c = caldav::ResourceHref(collection_, odd);
  // The absent href is asked for too; only two results are expected, so a missing resource is left
  // out rather than returned empty.
  const std::vector<caldav::CalendarResource> got =
      client_->Multiget(collection_, {a, c, caldav::ResourceHref(collection_, "absent")});
  ASSERT_EQ(got.size(), 2u);
  for (const caldav::CalendarResource& resource : got) {
    EXPECT_EQ(resource.etag, written[resource.href]) << resource.href;
    // The size check above leaves only a and the odd UID, so anything not a is the odd one.
    const std::string uid = resource.href == a ? "a" : odd;
    EXPECT_NE(resource.data.find("SUMMARY:Event " + uid), std::string::npos) << resource.data;
  }
}

TEST_F(CaldavServer, SyncCollectionReportsExactlyWhatChangedSinceTheToken) {
  const auto href = [&](const char* uid) { return caldav::ResourceHref(collection_, uid); };
  for (const char* uid : {"a", "b", "c"}) client_->Create(href(uid), Event(uid, "Before"));
  // An empty token asks for the whole collection, so all three creations come back as changes.
  const caldav::SyncChanges first = client_->SyncCollection(collection_, "");
  EXPECT_EQ(first.changed.size(), 3u);
  EXPECT_TRUE(first.removed.empty());

  // This client changes a, another client deletes b and makes d; c stays.
  const std::string a = client_->Update(href("a"), Event("a", "After"), client_->Get(href("a"))->etag).etag;
  EXPECT_THAT(PlainRequest(server_, "DELETE", href("b")).status, testing::AnyOf(200, 204));
  const std::string d = OtherWriterPut(href("d"), Event("d", "New"));

  caldav::SyncChanges since = client_->SyncCollection(collection_, first.token);
  std::sort(since.changed.begin(), since.changed.end(),
            [](const caldav::ResourceTag& x, const caldav::ResourceTag& y) { return x.href < y.href; });
  // The client's own update counts as a change as well as the other client's new d; c, untouched,
  // is absent.
  EXPECT_EQ(since.changed, (std::vector<caldav::ResourceTag>{{href("a"), a}, {href("d"), d}}));
  EXPECT_EQ(since.removed, std::vector<std::string>{href("b")});
  EXPECT_NE(since.token, first.token);
  EXPECT_FALSE(since.truncated);

  const caldav::SyncChanges quiet = client_->SyncCollection(collection_, since.token);
  EXPECT_TRUE(quiet.changed.empty());
  EXPECT_TRUE(quiet.removed.empty());
}

TEST_F(CaldavServer, ATokenTheServerDoesNotKnowSaysSo) {
  if (server_.IsXandikos()) GTEST_SKIP() << "Xandikos answers a token it does not know with 500, not valid-sync-token";
  // Returning without a throw fails the test; only a CaldavError is caught, so any other exception
  // reaches gtest as an unexpected one.
  try {
    client_->SyncCollection(collection_, "http://radicale.org/ns/sync/unknown");
    FAIL() << "accepted";
  } catch (const caldav::CaldavError& error) {
    EXPECT_EQ(error.Kind(), caldav::ErrorKind::SyncTokenInvalid) << error.what();
  }
}

}  // namespace
