#include "calendar/views/year_marks.h"

#include <utility>
#include <vector>

#include "calendar/store/calendar_set.h"
#include "calendar/views/year.h"

void ReadYearMarks(CCalendarSet& set, CYear& year) {
  const std::vector<std::pair<int, int>> days = set.DaysOfYear(year.GetYear());
  year.ClearMarks();
  for (const auto& [month, day] : days) year.MarkDay(month, day);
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
