// A private calendar of either engine syncing with a calendar of its own on
// the private CalDAV server; the server is read and changed behind the
// sync's back by the tests' own HTTP requests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/caldav/caldav_client.h"
#include "calendar/caldav/tests/plain_http.h"
#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/ical/ical_export.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "calendar/sync/sync_engine.h"
#include "platform/ui/message_box.h"

// One calendar of the test: its store, the writer a user saves with, and a
// client of the test server.
class SyncedCalendar final {
 public:
  // listing: the calendar lists the collection with its ETags instead of
  // asking what changed since the last sync.
  SyncedCalendar(Engine engine, const CaldavTestServer& server, std::string collection, bool listing = false);
  ~SyncedCalendar();

  CSyncReport Sync();
  caldav::Client& Client() { return *client_; }
  // A new client, as after a cancelled one.
  void Reconnect();

  // Saves a new one-time event at 9:00 on the day, of the holiday set or
  // subscription named; its stamp.
  std::string Add(const std::string& subject, int year, int month, int day, const std::string& holidaysFile = {});
  // Saves the event (found by subject) under another subject, as the event
  // dialog does.
  void Rename(const std::string& subject, const std::string& to);
  void Delete(const std::string& subject);
  // Every event, by stamp.
  std::vector<GatheredEvent> Events();
  std::multiset<std::string> Subjects();
  // The href the event is synced as.
  std::string HrefOf(const std::string& subject);
  int StoredCount();
  int Rows();
  CCalendarSet& Set() { return *set_; }
  CLogonSet& Settings() { return *settings_; }

 private:
  GatheredEvent EventOf(const std::string& subject);

  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<CSettingsEventCount> keeper_;
  std::optional<caldav::Client> client_;
  CaldavTestServer server_;
  std::string collection_;
  bool listing_;
};

class SyncFixture : public ::testing::Test {
 protected:
  // Call first in SetUp; then return when IsSkipped() or HasFatalFailure().
  void Open(Engine engine);
  void TearDown() override;

  // The SUMMARY of every event of the server's calendar, each resource read whole.
  std::multiset<std::string> ServerSubjects();
  std::string ServerData(const std::string& href);
  // Another client writes the resource; its new ETag.
  std::string Put(const std::string& href, const std::string& data);
  // Another client renames the resource's event.
  void RenameThere(const std::string& href, const std::string& from, const std::string& to);
  void DeleteThere(const std::string& href);

  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  CaldavTestServer server_;
  std::string collection_;
  std::unique_ptr<SyncedCalendar> here_;
};

// A VCALENDAR around the VEVENT lines.
std::string Resource(const std::string& veventLines);
