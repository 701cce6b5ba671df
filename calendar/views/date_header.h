// Date headings printed by the strip, the reminder window, the find list,
// the event dialog and printing.
#pragma once

#include <string>

class CDateHeader final {
 public:
  // "Wednesday  January 1   1/1/2003"
  const std::string& LongHeading(int month, int day, int year);
  // "Wednesday  January 1"
  const std::string& ShortHeading(int month, int day, int year);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
