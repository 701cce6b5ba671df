#include "calendar/reminders/window/reminder_text.h"

#include "calendar/views/date_header.h"

ReminderText MakeReminderText(int day, int month, int year, const std::string& time, const std::string& subject) {
  ReminderText text{CDateHeader().LongHeading(month, day, year), subject};
  if (time != "----" && !time.empty()) text.line = time + "  " + subject;
  return text;
}
