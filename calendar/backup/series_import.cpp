#include "calendar/backup/series_import.h"

#include "calendar/events/event_writer.h"
#include "calendar/store/calendar_set.h"
#include "platform/odbc/database_error.h"

using platform::odbc::DatabaseError;

// The row goes in as a step of its own, so that a refused row leaves the
// import's transaction usable on every engine.
CSeriesImport::Added CSeriesImport::AddRow() {
  RowKey key{set_.m_Date, set_.m_USA_Time, set_.m_Subject};
  try {
    platform::odbc::StatementStep step(set_.GetConnection());
    set_.Update();
    step.Done();
    eventRows_.push_back(std::move(key));
    return Added::Added;
  } catch (const DatabaseError& error) {
    set_.CancelUpdate();
    if (error.State() != "23000") {
      if (failures_ == Failures::Thrown) throw;
      ShowSqlError(error);
      return Added::Failed;
    }
  }
  try {
    TakeOutEvent();
  } catch (const DatabaseError& error) {
    if (failures_ == Failures::Thrown) throw;
    ShowSqlError(error);
    return Added::Failed;
  }
  return Added::Duplicate;
}

int CSeriesImport::TakeOutEvent() {
  int taken = 0;
  while (!eventRows_.empty()) {
    const RowKey added = eventRows_.back();
    eventRows_.pop_back();
    set_.OneEvent(added.date, added.usaTime, added.subject);
    if (!set_.IsEOF()) set_.Delete();
    ++taken;
  }
  return taken;
}

void RollBackQuietly(CCalendarSet& set) {
  try {
    if (set.GetConnection().InTransaction()) set.Rollback();
  } catch (const DatabaseError&) {
    // Closing the connection rolls back all the same.
  }
  set.Close();
}
