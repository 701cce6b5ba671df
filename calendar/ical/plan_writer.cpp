/*
 * Stores planned events through CSeriesImport: Add holds one plan and finishes at once, while Hold
 * lets a caller queue several plans and call Finish itself. Each planned event gets a stamp, then
 * one row per date, with only the first row of an event starting it.
 */
#include "calendar/ical/plan_writer.h"

#include "calendar/events/event_rows.h"
#include "calendar/events/event_writer.h"
#include "calendar/store/calendar_set.h"

EventFields FieldsOf(const IcalEventPlan& plan, const IcalStoredEvent& stored) {
  EventFields fields;
  fields.subject = plan.subject;
  fields.time = stored.time;
  fields.text = plan.text;
  fields.rule = stored.rule;
  fields.reminderList = plan.reminderList;
  fields.holidaysFile = plan.holidaysFile;
  return fields;
}

CSeriesImport::Added CPlanWriter::Add(const IcalEventPlan& plan) {
  CSeriesImport::Added added = CSeriesImport::Added::Failed;
  // Hold tells the outcome through the callback once it is settled, so Finish must run first;
  // added stays Failed if nothing is told.
  if (!Hold(plan, [&added](CSeriesImport::Added outcome) { added = outcome; }) || !Finish()) {
    return CSeriesImport::Added::Failed;
  }
  return added;
}

bool CPlanWriter::Hold(const IcalEventPlan& plan, CSeriesImport::Outcome told) {
  if (!series_.StartEvent(std::move(told))) return false;
  stamps_.clear();
  for (std::size_t k = 0; k < plan.events.size(); ++k) {
    const IcalStoredEvent& stored = plan.events[k];
    // Only the plan's first event may keep the plan's own stamp; every later event of the plan
    // gets a new one.
    stamps_.push_back(StampFor(k == 0 ? plan.stamp : std::nullopt));
    const EventRowValues values = RowValuesOf(FieldsOf(plan, stored), stamps_.back());
    for (std::size_t d = 0; d < stored.dates.size(); ++d) {
      StartEventRow(set_, values, stored.dates[d], d == 0);
      series_.AddRow();
    }
  }
  return true;
}

std::string CPlanWriter::StampFor(const std::optional<std::string>& fromPlan) {
  if (fromPlan && used_.count(*fromPlan) == 0) {
    set_.WholeSeries(*fromPlan);
    // EOF after WholeSeries means no stored row carries the stamp, so it can be reused.
    if (set_.IsEOF()) {
      used_.insert(*fromPlan);
      return *fromPlan;
    }
  }
  std::string stamp = newStamps_.NewStamp();
  while (!used_.insert(stamp).second) stamp = newStamps_.NewStamp();
  return stamp;
}
