// Changes of the calendar in one transaction on a cursor of its own, the
// stored event count and the agreed state included: a sync's local change
// commits whole with the state it concerns, or not at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/ical/ical_export.h"
#include "calendar/ical/ical_import.h"
#include "calendar/store/calendar_set.h"

class CLogonSet;
class CTimestamp;

class CLocalChange final {
 public:
  // shared: the calendar's set, whose connection the change joins. Throws
  // DatabaseError, as every member does.
  CLocalChange(CCalendarSet& shared, CLogonSet& settings, CTimestamp& stamps);
  // Rolls back unless committed.
  ~CLocalChange();
  CLocalChange(const CLocalChange&) = delete;
  CLocalChange& operator=(const CLocalChange&) = delete;

  // The event of the stamp as its rows read now, dates ascending.
  std::optional<ExportedEvent> Read(const std::string& stamp);
  void Delete(const std::string& stamp);
  // Stores a plan; its stamps, none when one of its events is in the
  // calendar already.
  std::optional<std::vector<std::string>> Write(const IcalEventPlan& plan);
  void Commit();

 private:
  CCalendarSet cursor_;
  CLogonSet& settings_;
  CTimestamp& stamps_;
  int rows_ = 0;
  bool committed_ = false;
};
