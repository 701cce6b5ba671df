// Which reminder codes an occurrence keeps when it is written.
#include "calendar/events/reminder_list.h"

#include <gtest/gtest.h>

namespace {

// Builds a local time from its parts; second defaults to 0, since most cases need only minutes.
platform::DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  platform::DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

TEST(StoredReminderListTest, CodesWhoseLeadTimeHasPassedGoFromTheFront) {
  struct Case {
    const char* name;
    std::string list;
    platform::DateTime start, now;
    std::string kept;
  };
  // A code is kept while the start is at least its lead time after now: 18:00 from 10:00 keeps 08h
  // exactly, 17:59 drops it, and 10:30 from 10:00:01 drops 30m by one second. Codes go only from
  // the front, so an hour code behind a passed day code stays.
  const Case cases[] = {
      {"exactly eight hours", "08h04h", At(2003, 1, 8, 18, 0), At(2003, 1, 8, 10, 0), "08h04h"},
      {"a minute less", "08h04h", At(2003, 1, 8, 17, 59), At(2003, 1, 8, 10, 0), "04h"},
      {"seconds count against the minutes", "30m05m", At(2003, 1, 8, 10, 30), At(2003, 1, 8, 10, 0, 1), "05m"},
      {"only codes at the front", "01d15m", At(2003, 1, 8, 10, 20), At(2003, 1, 8, 10, 0), "15m"},
      {"an hour code waits behind", "90d01h", At(2003, 1, 9, 10, 0), At(2003, 1, 8, 10, 0), "01h"},
      {"all passed", "90d60d30d07d02d01d08h04h01h30m15m05m", At(2003, 1, 8, 10, 4), At(2003, 1, 8, 10, 0), ""},
      {"across the year", "01h", At(2004, 1, 1, 0, 0), At(2003, 12, 31, 23, 0), "01h"},
      {"across a leap day", "02d01d", At(2004, 3, 1, 12, 0), At(2004, 2, 28, 12, 0), "02d01d"},
      {"starting now", "05m", At(2003, 1, 8, 10, 0), At(2003, 1, 8, 10, 0), ""},
      {"nothing chosen", "", At(2003, 2, 8, 10, 0), At(2003, 1, 8, 10, 0), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredReminderList(c.list, c.start, c.now), c.kept);
  }
}

}  // namespace
