// Stores planned events inside a transaction the caller holds, each event
// whole or not at all, under stamps no other event uses: the iCalendar
// import and the refresh of a subscription store their events this way.
#pragma once

#include <set>
#include <string>

#include "calendar/backup/series_import.h"
#include "calendar/ical/ical_import.h"
#include "calendar/store/timestamp.h"

class CCalendarSet;

class PlanWriter final {
 public:
  // The set is opened with ImportTarget and lent for the writer's lifetime.
  explicit PlanWriter(CCalendarSet& set) : set_(set), series_(set) {}
  PlanWriter(const PlanWriter&) = delete;
  PlanWriter& operator=(const PlanWriter&) = delete;

  // Added as well for a plan that stores nothing. Throws DatabaseError.
  CSeriesImport::Added Add(const IcalEventPlan& plan);
  // The rows added so far.
  int Rows() const { return rows_; }

 private:
  // The file's stamp while no stored event and no event of this import
  // has it; else a new one.
  std::string StampFor(const std::optional<std::string>& fromFile);

  CCalendarSet& set_;
  CSeriesImport series_;
  CTimestamp stamps_;
  std::set<std::string> used_;
  int rows_ = 0;
};
