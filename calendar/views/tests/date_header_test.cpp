// Date headings as the strip and the dialogs print them.
#include "calendar/views/date_header.h"

#include <gtest/gtest.h>

namespace {

TEST(DateHeader, LongHeadingSpacingAndNumbers) {
  CDateHeader header;
  EXPECT_EQ(header.LongHeading(1, 1, 2003), "Wednesday  January 1   1/1/2003");
  EXPECT_EQ(header.Text(), "Wednesday  January 1   1/1/2003");
  EXPECT_EQ(header.LongHeading(12, 31, 9999), "Friday  December 31   12/31/9999");
}

TEST(DateHeader, ShortHeading) {
  CDateHeader header;
  EXPECT_EQ(header.ShortHeading(2, 29, 2004), "Sunday  February 29");
}

TEST(DateHeader, MonthOutOfRangeHasNoName) {
  CDateHeader header;
  const std::string& text = header.ShortHeading(13, 1, 2003);
  // weekday, two blanks, an empty name, one blank, the day
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 4), "   1");
}

}  // namespace
