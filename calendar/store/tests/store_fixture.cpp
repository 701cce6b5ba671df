/*
 * Opens the fixture's private calendar on the engine chosen at construction, and adds a row to a
 * set by filling each field the row gives, deriving the rest, then storing it with Update.
 */
#include "calendar/store/tests/store_fixture.h"

#include "platform/text/text.h"

void StoreFixture::SetUp() { OpenPrivateCalendar(engine_, calendar_); }

void StoreFixture::AddRow(CCalendarSet& set, const Row& row) {
  if (!set.IsOpen()) set.EventsOfDay(row.year, row.month, row.day, "");
  set.AddNew();
  set.m_Year = row.year;
  set.m_Month = row.month;
  set.m_Day = row.day;
  // Zero-padded, so 2003, 1, 9 gives 2003-01-09.
  set.m_Date = platform::text::Format("%.4d-%.2d-%.2d", row.year, row.month, row.day);
  set.m_Subject = row.subject;
  set.m_USA_Time = row.usaTime;
  set.m_Euro_Time = CCalendarSet::EuroTime(row.usaTime);
  set.m_Categories = "other";
  set.m_Occurrence = row.occurrence;
  set.m_Creation_Timestamp = row.stamp;
  set.m_Find = row.find;
  set.m_Text = row.text;
  set.m_ReminderString = row.reminderString;
  set.m_Reminder = row.reminderString.empty() ? 0 : 1;
  set.m_HolidaysFile = row.holidaysFile;
  set.Update();
}
