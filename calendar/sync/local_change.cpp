#include "calendar/sync/local_change.h"

#include <algorithm>

#include "calendar/backup/series_import.h"
#include "calendar/ical/plan_writer.h"
#include "calendar/store/logon_set.h"

CLocalChange::CLocalChange(CCalendarSet& shared, CLogonSet& settings, CTimestamp& stamps)
    : cursor_(shared), settings_(settings), stamps_(stamps) {
  cursor_.BeginTrans();
}

CLocalChange::~CLocalChange() {
  if (!committed_) RollBackQuietly(cursor_);
}

std::optional<ExportedEvent> CLocalChange::Read(const std::string& stamp) {
  cursor_.WholeSeries(stamp);
  CEventGatherer gatherer;
  std::optional<GatheredEvent> first;
  for (; !cursor_.IsEOF() && !first; cursor_.MoveNext()) first = gatherer.Add(cursor_);
  if (!first) first = gatherer.Finish();
  if (!first) return std::nullopt;
  std::sort(first->event.dates.begin(), first->event.dates.end());
  return first->event;
}

void CLocalChange::Delete(const std::string& stamp) {
  cursor_.WholeSeries(stamp);
  for (; !cursor_.IsEOF(); cursor_.MoveNext()) {
    cursor_.Delete();
    --rows_;
  }
}

std::optional<std::vector<std::string>> CLocalChange::Write(const IcalEventPlan& plan) {
  cursor_.ImportTarget();
  // The sync runs behind the user's back: its failures go to its report.
  CPlanWriter writer(cursor_, stamps_, CSeriesImport::Failures::Thrown);
  if (writer.Add(plan) != CSeriesImport::Added::Added) return std::nullopt;
  rows_ += writer.Rows();
  return writer.Stamps();
}

void CLocalChange::Commit() {
  cursor_.AddToEventCount(rows_);
  cursor_.CommitTrans();
  committed_ = true;
  cursor_.Close();
  settings_.FollowEventCount(rows_);
}
