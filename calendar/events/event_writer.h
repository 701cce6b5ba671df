// Validating, saving and deleting one event: the only way the event dialog
// writes to the store. A save or a deletion is one transaction on the shared
// appointment set, the stored event count's net change included.
#pragma once

#include <string>

#include "calendar/store/timestamp.h"

class CCalendarSet;
namespace platform::odbc {
class DatabaseError;
}

// Caption of every message box the writer shows.
inline constexpr const char* kEventMessageCaption = "TavloCalendar";

// Shows "SQL error: " and the driver's text, as every writer of events does;
// a wait for another program's lock that gave up is named as such.
void ShowSqlError(const platform::odbc::DatabaseError& error);

// The values of one event as the dialog holds them.
struct EventFields {
  int year = 0;
  int month = 0;
  int day = 0;
  // Row filter of the loaded row (CCalendarSet::OneOccurrenceFilter); empty
  // for a new event.
  std::string identity;
  std::string subject;  // as typed
  std::string time;     // the time box text: a [USA Time] form or " all day"
  std::string text;
  std::string rule = "none";
  std::string reminderList;
  std::string holidaysFile;
};

// The time box text of an all-day event.
inline constexpr const char* kAllDayTime = " all day";

// The owner of the in-memory event count (the main window's settings set).
// The writer stores the count itself, with the rows; the owner is told the
// net change after the commit.
class EventCountKeeper {
 public:
  virtual ~EventCountKeeper() = default;
  virtual void FollowEventCount(int delta) = 0;
};

// Why ValidateEvent refused, so that the dialog can put the focus on the
// field concerned.
enum class EventCheck {
  Accepted,
  TimeRefused,     // the user would not share the time: focus the time box
  SubjectMissing,  // focus the subject
  StoreFailed,     // a database error was shown: focus the subject
};

// One writer per event dialog: its stamp generator lives as long as the
// dialog, so the dialog's saves never repeat a creation timestamp.
class CEventWriter final {
 public:
  CEventWriter(CCalendarSet& set, EventCountKeeper& owner);

  // May ask whether to keep a time another event of the day uses, and
  // reports an empty subject.
  EventCheck ValidateEvent(const EventFields& event);
  // Replaces the event's stored rows with new ones; true when committed.
  // On false the table and the count are as they were and the user was told.
  bool SaveEvent(const EventFields& event);
  // Removes the rows of the event the identity names, the whole series for a
  // recurring one; true when they are gone or nothing was stored.
  bool DeleteEvent(const std::string& identity);
  // After a failed save or deletion: the event had been changed or deleted
  // in another calendar on the same database since it was loaded. The user
  // was told; what the dialog shows is no longer what is stored.
  bool ChangedElsewhere() const { return changedElsewhere_; }

 private:
  // stamp: the removed event's.
  int RemoveRows(const std::string& identity, std::string& stamp);
  int WriteRows(const EventFields& event, const std::string& stamp);

  CCalendarSet& set_;
  EventCountKeeper& owner_;
  CTimestamp stamps_;
  bool changedElsewhere_ = false;
};
