#include "calendar/ical/ical_report.h"

std::string CIcalReport::Text() const { return {}; }
