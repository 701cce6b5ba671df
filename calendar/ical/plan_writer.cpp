#include "calendar/ical/plan_writer.h"

#include "calendar/events/event_rows.h"
#include "calendar/events/event_writer.h"
#include "calendar/store/calendar_set.h"

CSeriesImport::Added PlanWriter::Add(const IcalEventPlan& plan) {
  series_.StartEvent();
  for (std::size_t k = 0; k < plan.events.size(); ++k) {
    const IcalStoredEvent& stored = plan.events[k];
    EventFields fields;
    fields.subject = plan.subject;
    fields.time = stored.time;
    fields.text = plan.text;
    fields.rule = stored.rule;
    fields.reminderList = plan.reminderList;
    fields.holidaysFile = plan.holidaysFile;
    const EventRowValues values = RowValuesOf(fields, StampFor(k == 0 ? plan.stamp : std::nullopt));
    for (std::size_t d = 0; d < stored.dates.size(); ++d) {
      StartEventRow(set_, values, stored.dates[d], d == 0);
      const int before = series_.EventRows();
      const CSeriesImport::Added added = series_.AddRow();
      if (added == CSeriesImport::Added::Duplicate) rows_ -= before;
      if (added != CSeriesImport::Added::Added) return added;
      ++rows_;
    }
  }
  return CSeriesImport::Added::Added;
}

std::string PlanWriter::StampFor(const std::optional<std::string>& fromFile) {
  if (fromFile && used_.count(*fromFile) == 0) {
    set_.WholeSeries(*fromFile);
    if (set_.IsEOF()) {
      used_.insert(*fromFile);
      return *fromFile;
    }
  }
  std::string stamp = stamps_.NewStamp();
  while (!used_.insert(stamp).second) stamp = stamps_.NewStamp();
  return stamp;
}
