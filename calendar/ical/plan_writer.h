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

  // Stores the plan now. Added as well for a plan that stores nothing;
  // Failed when a failure was shown. Throws DatabaseError.
  CSeriesImport::Added Add(const IcalEventPlan& plan);
  // Holds the plan to be stored with others; told its outcome, in the
  // order of the plans, once it is settled. False when writing the plans
  // held before failed (shown). Throws DatabaseError.
  bool Hold(const IcalEventPlan& plan, CSeriesImport::Outcome told);
  // Stores every plan held. False when that failed (shown); throws DatabaseError.
  bool Finish() { return series_.Finish(); }

  // The stamps of the events of the plan last added or held, in the plan's order.
  const std::vector<std::string>& Stamps() const { return stamps_; }
  // The rows stored so far.
  int Rows() const { return series_.Written(); }

 private:
  // The plan's stamp while no stored event and no event of this writer has
  // it; else a new one.
  std::string StampFor(const std::optional<std::string>& fromPlan);

  CCalendarSet& set_;
  CSeriesImport series_;
  CTimestamp& newStamps_;
  std::set<std::string> used_;
  std::vector<std::string> stamps_;
};
