/*
 * Checks the time list the event dialog offers: the all-day entry followed by 48 half hours, the
 * times of the day's other events removed without regard to case, the event's own time kept, and
 * both stored all-day forms shown as the all-day entry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/events/dialog/time_list.h"
#include "calendar/events/event_rows.h"

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(TimeListTest, OffersAllDayAndEveryHalfHourInOrder) {
  const std::vector<std::string> list = FreeTimeList(" all day", {});
  ASSERT_EQ(list.size(), 49u);
  EXPECT_EQ(list[0], " all day");
  EXPECT_EQ(list[1], "12:00 am");
  EXPECT_EQ(list[2], "12:30 am");
  EXPECT_EQ(list[3], "1:00 am");
  EXPECT_EQ(list[24], "11:30 am");
  EXPECT_EQ(list[25], "12:00 pm");
  EXPECT_EQ(list[48], "11:30 pm");
}

TEST(TimeListTest, LeavesOutTheTimesOfOtherEventsButNeverAllDay) {
  // Only two entries go, so 49 - 2 = 47: "2:30 PM" removes "2:30 pm", while "----" and "9:05 pm"
  // match no entry.
  const std::vector<std::string> list = FreeTimeList(" all day", {"----", "9:00 am", "2:30 PM", "9:05 pm"});
  EXPECT_EQ(list.size(), 47u);
  EXPECT_FALSE(Holds(list, "9:00 am"));
  EXPECT_FALSE(Holds(list, "2:30 pm"));
  EXPECT_TRUE(Holds(list, " all day"));
}

TEST(TimeListTest, KeepsTheEventsOwnTime) {
  const std::vector<std::string> list = FreeTimeList("9:00 am", {"9:00 am", "2:30 pm"});
  EXPECT_TRUE(Holds(list, "9:00 am"));
  EXPECT_FALSE(Holds(list, "2:30 pm"));
}

TEST(TimeListTest, StoredAllDayShowsAsTheAllDayEntry) {
  EXPECT_EQ(TimeBoxText("----"), " all day");
  EXPECT_EQ(TimeBoxText(""), " all day");
  EXPECT_EQ(TimeBoxText("9:05 pm"), "9:05 pm");
}

}  // namespace
