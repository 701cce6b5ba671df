#include "calendar/subscriptions/tests/subscription_fixture.h"

#include <algorithm>

#include "calendar/backup/tests/backup_testing.h"

SubscriptionFixture::~SubscriptionFixture() {
  refresh_.reset();
  server_.reset();
  settings_.reset();
  set_.reset();
  calendar_.reset();
}

void SubscriptionFixture::Open(Engine engine) {
  OpenPrivateCalendar(engine, calendar_);
  if (IsSkipped() || HasFatalFailure()) return;
  engine_ = engine;
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  settings_->Open();
  std::filesystem::create_directories(Published(""));
  server_ = std::make_unique<IcsServer>(Published(""));
  ASSERT_TRUE(server_->Running());
  refresh_ = std::make_unique<CSubscriptionRefresh>(*set_, *settings_);
}

std::filesystem::path SubscriptionFixture::Published(const std::string& file) const {
  return calendar_->Directory() / "www" / file;
}

Subscription SubscriptionFixture::Subscribe(const std::string& name, const std::string& file,
                                            const std::string& bytes) {
  server_->Put(file, bytes);
  Subscription s;
  s.name = name;
  s.address = server_->Url(file);
  SaveSubscription(s);
  return s;
}

std::vector<std::string> SubscriptionFixture::SubjectsOf(const std::string& holidaysFile) {
  std::vector<std::string> subjects;
  for (const BackupRow& row : StoredRows(*set_)) {
    if (row.holidaysFile == holidaysFile) subjects.push_back(row.subject);
  }
  std::sort(subjects.begin(), subjects.end());
  return subjects;
}
