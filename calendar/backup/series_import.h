// Adding the rows of imported events: a duplicate row refuses its whole
// event, so the rows of that event before it are left out too. The backup
// import, the iCalendar import and the sync share this rule.
//
// Rows are held and go in many at a time: the rows already stored on their
// dates are read with one query, the events are settled against them in the
// order they came, and what is left goes in with multi-row INSERTs. A
// duplicate so costs nothing on any engine, and the outcome is the one of
// adding the rows one by one.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calendar/store/calendar_set.h"

class CSeriesImport final {
 public:
  enum class Added { Added, Duplicate, Failed };
  // A refused row other than a duplicate: shown to the user as the imports
  // do, or thrown as DatabaseError to a caller that reports it itself.
  enum class Failures { Shown, Thrown };
  // Told what became of an event once its rows are settled.
  using Outcome = std::function<void(Added)>;

  explicit CSeriesImport(CCalendarSet& set, Failures failures = Failures::Shown) : set_(set), failures_(failures) {}
  CSeriesImport(const CSeriesImport&) = delete;
  CSeriesImport& operator=(const CSeriesImport&) = delete;

  // The next rows belong to a new event, whose outcome goes to told. Writes
  // the events held so far when they are many; false when that failed (the
  // failure was shown or thrown).
  bool StartEvent(Outcome told = {});
  // Holds the row the set has after AddNew as a row of the current event.
  // series: the creation timestamp of a recurring row; once a row of that
  // series was refused, its later rows are left out, in this event or another.
  void AddRow(const std::string& series = {});
  // Writes every event held; with dropLast, the current one is left out (a
  // file cut it short) and DroppedRows tells how many of its rows would have
  // gone in. False when the write failed (shown or thrown).
  bool Finish(bool dropLast = false);
  int DroppedRows() const { return dropped_; }
  // Rows written so far.
  int Written() const { return written_; }

 private:
  struct HeldRow {
    CCalendarSet::RowKey key;
    std::string series;
  };
  struct HeldEvent {
    std::size_t firstRow = 0;
    Outcome told;
  };

  // Settles and writes the held events; with dropLast all but the current one.
  bool Write(bool dropLast);
  // Which rows go in; the outcome of each event into outcomes.
  std::vector<bool> Settle(const std::vector<HeldEvent>& events, const std::vector<HeldRow>& rows, bool dropLast,
                           std::vector<Added>& outcomes);

  CCalendarSet& set_;
  Failures failures_;
  std::vector<HeldRow> rows_;
  std::vector<HeldEvent> events_;
  std::string rejected_;
  int written_ = 0;
  int dropped_ = 0;
};

// Ends a transaction that is still open when an import leaves early, and
// closes the set.
void RollBackQuietly(CCalendarSet& set);
