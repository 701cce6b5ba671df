// Searching and paging on the shared appointment set. The engine counts the
// events found and each page reads only the rows around it, so that a search
// costs its count and a page, however much it finds. Other users (the event
// dialog, the marks, the reminder scan from a timer) run their own queries
// on the same set between two pages, so a page trusts the set only while it
// holds the rows it was last given.
#include "calendar/find/find_results.h"

#include <algorithm>
#include <utility>

#include "calendar/store/calendar_set.h"
#include "platform/clock/clock.h"

namespace {

constexpr const char* kRejectedState = "37000";
// Pages are read a few at a time, from a little before the one asked for,
// so that paging by a line or a page mostly moves within rows read.
constexpr long kPagesRead = 5;
constexpr long kPagesBefore = 2;

CQmDate Today() {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  return CQmDate(now.year, now.month, now.day);
}

}  // namespace

CFindResults::CFindResults(CCalendarSet& set) : set_(set) {}

long CFindResults::Search(const std::string& pattern) {
  // The rows read for the last search may have changed since.
  readFilter_.clear();
  // The first pages come with the search; when they hold every event
  // found, they are its count too, and the table is read once.
  const platform::odbc::RowWindow window = WindowAround(0);
  set_.TextSearch(pattern, window);
  const long read = set_.GetRecordCount();
  count_ = read < window.limit ? read : set_.TextSearchCount(pattern);
  pattern_ = pattern;
  KeepRead(window);
  return count_;
}

bool CFindResults::SetHolds(long first) const {
  if (readFilter_.empty() || !set_.IsOpen() || set_.m_strFilter != readFilter_ || set_.m_strSort != readSort_ ||
      set_.m_parameters != readParameters_ || set_.m_window != readWindow_) {
    return false;
  }
  const long read = set_.GetRecordCount();
  return first >= readWindow_.offset &&
         (first + kFoundRowsPerPage <= readWindow_.offset + read || read < readWindow_.limit);
}

platform::odbc::RowWindow CFindResults::WindowAround(long first) {
  return {std::max(0L, first - kPagesBefore * kFoundRowsPerPage), kPagesRead * kFoundRowsPerPage};
}

void CFindResults::KeepRead(const platform::odbc::RowWindow& window) {
  readFilter_ = set_.m_strFilter;
  readSort_ = set_.m_strSort;
  readParameters_ = set_.m_parameters;
  readWindow_ = window;
}

void CFindResults::FillPage(long position) {
  const long first = std::max(position, 1L) - 1;
  if (!SetHolds(first)) {
    const platform::odbc::RowWindow window = WindowAround(first);
    set_.TextSearch(pattern_, window);
    KeepRead(window);
  }
  Rows rows;
  set_.MoveFirst();
  for (long i = readWindow_.offset; i < first && !set_.IsEOF(); ++i) set_.MoveNext();
  const CQmDate today = Today();
  for (FoundRow& row : rows) {
    if (set_.IsEOF()) break;
    row = FoundRowOf(set_, today);
    set_.MoveNext();
  }
  rows_ = std::move(rows);
}

std::string SearchErrorText(const platform::odbc::DatabaseError& error) {
  if (error.State() == kRejectedState) return "Invalid search string. Please remove special characters.";
  return "SQL error: " + error.Message();
}
