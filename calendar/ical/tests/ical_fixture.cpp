/*
 * Builds a private calendar, its record sets and a transfer for each test, and tears them down in
 * reverse order. Helpers write iCalendar files, read back the stored count and the messages shown,
 * and empty the calendar.
 */
#include "calendar/ical/tests/ical_fixture.h"

#include <ctime>

// Makes the TZ that zone_ has already set take effect.
IcalFixture::IcalFixture() { tzset(); }

IcalFixture::~IcalFixture() {
  // The transfer borrows both sets, so it must go before them.
  transfer_.reset();
  settings_.reset();
  set_.reset();
  calendar_.reset();
}

void IcalFixture::OpenCalendar(Engine engine) {
  OpenPrivateCalendar(engine, calendar_);
  // After a skip or fatal failure there is no calendar to open the sets on.
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  settings_->Open();
  transfer_ = std::make_unique<CIcalTransfer>(*set_, *settings_, progress_, [this] { ++scans_; });
}

std::string IcalFixture::PathOf(const std::string& name) const { return (calendar_->Directory() / name).string(); }

std::string CalendarText(const std::string& components) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//Fixtures//EN\r\n" + components + "END:VCALENDAR\r\n";
}

std::string IcalFixture::WriteCalendar(const std::string& name, const std::string& components) const {
  const std::string path = PathOf(name);
  WriteFileBytes(path, CalendarText(components));
  return path;
}

int IcalFixture::StoredCount() const {
  // A set of its own reads the stored count rather than settings_'s cached value.
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

std::vector<std::string> IcalFixture::Messages() const {
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  return texts;
}

void IcalFixture::Clear() {
  set_->Close();
  set_->BeginTrans();
  set_->GetConnection().Execute("DELETE FROM Appointment");
  // Subtracting the current count brings the stored count to zero in the same transaction as the
  // delete.
  set_->AddToEventCount(-settings_->m_EventCount);
  set_->CommitTrans();
  settings_->FollowEventCount(-settings_->m_EventCount);
}
