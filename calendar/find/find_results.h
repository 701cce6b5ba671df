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
  // keeps its query; returns how many events it found. Throws DatabaseError,
  // and then the rows and the kept query stay as they were.
  long Search(const std::string& pattern);
  // Fills the rows from the result row at a 1-based position, as of today,
  // first putting the kept query back when another user of the set ran one
  // meanwhile. Throws DatabaseError.
  void FillPage(long position);

  const Rows& Page() const { return rows_; }
  // The number of events the last search found.
  long Count() const { return count_; }

 private:
  bool SetHoldsSearch() const;
  void PutSearchBack();

  CCalendarSet& set_;
  long count_ = 0;
  Rows rows_;
  std::string savedFilter_;
  std::string savedSort_;
  std::vector<platform::odbc::Parameter> savedParameters_;
};

// The message of a failed search: a rejected query tells the user to remove
// special characters, any other error is shown with the driver's text.
std::string SearchErrorText(const platform::odbc::DatabaseError& error);
