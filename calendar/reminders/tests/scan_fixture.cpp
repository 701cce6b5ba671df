/*
 * Builds the reminder scan's test world: a private calendar database that counts row updates, plus
 * a calendar set and a scan wired to a host that records what is shown, timed and reported. Rows
 * are added through a record set of their own, with the date and time filled in every stored form.
 * They are read back on a separate connection together with their update count.
 */
#include "calendar/reminders/tests/scan_fixture.h"

#include <chrono>

#include "calendar/store/tests/engine_sql.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"

using platform::text::Format;

namespace {

// A local wall-clock time moved by whole seconds on the calendar.
platform::DateTime Plus(const platform::DateTime& t, long long seconds) {
  using namespace std::chrono;
  // Works on sys_days as if the wall-clock time were UTC, so no zone or daylight shift applies; 18
  // June 10:00 plus 45 days gives 2 August 10:00.
  const sys_seconds start =
      sys_days(year{t.year} / t.month / t.day) + hours{t.hour} + minutes{t.minute} + std::chrono::seconds{t.second};
  const sys_seconds moved = start + std::chrono::seconds{seconds};
  // floor, not truncation, so a negative offset lands on the earlier day: 10:00 minus 11 hours is
  // 23:00 on 17 June.
  const sys_days day = floor<days>(moved);
  const year_month_day ymd(day);
  const hh_mm_ss<std::chrono::seconds> time(moved - day);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

std::string UsaTime(int hour, int minute) {
  // Hour 0 shows as "12:00 am" and hour 12 as "12:xx pm"; 18:30 gives "6:30 pm".
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return Format("%d:%.2d %s", shown, minute, hour < 12 ? "am" : "pm");
}

}  // namespace

void RecordingHost::ShowReminder(const DueReminder& reminder) {
  // Recorded before the hook runs, so onShow sees a count that includes this reminder.
  shown.push_back(reminder);
  if (onShow) onShow();
}

platform::DateTime ScanFixture::Now() { return {2025, 6, 18, 10, 0, 0}; }

void ScanFixture::SetUp() {
  OpenPrivateCalendar(engine_, calendar_);
  // An engine that is skipped, or a calendar that failed to open, leaves set_ and scan_ null.
  if (IsSkipped() || HasFatalFailure()) return;
  // Counts every update of a row, so that a test can tell a row written
  // back unchanged from one left alone.
  CountRowUpdates(engine_);
  set_ = std::make_unique<CCalendarSet>();
  // The scan keeps references to *set_ and host_, so both must outlive scan_.
  scan_ = std::make_unique<CReminderScan>(*set_, host_);
}

void ScanFixture::TearDown() {
  // The scan goes first because it refers to the set.
  scan_.reset();
  set_.reset();
  calendar_.reset();
}

void ScanFixture::AddWatched(const std::string& subject, const std::string& list, long long seconds,
                             std::optional<platform::DateTime> from) {
  AddAt(subject, list, Plus(from.value_or(Now()), seconds));
}

void ScanFixture::AddAt(const std::string& subject, const std::string& list, const platform::DateTime& t) {
  // Uses a set of its own on the event's day, so the scan's set_ is left as it is.
  CCalendarSet set;
  set.EventsOfDay(t.year, t.month, t.day, "");
  set.AddNew();
  set.m_Year = t.year;
  set.m_Month = t.month;
  set.m_Day = t.day;
  // The date is stored both as parts and as "YYYY-MM-DD", and the time both in 12-hour form and as
  // "HHMM".
  set.m_Date = Format("%.4d-%.2d-%.2d", t.year, t.month, t.day);
  set.m_Subject = subject;
  set.m_USA_Time = UsaTime(t.hour, t.minute);
  set.m_Euro_Time = Format("%.2d%.2d", t.hour, t.minute);
  set.m_Categories = "other";
  set.m_Occurrence = "none";
  set.m_Creation_Timestamp = "2025-06-01-09-00-00-000001";
  set.m_Find = 1;
  set.m_ReminderString = list;
  set.m_Reminder = 1;
  set.Update();
}

Watched ScanFixture::Read(const std::string& subject) {
  CCalendarSet reader;
  platform::odbc::Connection& connection = reader.GetConnection();
  const auto rows = connection.Query("SELECT Reminder, ReminderString FROM Appointment WHERE Subject = ?", {subject});
  // The count comes from the RowWrites table that CountRowUpdates fills.
  const auto writes = connection.Query("SELECT COUNT(*) FROM RowWrites WHERE Subject = ?", {subject});
  // A subject must name exactly one row; otherwise the test fails and a zeroed Watched is
  // returned.
  if (rows.size() != 1) {
    ADD_FAILURE() << subject << ": " << rows.size() << " rows";
    return {};
  }
  // A NULL ReminderString reads back as an empty list.
  return {std::stoi(*rows[0][0]), rows[0][1].value_or(""), std::stoi(*writes[0][0])};
}

void ScanFixture::Execute(const std::string& sql) {
  CCalendarSet other;
  other.GetConnection().Execute(sql);
}
