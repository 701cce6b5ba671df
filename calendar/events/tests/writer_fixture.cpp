/*
 * Sets each test up on a private calendar of the fixture's engine, then builds the settings-backed
 * event count and the writer over the fixture's calendar set. Helpers make a standard event, save
 * it and find its stored row again by date and subject, list every row, reread the stored count
 * and run raw SQL.
 */
#include "calendar/events/tests/writer_fixture.h"

#include "platform/odbc/record_set.h"

platform::DateTime WriterFixture::NowUtc() {
  platform::DateTime utc;
  utc.year = 2003;
  utc.month = 1;
  utc.day = 8;
  utc.hour = 8;
  return utc;
}

void WriterFixture::SetUp() {
  OpenPrivateCalendar(engine_, calendar_);
  // OpenPrivateCalendar can skip or fail the test; the settings and the writer are built only over
  // an opened calendar.
  if (IsSkipped() || HasFatalFailure()) return;
  settings_.Open();
  settings_.MoveFirst();
  count_ = std::make_unique<CSettingsEventCount>(settings_);
  // The writer borrows *count_, so the count must exist first.
  writer_ = std::make_unique<CEventWriter>(set_, *count_);
}

EventFields WriterFixture::NewEvent(const std::string& subject) {
  EventFields event;
  event.year = 2003;
  event.month = 1;
  event.day = 9;
  event.subject = subject;
  event.time = "9:00 am";
  return event;
}

std::string WriterFixture::Save(const EventFields& event) {
  EXPECT_TRUE(writer_->SaveEvent(event));
  return IdentityOf(event.year, event.month, event.day, event.subject);
}

std::string WriterFixture::IdentityOf(int year, int month, int day, const std::string& subject) {
  CCalendarSet reader;
  reader.EventsOfDay(year, month, day, "");
  for (; !reader.IsEOF(); reader.MoveNext()) {
    // The first row of the day with this subject wins.
    if (reader.m_Subject == subject) {
      return CCalendarSet::OneOccurrenceFilter(year, month, day, reader.m_Creation_Timestamp);
    }
  }
  ADD_FAILURE() << "no row " << subject;
  return "";
}

std::vector<StoredRow> WriterFixture::Rows() {
  CCalendarSet reader;
  reader.ExportAll();
  std::vector<StoredRow> rows;
  for (; !reader.IsEOF(); reader.MoveNext()) {
    rows.push_back({reader.m_Date, reader.m_Subject, reader.m_USA_Time, reader.m_Euro_Time, reader.m_Occurrence,
                    reader.m_Creation_Timestamp, reader.m_Text, reader.m_Find, reader.m_Reminder,
                    reader.m_ReminderString, reader.m_Categories, reader.m_HolidaysFile});
  }
  return rows;
}

int WriterFixture::StoredCount() {
  // A newly opened set reads the count as stored, apart from settings_.
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

void WriterFixture::Execute(const std::string& sql) { CCalendarSet().GetConnection().Execute(sql); }
