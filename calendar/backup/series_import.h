// Adding the rows of imported events: a duplicate row refuses its whole
// event, so the rows of that event added before it are taken out again.
// The backup import and the iCalendar import share this rule.
#pragma once

#include <string>
#include <vector>

class CCalendarSet;

class CSeriesImport final {
 public:
  enum class Added { Added, Duplicate, Failed };
  // A refused row other than a duplicate: shown to the user as the imports
  // do, or thrown as DatabaseError to a caller that reports it itself.
  enum class Failures { Shown, Thrown };

  explicit CSeriesImport(CCalendarSet& set, Failures failures = Failures::Shown) : set_(set), failures_(failures) {}
  CSeriesImport(const CSeriesImport&) = delete;
  CSeriesImport& operator=(const CSeriesImport&) = delete;

  // The next row belongs to a new event.
  void StartEvent() { eventRows_.clear(); }
  // Rows of the current event added so far.
  int EventRows() const { return static_cast<int>(eventRows_.size()); }
  // Writes the row the set holds after AddNew. A duplicate takes out the
  // rows of its event added before it; a failure was shown to the user or
  // thrown.
  Added AddRow();
  // Deletes the rows of the current event added so far, for an event the
  // file cut short. Their number; throws DatabaseError.
  int TakeOutEvent();

 private:
  // Date, start time and subject of a row: what names it uniquely.
  struct RowKey {
    std::string date;
    std::string usaTime;
    std::string subject;
  };

  CCalendarSet& set_;
  Failures failures_;
  std::vector<RowKey> eventRows_;
};

// Ends a transaction that is still open when an import leaves early, and
// closes the set.
void RollBackQuietly(CCalendarSet& set);
