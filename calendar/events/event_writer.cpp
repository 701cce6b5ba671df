// Saving replaces rows, it never edits them: the old rows (the whole series
// of a recurring event) go and new rows are written under a fresh creation
// timestamp, all inside one transaction.
#include "calendar/events/event_writer.h"

#include <cstdint>
#include <optional>

#include "calendar/events/event_rows.h"
#include "calendar/recurrence/recurrence_module.h"
#include "calendar/recurrence/rule_builder.h"
#include "calendar/recurrence/rule_span.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/qm_date.h"
#include "calendar/store/store_messages.h"
#include "calendar/sync/sync_state.h"
#include "platform/clock/clock.h"
#include "platform/odbc/database_error.h"
#include "platform/text/text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

using platform::odbc::DatabaseError;
using platform::ui::Icon;
using platform::ui::ShowMessageBox;

namespace {

constexpr const char* kOneTimeRule = "none";
constexpr const char* kDuplicateState = "23000";
constexpr const char* kNoDatesWarning =
    "The event's recurrence gives no dates.\nPlease, cancel or change the recurrence.";

// Opens the transaction on a closed set, so that every query inside it runs
// afresh, and leaves the set closed again; rolls back unless committed.
class StoreTransaction final {
 public:
  explicit StoreTransaction(CCalendarSet& set) : set_(set) {
    set_.Close();
    set_.BeginTrans();
  }
  ~StoreTransaction() {
    if (!committed_) {
      try {
        set_.Rollback();
      } catch (const DatabaseError&) {
        // The connection ends the transaction either way; the error the
        // caller is handling is the one worth showing.
      }
    }
    set_.Close();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  void Commit() {
    set_.CommitTrans();
    committed_ = true;
  }

 private:
  CCalendarSet& set_;
  bool committed_ = false;
};

void ReportWriteError(const DatabaseError& error) {
  if (error.StateText().compare(6, 5, kDuplicateState) == 0) {
    ShowMessageBox("You already have event with the same Date,Time and Subject.\nPlease, cancel or change it.",
                   kEventMessageCaption, Icon::Warning);
  } else if (error.IsRowGone()) {
    ShowMessageBox(EventChangedElsewhereMessage(), kEventMessageCaption, Icon::Warning);
  } else {
    ShowSqlError(error);
  }
}

}  // namespace

void ShowSqlError(const DatabaseError& error) {
  ShowMessageBox(DatabaseErrorMessage(error), kEventMessageCaption, Icon::Error);
}

CEventWriter::CEventWriter(CCalendarSet& set, EventCountKeeper& owner) : set_(set), owner_(owner) {}

EventCheck CEventWriter::ValidateEvent(const EventFields& event) {
  if (event.time != kAllDayTime) {
    bool takenByOther = false;
    try {
      set_.EventAtTime(event.year, event.month, event.day, event.time);
      for (; !set_.IsEOF() && !takenByOther; set_.MoveNext()) {
        takenByOther = CCalendarSet::OneOccurrenceFilter(set_.m_Year, set_.m_Month, set_.m_Day,
                                                         set_.m_Creation_Timestamp) != event.identity;
      }
    } catch (const DatabaseError& error) {
      ReportWriteError(error);
      return EventCheck::StoreFailed;
    }
    if (takenByOther && ShowMessageBox("Specified time used by a different event.\nDo you want to keep it?",
                                       kEventMessageCaption, Icon::Question,
                                       platform::ui::Buttons::YesNo) == platform::ui::IDNO) {
      return EventCheck::TimeRefused;
    }
  }
  if (WithoutLeadingBlanks(event.subject).empty()) {
    ShowMessageBox("Subject must be entered.", kEventMessageCaption, Icon::None);
    return EventCheck::SubjectMissing;
  }
  return EventCheck::Accepted;
}

bool CEventWriter::SaveEvent(const EventFields& event) {
  platform::ui::WaitCursor wait;
  // The rule of a loaded event comes from the store, where a damaged or
  // foreign rule may yield no date (the old rows would go for nothing) or
  // millions of them; the dialog's limit holds here too.
  if (event.rule != kOneTimeRule) {
    const int dates = SpanOfRule(event.rule, kMaxRuleDates).count;
    if (dates == 0 || dates > kMaxRuleDates) {
      ShowMessageBox(dates == 0 ? kNoDatesWarning : kTooManyDatesMessage, kEventMessageCaption, Icon::Warning);
      return false;
    }
  }
  changedElsewhere_ = false;
  int removed = 0;
  int added = 0;
  try {
    StoreTransaction transaction(set_);
    std::string oldStamp;
    if (!event.identity.empty()) {
      removed = RemoveRows(event.identity, oldStamp);
      // Another calendar on the same data source replaced or deleted the
      // event after it was loaded; writing it now would bring back a copy
      // beside that calendar's change.
      if (removed == 0) throw platform::odbc::RowGoneError();
    }
    const std::string stamp = stamps_.NewStamp();
    added = WriteRows(event, stamp);
    // For the sync an edited event is the same event, changed.
    if (!oldStamp.empty()) {
      CSyncState state(set_.GetConnection());
      if (state.Prepared()) state.Restamp(oldStamp, stamp);
    }
    set_.AddToEventCount(added - removed);
    transaction.Commit();
  } catch (const DatabaseError& error) {
    changedElsewhere_ = error.IsRowGone();
    ReportWriteError(error);
    return false;
  }
  owner_.FollowEventCount(added - removed);
  return true;
}

bool CEventWriter::DeleteEvent(const std::string& identity) {
  if (identity.empty()) return true;
  platform::ui::WaitCursor wait;
  changedElsewhere_ = false;
  int removed = 0;
  try {
    StoreTransaction transaction(set_);
    std::string stamp;
    removed = RemoveRows(identity, stamp);
    set_.AddToEventCount(-removed);
    transaction.Commit();
  } catch (const DatabaseError& error) {
    changedElsewhere_ = error.IsRowGone();
    ReportWriteError(error);
    return false;
  }
  owner_.FollowEventCount(-removed);
  return true;
}

int CEventWriter::RemoveRows(const std::string& identity, std::string& stamp) {
  set_.ByRowFilter(identity);
  // A row that is gone already leaves nothing to remove; the fields would
  // still hold whatever row the set was on before.
  if (set_.IsEOF()) return 0;
  stamp = set_.m_Creation_Timestamp;
  if (set_.m_Occurrence != kOneTimeRule) set_.WholeSeries(stamp);
  int removed = 0;
  for (; !set_.IsEOF(); set_.MoveNext()) {
    set_.Delete();
    ++removed;
  }
  return removed;
}

int CEventWriter::WriteRows(const EventFields& event, const std::string& stamp) {
  const EventRowValues values = RowValuesOf(event, stamp);
  // Rows are added to an open set.
  set_.EventsOfDay(event.year, event.month, event.day, set_.m_strSort);
  if (!set_.IsEOF()) set_.MoveLast();

  if (event.rule == kOneTimeRule) {
    StartEventRow(set_, values, CQmDate(event.year, event.month, event.day), true);
    set_.Update();
    return 1;
  }
  // A series goes in many rows to a statement.
  CRecurrenceModule walk;
  walk.SetRule(event.rule);
  int added = 0;
  while (!walk.IsEnd()) {
    const std::optional<CQmDate> date = walk.NextDate();
    if (!date) break;
    StartEventRow(set_, values, *date, added == 0);
    set_.QueueAdd();
    ++added;
  }
  set_.WriteQueued();
  return added;
}
