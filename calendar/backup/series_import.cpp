#include "calendar/backup/series_import.h"

#include <algorithm>
#include <utility>

#include "calendar/events/event_writer.h"
#include "platform/odbc/database_error.h"

using platform::odbc::DatabaseError;

namespace {

// Rows held before a new event writes them: enough that the query and the
// statements are few, few enough that memory stays small.
constexpr std::size_t kHeldRows = 2000;

}  // namespace

bool CSeriesImport::StartEvent(Outcome told) {
  if (rows_.size() >= kHeldRows && !Write(false)) return false;
  // An event that holds no row yet gives way to the new one.
  if (!events_.empty() && events_.back().firstRow == rows_.size() && !events_.back().told) events_.pop_back();
  events_.push_back({rows_.size(), std::move(told)});
  return true;
}

void CSeriesImport::AddRow(const std::string& series) {
  if (events_.empty()) events_.push_back({rows_.size(), {}});
  rows_.push_back({{set_.m_Date, set_.m_USA_Time, set_.m_Subject}, series});
  set_.QueueAdd();
}

bool CSeriesImport::Finish(bool dropLast) { return Write(dropLast); }

std::vector<bool> CSeriesImport::Settle(const std::vector<HeldEvent>& events, const std::vector<HeldRow>& rows,
                                        bool dropLast, std::vector<Added>& outcomes) {
  std::vector<std::string> dates;
  for (const HeldRow& row : rows) dates.push_back(row.key.date);
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  std::vector<CCalendarSet::RowKey> present = set_.KeysOnDates(dates);
  std::sort(present.begin(), present.end());

  // As if the rows went in one by one: a row meets the stored rows and the
  // rows that went in before it.
  std::vector<bool> keep(rows.size(), false);
  const auto byKey = [](const CCalendarSet::RowKey* a, const CCalendarSet::RowKey* b) { return *a < *b; };
  std::set<const CCalendarSet::RowKey*, decltype(byKey)> added(byKey);
  for (std::size_t e = 0; e < events.size(); ++e) {
    const std::size_t end = e + 1 < events.size() ? events[e + 1].firstRow : rows.size();
    std::vector<std::size_t> taken;
    bool refused = false;
    for (std::size_t r = events[e].firstRow; r < end && !refused; ++r) {
      const HeldRow& row = rows[r];
      if (!row.series.empty() && row.series == rejected_) continue;
      if (std::binary_search(present.begin(), present.end(), row.key) || added.count(&row.key) != 0) {
        for (std::size_t t : taken) {
          keep[t] = false;
          added.erase(&rows[t].key);
        }
        taken.clear();
        refused = true;
        if (!row.series.empty()) rejected_ = row.series;
        continue;
      }
      keep[r] = true;
      added.insert(&row.key);
      taken.push_back(r);
    }
    if (dropLast && e + 1 == events.size()) {
      dropped_ = static_cast<int>(taken.size());
      for (std::size_t t : taken) keep[t] = false;
    }
    outcomes.push_back(refused ? Added::Duplicate : Added::Added);
  }
  return keep;
}

bool CSeriesImport::Write(bool dropLast) {
  const std::vector<HeldEvent> events = std::exchange(events_, {});
  const std::vector<HeldRow> rows = std::exchange(rows_, {});
  std::vector<Added> outcomes;
  try {
    const std::vector<bool> keep = Settle(events, rows, dropLast, outcomes);
    set_.WriteQueued(&keep);
    written_ += static_cast<int>(std::count(keep.begin(), keep.end(), true));
  } catch (const DatabaseError& error) {
    // The rows still kept in the set go with the transaction's rollback.
    if (failures_ == Failures::Thrown) throw;
    ShowSqlError(error);
    return false;
  }
  for (std::size_t e = 0; e < events.size(); ++e) {
    if (events[e].told) events[e].told(outcomes[e]);
  }
  return true;
}

void RollBackQuietly(CCalendarSet& set) {
  try {
    if (set.GetConnection().InTransaction()) set.Rollback();
  } catch (const DatabaseError&) {
    // Closing the connection rolls back all the same.
  }
  set.Close();
}
