// The year view's day marks as the store has them, read on demand and
// followed while other calendars on the same data source change events.
#pragma once

#include <memory>

class CCalendarSet;
class CYear;

// Marks the days of the view's year that have events, with their counts.
// Throws DatabaseError; the marks are then left as they were.
void ReadYearMarks(CCalendarSet& set, CYear& year);

// Follows changes another calendar makes. It reads through a record set of
// its own, so that it never moves the shared set under a dialog or a job
// that is using it, and it can run from a timer at any moment.
class CMarksFollower final {
 public:
  explicit CMarksFollower(CYear& year);
  ~CMarksFollower();
  CMarksFollower(const CMarksFollower&) = delete;
  CMarksFollower& operator=(const CMarksFollower&) = delete;

  // Reads the marks again; true when they were read (the caller redraws).
  // A store that cannot be read leaves the marks as they were and reports
  // nothing: the user did not ask for this read, and the next command that
  // reaches the store shows the error. The next call connects afresh.
  bool Follow();

 private:
  CYear& year_;
  std::unique_ptr<CCalendarSet> set_;
};
