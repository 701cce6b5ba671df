// The search behind the results list, run on the program's one shared
// appointment set, and the six rows of the page shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar/find/find_scroll.h"
#include "calendar/find/found_row.h"
#include "platform/odbc/record_set.h"

class CCalendarSet;

class CFindResults final {
 public:
  using Rows = std::array<FoundRow, kFoundRowsPerPage>;

  // The set is borrowed for the object's lifetime.
  explicit CFindResults(CCalendarSet& set);
  CFindResults(const CFindResults&) = delete;
  CFindResults& operator=(const CFindResults&) = delete;

  // Runs the search for a pattern made by CCalendarSet::SearchPattern and
  // keeps it for the pages; returns how many events it found, counted by
  // the engine. Reads only the first pages. Throws DatabaseError, and then
  // the rows and the kept search stay as they were.
  long Search(const std::string& pattern);
  // Fills the rows from the result row at a 1-based position, as of today.
  // Reads a few pages around it from the database, unless the set still
  // holds them from the page before. Throws DatabaseError, and then the
  // rows stay as they were.
  void FillPage(long position);

  const Rows& Page() const { return rows_; }
  // The number of events the last search found.
  long Count() const { return count_; }

 private:
  // A few pages from a little before the row at a 0-based position.
  static platform::odbc::RowWindow WindowAround(long first);
  bool SetHolds(long first) const;
  // The set holds the window of the kept search.
  void KeepRead(const platform::odbc::RowWindow& window);

  CCalendarSet& set_;
  long count_ = 0;
  Rows rows_;
  std::string pattern_;
  // The query the set ran for the rows it was last read around.
  std::string readFilter_;
  std::string readSort_;
  std::vector<platform::odbc::Parameter> readParameters_;
  platform::odbc::RowWindow readWindow_;
};

// The message of a failed search: a rejected query tells the user to remove
// special characters, any other error is shown with the driver's text.
std::string SearchErrorText(const platform::odbc::DatabaseError& error);
