// iCalendar (.ics) export and import over the shared record sets: the jobs
// of the Backup menu's iCalendar commands, without their windows. Each job
// walks a cursor of its own over the shared set's connection, which a
// timer's scan or marks refresh inside its pump cannot move. An import is
// one transaction on that connection, with the stored event count written
// in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/ical/ical_report.h"

class CCalendarSet;
class CLogonSet;
class WorkProgress;
struct icalcomponent_impl;

class CIcalTransfer final {
 public:
  // The record sets are borrowed; the settings set is open and on its row.
  // scanReminders runs at the end of every import that changed the calendar.
  CIcalTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                std::function<void()> scanReminders);
  CIcalTransfer(const CIcalTransfer&) = delete;
  CIcalTransfer& operator=(const CIcalTransfer&) = delete;

  // Every event into an iCalendar file at path, a series once. False when the
  // file could not be made or written (the user was told) or the user
  // cancelled; a previous file there is then kept.
  bool ExportCalendar(const std::string& path);
  // The events the last export wrote.
  int Exported() const { return exported_; }
  // The events of an iCalendar file that the calendar lacks. The report of a
  // completed import; nothing when the file was refused, the import failed
  // or the user cancelled (the user was told of a fault; nothing changed).
  std::optional<CIcalReport> ImportCalendar(const std::string& path);

 private:
  std::optional<CIcalReport> ImportEvents(const std::vector<icalcomponent_impl*>& events);

  CCalendarSet& set_;
  CLogonSet& settings_;
  WorkProgress& progress_;
  std::function<void()> scanReminders_;
  int exported_ = 0;
};
