/*
 * Test helpers for the sync tests. SyncedCalendar opens a private calendar store, its settings,
 * the event-count keeper and a CalDAV client, and edits events through the same writer the app
 * uses. SyncFixture makes a fresh collection on the test server for each test, owns one
 * SyncedCalendar against it, and reads or changes the server directly over plain HTTP. Local
 * lookups find events by subject by exporting the whole store. Open must run before any other
 * member, and TearDown drops the calendar before deleting the collection.
 */
#include "calendar/sync/tests/sync_fixture.h"

#include <unistd.h>

#include <atomic>

#include "calendar/events/event_rows.h"
#include "calendar/ical/ical_file.h"
#include "calendar/sync/sync_state.h"

using namespace std::chrono_literals;

// The VEVENT lines must already end in CRLF, since END:VCALENDAR is appended right after them.
std::string Resource(const std::string& veventLines) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client//EN\r\n" + veventLines + "END:VCALENDAR\r\n";
}

SyncedCalendar::SyncedCalendar(Engine engine, const CaldavTestServer& server, std::string collection, bool listing)
    : server_(server), collection_(std::move(collection)), listing_(listing) {
  OpenPrivateCalendar(engine, calendar_);
  // An early return leaves set_, settings_, keeper_ and client_ empty, so callers must check for a
  // skip or fatal failure before using the calendar.
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  settings_->Open();
  keeper_ = std::make_unique<CSettingsEventCount>(*settings_);
  Reconnect();
}

void SyncedCalendar::Reconnect() {
  // emplace destroys any earlier client and builds a new one from the server's URL and
  // credentials.
  client_.emplace(caldav::Account{server_.url, server_.user, server_.password, false}, 30s);
}

// The client goes first, and keeper_ goes before settings_ because it was built on a reference to
// it. The calendar opened first goes last.
SyncedCalendar::~SyncedCalendar() {
  client_.reset();
  keeper_.reset();
  settings_.reset();
  set_.reset();
  calendar_.reset();
}

CSyncReport SyncedCalendar::Sync() {
  caldav::CalendarCollection collection;
  collection.href = collection_;
  // listing_ turns off the sync-collection request, so the engine lists the collection instead.
  collection.syncCollection = !listing_;
  // A new engine is built for each run; anything kept between runs lives in the store.
  return CSyncEngine(*set_, *settings_, *client_, collection).Run();
}

std::string SyncedCalendar::Add(const std::string& subject, int year, int month, int day,
                                const std::string& holidaysFile) {
  EventFields event;
  event.year = year;
  event.month = month;
  event.day = day;
  event.subject = subject;
  event.time = "9:00 am";
  event.holidaysFile = holidaysFile;
  CEventWriter writer(*set_, *keeper_);
  EXPECT_TRUE(writer.SaveEvent(event));
  // The stamp is looked up by subject, so if two events share a subject, the first one exported
  // wins.
  return EventOf(subject).stamp;
}

GatheredEvent SyncedCalendar::EventOf(const std::string& subject) {
  for (GatheredEvent& event : Events()) {
    if (event.event.subject == subject) return event;
  }
  // The failure is non-fatal and the result is empty, so the dates.at(0) in Rename or Delete then
  // throws.
  ADD_FAILURE() << "no event " << subject;
  return {};
}

void SyncedCalendar::Rename(const std::string& subject, const std::string& to) {
  const GatheredEvent found = EventOf(subject);
  const CQmDate& first = found.event.dates.at(0);
  EventFields event;
  event.year = first.GetYear();
  event.month = first.GetMonth();
  event.day = first.GetDay();
  // The identity picks the one occurrence on the first date with this stamp, so SaveEvent rewrites
  // that event instead of adding a new one.
  event.identity = CCalendarSet::OneOccurrenceFilter(event.year, event.month, event.day, found.stamp);
  event.subject = to;
  event.time = TimeBoxText(found.event.usaTime);
  event.text = found.event.text;
  event.rule = found.event.rule;
  event.reminderList = found.event.reminderList;
  CEventWriter writer(*set_, *keeper_);
  EXPECT_TRUE(writer.SaveEvent(event));
}

void SyncedCalendar::Delete(const std::string& subject) {
  const GatheredEvent found = EventOf(subject);
  const CQmDate& first = found.event.dates.at(0);
  CEventWriter writer(*set_, *keeper_);
  EXPECT_TRUE(writer.DeleteEvent(
      CCalendarSet::OneOccurrenceFilter(first.GetYear(), first.GetMonth(), first.GetDay(), found.stamp)));
}

std::vector<GatheredEvent> SyncedCalendar::Events() {
  std::vector<GatheredEvent> events;
  CCalendarSet cursor(*set_);
  cursor.ExportAll();
  CEventGatherer gatherer;
  for (; !cursor.IsEOF(); cursor.MoveNext()) {
    // Add yields an event only once it is complete, so Finish must flush whatever is still being
    // gathered after the last row.
    if (std::optional<GatheredEvent> done = gatherer.Add(cursor)) events.push_back(*done);
  }
  if (std::optional<GatheredEvent> done = gatherer.Finish()) events.push_back(*done);
  cursor.Close();
  return events;
}

std::multiset<std::string> SyncedCalendar::Subjects() {
  std::multiset<std::string> subjects;
  for (const GatheredEvent& event : Events()) subjects.insert(event.event.subject);
  return subjects;
}

std::string SyncedCalendar::HrefOf(const std::string& subject) {
  const std::string stamp = EventOf(subject).stamp;
  // The href comes from the agreed state, matched on the event's current stamp.
  for (const AgreedItem& item : CSyncState(set_->GetConnection()).Agreed()) {
    if (item.stamp == stamp) return item.href;
  }
  ADD_FAILURE() << "not synced: " << subject;
  return {};
}

int SyncedCalendar::StoredCount() {
  // A freshly opened set reads the count as it is stored, not the copy cached in settings_.
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

int SyncedCalendar::Rows() {
  const auto rows = set_->GetConnection().Query("SELECT COUNT(*) FROM Appointment");
  // A NULL count reads as 0.
  return std::stoi(rows.at(0).at(0).value_or("0"));
}

void SyncFixture::Open(Engine engine) {
  const std::optional<CaldavTestServer> server = CaldavTestServerFromEnvironment();
  if (!server) GTEST_SKIP() << "no CalDAV test server: eval \"$(scripts/caldav-test-server start)\"";
  server_ = *server;
  static std::atomic<int> made{0};
  // Names are unique per process and per call: pid 4321 on its second call gets home +
  // "sync-4321-2/".
  collection_ = server_.home + "sync-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "/";
  const PlainReply reply = PlainRequest(server_, "MKCALENDAR", collection_, {}, "application/xml");
  // Only 201 Created passes. On failure the assert returns from Open and here_ stays null.
  ASSERT_EQ(reply.status, 201) << reply.body.toStdString();
  here_ = std::make_unique<SyncedCalendar>(engine, server_, collection_);
}

void SyncFixture::TearDown() {
  here_.reset();
  // collection_ is empty when the test skipped before naming it. The calendar is dropped first so
  // that it no longer uses the collection.
  if (!collection_.empty()) PlainRequest(server_, "DELETE", collection_);
}

std::multiset<std::string> SyncFixture::ServerSubjects() {
  const std::optional<std::vector<std::string>> resources = CollectionData(server_, collection_);
  EXPECT_TRUE(resources.has_value()) << collection_;
  std::multiset<std::string> subjects;
  // If the listing fails, the failure is recorded and the result is an empty set.
  for (const std::string& data : resources.value_or(std::vector<std::string>{})) {
    std::string refusal;
    const IcalComponent root = ParseIcalFile(data, refusal);
    EXPECT_TRUE(root) << refusal;
    if (!root) continue;
    for (icalcomponent* vevent : ComponentsOf(root.get(), ICAL_VEVENT_COMPONENT)) {
      const char* summary = icalcomponent_get_summary(vevent);
      // An event without a SUMMARY counts as an empty subject.
      subjects.insert(summary ? summary : "");
    }
  }
  return subjects;
}

std::string SyncFixture::ServerData(const std::string& href) {
  const PlainReply reply = PlainRequest(server_, "GET", href);
  EXPECT_EQ(reply.status, 200) << href;
  return reply.body.toStdString();
}

std::string SyncFixture::Put(const std::string& href, const std::string& data) {
  const PlainReply reply = PlainRequest(server_, "PUT", href, QByteArray::fromStdString(data));
  // 201 means a new resource was made, and 204 means an existing one was replaced.
  EXPECT_TRUE(reply.status == 201 || reply.status == 204) << reply.status << " " << reply.body.toStdString();
  return reply.etag.toStdString();
}

void SyncFixture::RenameThere(const std::string& href, const std::string& from, const std::string& to) {
  std::string data = ServerData(href);
  const std::size_t at = data.find("SUMMARY:" + from + "\r\n");
  ASSERT_NE(at, std::string::npos) << data;
  // from.size() + 10 covers "SUMMARY:" (8) plus CRLF (2): for "Lunch" it replaces 15 characters,
  // and only at the first match.
  data.replace(at, from.size() + 10, "SUMMARY:" + to + "\r\n");
  Put(href, data);
}

void SyncFixture::DeleteThere(const std::string& href) {
  const int status = PlainRequest(server_, "DELETE", href).status;
  // Either 200 or 204 counts as a successful delete.
  EXPECT_TRUE(status == 200 || status == 204) << status;
}
