// One sync of the calendar with a CalDAV collection: reads what each side
// holds and what both agreed on, plans with PlanSync and carries out each
// action. A local change commits in one transaction with the agreed state
// it concerns, and the state of a write to the server is stored right after
// the server's answer, so that a sync stopped at any point leaves both sides
// consistent and the next one finishes the work without copies.
//
// A resource that the calendar stores as several events (a series with
// changed occurrences, or one it keeps as one-time events) is read-only
// here: stored from the server, never written back; a local change to one
// of its events is kept beside it as a conflict copy when the server's
// version replaces it.
#pragma once

#include "calendar/caldav/caldav_client.h"
#include "calendar/sync/sync_report.h"

class CCalendarSet;
class CLogonSet;

class CSyncEngine final {
 public:
  // The record sets and the client are borrowed; the settings set is open
  // and on its row.
  CSyncEngine(CCalendarSet& set, CLogonSet& settings, caldav::Client& client, caldav::CalendarCollection collection);
  ~CSyncEngine();
  CSyncEngine(const CSyncEngine&) = delete;
  CSyncEngine& operator=(const CSyncEngine&) = delete;

  // Throws caldav::CaldavError and platform::odbc::DatabaseError; what was
  // done before stays done and agreed.
  CSyncReport Run();

 private:
  class Pass;
  CCalendarSet& set_;
  CLogonSet& settings_;
  caldav::Client& client_;
  caldav::CalendarCollection collection_;
};
