/*
 * Marks the view's year from the store's days with events. A follower rereads them through a
 * record set it creates on first use and drops after a database error.
 */
#include "calendar/views/year_marks.h"

#include <vector>

#include "calendar/store/calendar_set.h"
#include "calendar/views/year.h"

void ReadYearMarks(CCalendarSet& set, CYear& year) {
  // Read before clearing, so a throw leaves the old marks.
  const std::vector<CCalendarSet::DayEvents> days = set.DaysOfYear(year.GetYear());
  year.ClearMarks();
  for (const CCalendarSet::DayEvents& day : days) year.MarkDay(day.month, day.day, day.events);
}

CMarksFollower::CMarksFollower(CYear& year) : year_(year) {}

CMarksFollower::~CMarksFollower() = default;

bool CMarksFollower::Follow() {
  try {
    if (!set_) set_ = std::make_unique<CCalendarSet>();
    ReadYearMarks(*set_, year_);
    return true;
  } catch (const platform::odbc::DatabaseError&) {
    set_.reset();
    return false;
  }
}
