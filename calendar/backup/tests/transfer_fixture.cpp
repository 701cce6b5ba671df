/*
 * Builds the fixture's store, settings and transfer over the private calendar. Seeds rows while
 * keeping the stored event count in step, and reads back that count and the texts of the scripted
 * message boxes.
 */
#include "calendar/backup/tests/transfer_fixture.h"

void TransferTest::SetUp() {
  OpenPrivateCalendar(engine_, calendar_);
  // When opening the calendar skipped or failed the test, nothing below is built and the test body
  // does not run.
  if (IsSkipped() || HasFatalFailure()) return;
  set_ = std::make_unique<CCalendarSet>();
  settings_ = std::make_unique<CLogonSet>();
  settings_->Open();
  // The callback counts into scans_ each time the transfer reports a scan.
  transfer_ = std::make_unique<CEventTransfer>(*set_, *settings_, progress_, [this] { ++scans_; });
}

std::string TransferTest::PathOf(const std::string& name) const { return (calendar_->Directory() / name).string(); }

void TransferTest::Seed(const std::vector<BackupRow>& rows) {
  set_->BeginTrans();
  AddRows(*set_, rows);
  set_->AddToEventCount(static_cast<int>(rows.size()));
  set_->CommitTrans();
  settings_->FollowEventCount(static_cast<int>(rows.size()));
  // The set is left closed after seeding.
  set_->Close();
}

int TransferTest::StoredCount() const {
  CLogonSet fresh;
  fresh.Open();
  return fresh.m_EventCount;
}

std::vector<std::string> TransferTest::Messages() const {
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  return texts;
}
