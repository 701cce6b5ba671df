// Storing planned events inside a transaction the caller holds, each whole
// or not at all, under stamps no other event uses. The iCalendar import and
// the sync store what they read this way.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/backup/series_import.h"
#include "calendar/ical/ical_import.h"
#include "calendar/store/timestamp.h"

class CCalendarSet;
struct EventFields;

// The fields the event writer stores for one planned event.
EventFields FieldsOf(const IcalEventPlan& plan, const IcalStoredEvent& stored);

class CPlanWriter final {
 public:
  // set: open to add rows to (ImportTarget), in the caller's transaction.
  // stamps: the caller's, so that writers one after the other never repeat
  // a stamp within a second.
  CPlanWriter(CCalendarSet& set, CTimestamp& stamps,
              CSeriesImport::Failures failures = CSeriesImport::Failures::Shown)
      : set_(set), series_(set, failures), newStamps_(stamps) {}

  // Added as well for a plan that stores nothing. Throws DatabaseError.
  CSeriesImport::Added Add(const IcalEventPlan& plan);

  // The stamps of the events the last Add stored, in the plan's order.
  const std::vector<std::string>& Stamps() const { return stamps_; }
  // The rows added so far.
  int Rows() const { return rows_; }

 private:
  // The plan's stamp while no stored event and no event of this writer has
  // it; else a new one.
  std::string StampFor(const std::optional<std::string>& fromPlan);

  CCalendarSet& set_;
  CSeriesImport series_;
  CTimestamp& newStamps_;
  std::set<std::string> used_;
  std::vector<std::string> stamps_;
  int rows_ = 0;
};
