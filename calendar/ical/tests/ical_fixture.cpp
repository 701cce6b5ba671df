#include "calendar/ical/tests/ical_fixture.h"

#include <ctime>

IcalTest::IcalTest() { tzset(); }

IcalTest::~IcalTest() {
  transfer_.reset();
  settings_.reset();
  set_.reset();
  calendar_.reset();
}

void IcalTest::SetUp() {
  try {
    calendar_ = std::make_unique<PrivateCalendar>();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  settings_->Open();
  transfer_ = std::make_unique<CIcalTransfer>(*set_, *settings_, progress_, [this] { ++scans_; });
}

std::string IcalTest::PathOf(const std::string& name) const { return (calendar_->Directory() / name).string(); }

std::string CalendarText(const std::string& components) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//Fixtures//EN\r\n" + components + "END:VCALENDAR\r\n";
}

std::string IcalTest::WriteCalendar(const std::string& name, const std::string& components) const {
  const std::string path = PathOf(name);
  WriteFileBytes(path, CalendarText(components));
  return path;
}

int IcalTest::StoredCount() const {
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

std::vector<std::string> IcalTest::Messages() const {
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  return texts;
}

void IcalTest::Clear() {
  set_->Close();
  set_->BeginTrans();
  set_->GetConnection().Execute("DELETE FROM Appointment");
  set_->AddToEventCount(-settings_->m_EventCount);
  set_->CommitTrans();
  settings_->FollowEventCount(-settings_->m_EventCount);
}
