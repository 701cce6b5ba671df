// Searching and paging on the shared appointment set. Other users (the
// event dialog, the marks, the reminder scan from a timer) run their own
// queries on the same set between two pages, so a page never trusts what
// the set holds.
#include "calendar/find/find_results.h"

#include "calendar/store/calendar_set.h"
#include "platform/clock/clock.h"

namespace {

constexpr const char* kRejectedState = "37000";

CQmDate Today() {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  return CQmDate(now.year, now.month, now.day);
}

}  // namespace

CFindResults::CFindResults(CCalendarSet& set) : set_(set) {}

long CFindResults::Search(const std::string& pattern) {
  set_.TextSearch(pattern);
  savedFilter_ = set_.m_strFilter;
  savedSort_ = set_.m_strSort;
  savedParameters_ = set_.m_parameters;
  count_ = set_.GetRecordCount();
  return count_;
}

bool CFindResults::SetHoldsSearch() const {
  return set_.IsOpen() && set_.m_strFilter == savedFilter_ && set_.m_strSort == savedSort_ &&
         set_.m_parameters == savedParameters_;
}

void CFindResults::PutSearchBack() {
  set_.m_strFilter = savedFilter_;
  set_.m_strSort = savedSort_;
  set_.m_parameters = savedParameters_;
  if (set_.IsOpen()) {
    set_.Requery();
  } else {
    set_.Open();
  }
}

void CFindResults::FillPage(long position) {
  if (!SetHoldsSearch()) PutSearchBack();
  rows_ = Rows{};
  if (set_.GetRecordCount() == 0) return;
  set_.MoveFirst();
  for (long i = 1; i < position && !set_.IsEOF(); ++i) set_.MoveNext();
  const CQmDate today = Today();
  for (FoundRow& row : rows_) {
    if (set_.IsEOF()) break;
    row = FoundRowOf(set_, today);
    set_.MoveNext();
  }
}

std::string SearchErrorText(const platform::odbc::DatabaseError& error) {
  if (error.State() == kRejectedState) return "Invalid search string. Please remove special characters.";
  return "SQL error: " + error.Message();
}
