/*
 * Tests CReminderMessages as a ring of sixty numbered entries. Add returns the entry the message
 * went to, entries count from one, and an entry outside the range reads as empty. Once the ring is
 * full, each new message drops the oldest, so entry 1 holds the oldest message kept.
 */
#include "calendar/reminders/reminder_messages.h"

#include <gtest/gtest.h>

#include <string>

TEST(ReminderMessages, FillEntriesInTheOrderMessagesCame) {
  CReminderMessages messages;
  EXPECT_EQ(messages.Current(), 0);
  EXPECT_EQ(messages.Add("one"), 1);
  EXPECT_EQ(messages.Add("two"), 2);
  EXPECT_EQ(messages.Current(), 2);
  EXPECT_EQ(messages.TextAt(1), "one");
  EXPECT_EQ(messages.TextAt(2), "two");
  EXPECT_EQ(messages.TextAt(3), "");
  EXPECT_EQ(messages.TextAt(0), "");
}

TEST(ReminderMessages, TheSixtyFirstOverwritesTheOldestAndSixtyStayReachable) {
  CReminderMessages messages;
  for (int i = 1; i <= 61; ++i) EXPECT_EQ(messages.Add("m" + std::to_string(i)), i <= 60 ? i : 60);
  EXPECT_EQ(messages.TextAt(1), "m2");
  EXPECT_EQ(messages.TextAt(59), "m60");
  EXPECT_EQ(messages.TextAt(60), "m61");
  for (int i = 62; i <= 125; ++i) messages.Add("m" + std::to_string(i));
  // After m125, the sixty kept are m66 to m125, so entry n holds m(n + 65).
  for (int entry = 1; entry <= 60; ++entry) EXPECT_EQ(messages.TextAt(entry), "m" + std::to_string(entry + 65));
  EXPECT_EQ(messages.Current(), 60);
}
