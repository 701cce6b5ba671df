/*
 * Refresh guards against running twice or inside an open transaction, fetches the file, stores it,
 * then records the outcome in the subscription and saves it to the registry. Store swaps the rows
 * carrying the subscription's mark for the new ones in one transaction and keeps the stored event
 * count and the settings' count in step with the net change. Remove deletes the same marked rows
 * on their own and drops the registry entry only after that commit. The running_ flag, held by a
 * Running guard, keeps a refresh from starting while another waits in the fetch's event loop.
 */
#include "calendar/subscriptions/subscription_refresh.h"

#include <QUrl>
#include <chrono>
#include <cstdio>

#include "calendar/backup/series_import.h"
#include "calendar/caldav/caldav_error.h"
#include "calendar/caldav/dav_transport.h"
#include "calendar/events/event_writer.h"
#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"
#include "calendar/ical/plan_writer.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/subscription_mark.h"
#include "platform/odbc/database_error.h"
#include "platform/text/text.h"

using platform::odbc::DatabaseError;

namespace {

constexpr int kHttpOk = 200;

// The same "YYYY-MM-DD HH:MM:SS" form that IsDue and LocalRefreshTime parse back.
std::string StampText(const platform::DateTime& t) {
  return platform::text::Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Seconds since the epoch, so that two stamps can be subtracted across day and month ends.
std::chrono::sys_seconds Seconds(const platform::DateTime& t) {
  const std::chrono::year_month_day day{std::chrono::year(t.year), std::chrono::month(t.month),
                                        std::chrono::day(t.day)};
  return std::chrono::sys_days(day) + std::chrono::hours(t.hour) + std::chrono::minutes(t.minute) +
         std::chrono::seconds(t.second);
}

// Clears the flag however the refresh ends.
class Running final {
 public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  bool& flag_;
};

// Deletes the rows of the mark on the set, which is in a transaction; their number.
int DeleteMarked(CCalendarSet& rows, const std::string& mark) {
  int removed = 0;
  // HolidaySet selects the mark's rows; each is deleted and counted while walking them.
  for (rows.HolidaySet(mark); !rows.IsEOF(); rows.MoveNext()) {
    rows.Delete();
    ++removed;
  }
  return removed;
}

}  // namespace

CSubscriptionRefresh::CSubscriptionRefresh(CCalendarSet& set, CLogonSet& settings, std::chrono::milliseconds timeout)
    : set_(set), settings_(settings), timeout_(timeout) {}

bool CSubscriptionRefresh::IsDue(const Subscription& subscription, const platform::DateTime& utcNow) {
  platform::DateTime last;
  if (std::sscanf(subscription.lastRefresh.c_str(), "%d-%d-%d %d:%d:%d", &last.year, &last.month, &last.day,
                  &last.hour, &last.minute, &last.second) != 6) {
    // An empty or unreadable stamp counts as never stored, so the subscription is due.
    return true;
  }
  // Last stored at 08:00:00 and now 12:00:00 gives exactly four hours, which is due; 11:59:59 is
  // not.
  return Seconds(utcNow) - Seconds(last) >= std::chrono::hours(kSubscriptionRefreshHours);
}

// An event dialog or an import holds the shared connection's transaction;
// the refresh waits for the next turn rather than join it.
bool CSubscriptionRefresh::Busy() { return running_ || set_.GetConnection().InTransaction(); }

CSubscriptionRefresh::Result CSubscriptionRefresh::Refresh(Subscription& subscription) {
  if (Busy()) return {Outcome::Busy};
  // Set before the fetch, because the fetch waits in an event loop where the timer or the dialog
  // could start another refresh.
  const Running running(running_);
  std::string error;
  bool plainHttpRefused = false;
  const std::string bytes = Fetch(subscription, error, plainHttpRefused);
  // The fetch waited in an event loop, in which a dialog may have begun a transaction.
  if (error.empty() && set_.GetConnection().InTransaction()) return {Outcome::Busy};
  int events = 0;
  if (error.empty()) error = Store(subscription.name, bytes, events);
  // The stamp moves only on success, so after a failure the old stamp stays and a subscription
  // already due stays due on the next turn.
  subscription.lastError = error;
  if (error.empty()) subscription.lastRefresh = StampText(platform::CurrentClock().UtcNow());
  SaveSubscription(subscription);
  // Checked after the save, so a refused subscription is recorded with its error; the dialog
  // deletes it unless the user confirms.
  if (plainHttpRefused) return {Outcome::PlainHttpRefused};
  return {error.empty() ? Outcome::Stored : Outcome::Failed, events};
}

std::string CSubscriptionRefresh::Fetch(const Subscription& subscription, std::string& error,
                                        bool& plainHttpRefused) {
  // The subscription's confirmation is what lets the transport send plain HTTP to another
  // computer.
  caldav::DavTransport transport({}, {}, subscription.plainHttpConfirmed, timeout_);
  caldav::DavResponse response;
  try {
    response = transport.Send({"GET", QUrl(QString::fromStdString(subscription.address)),
                               {{"Accept", "text/calendar"}}, {}});
  } catch (const caldav::CaldavError& failure) {
    // Any transport failure gives the error's plain-words text; only InsecureRefused also sets the
    // flag.
    plainHttpRefused = failure.Kind() == caldav::ErrorKind::InsecureRefused;
    error = caldav::KindText(failure.Kind());
    return {};
  }
  if (response.status != kHttpOk) {
    error = "The server did not give the calendar (HTTP " + std::to_string(response.status) + ").";
    return {};
  }
  return response.body.toStdString();
}

std::string CSubscriptionRefresh::Store(const std::string& name, const std::string& bytes, int& events) {
  std::string refusal;
  const IcalComponent root = ParseIcalFile(bytes, refusal);
  if (!root) return "The address does not give a valid iCalendar file: " + refusal + ".";
  const std::vector<icalcomponent*> vevents = ComponentsOf(root.get(), ICAL_VEVENT_COMPONENT);
  const CIcalPlanner planner(vevents);
  const std::string mark = SubscriptionMark(name);
  // Every failure after parsing rolls back, so the deletion of the old rows never commits without
  // the new ones.
  const std::string notStored = "The calendar could not store the events; the last copy is kept.";
  CCalendarSet rows(set_);
  try {
    rows.BeginTrans();
    // The old rows are deleted inside the same transaction, before the new ones are added.
    const int removed = DeleteMarked(rows, mark);
    rows.ImportTarget();
    CPlanWriter writer(rows, stamps_);
    for (icalcomponent* vevent : vevents) {
      IcalEventPlan plan = planner.Plan(vevent);
      plan.holidaysFile = mark;
      const CSeriesImport::Added added = writer.Add(plan);
      if (added == CSeriesImport::Added::Failed) {
        RollBackQuietly(rows);
        return notStored;
      }
      // Only a series actually added with at least one event counts toward the events reported.
      if (added == CSeriesImport::Added::Added && !plan.events.empty()) ++events;
    }
    // The net change in rows: five removed and three written gives -2.
    rows.AddToEventCount(writer.Rows() - removed);
    rows.CommitTrans();
    // The settings follow only after the commit, so a rollback leaves both counts as they were.
    settings_.FollowEventCount(writer.Rows() - removed);
  } catch (const DatabaseError&) {
    RollBackQuietly(rows);
    // The rollback stored nothing, so no events are reported.
    events = 0;
    return notStored;
  }
  rows.Close();
  return {};
}

bool CSubscriptionRefresh::Remove(const std::string& name) {
  if (Busy()) return false;
  CCalendarSet rows(set_);
  try {
    rows.BeginTrans();
    // The removed rows are subtracted from the stored count in the same transaction.
    const int removed = DeleteMarked(rows, SubscriptionMark(name));
    rows.AddToEventCount(-removed);
    rows.CommitTrans();
    settings_.FollowEventCount(-removed);
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(rows);
    return false;
  }
  rows.Close();
  // The registry entry goes only after the commit, so a failed deletion keeps the subscription and
  // its events together.
  DeleteSubscription(name);
  return true;
}
