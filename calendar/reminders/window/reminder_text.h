// The text of one reminder: the long date heading, then the time (unless
// the event lasts all day) and the subject.
#pragma once

#include <string>

struct ReminderText {
  std::string heading;
  std::string line;

  // The pop-up's message: heading, a line break, the line.
  std::string Message() const { return heading + "\n" + line; }
};

ReminderText MakeReminderText(int day, int month, int year, const std::string& time, const std::string& subject);
