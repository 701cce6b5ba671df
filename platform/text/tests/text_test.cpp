#include "platform/text/text.h"

#include <gtest/gtest.h>

using platform::text::Cp1252ToUtf8;
using platform::text::Format;
using platform::text::Utf8ToCp1252;

TEST(Text, TradeMarkAndEuroBothWays) {
  EXPECT_EQ(Cp1252ToUtf8("TavloCalendar\x99"), "TavloCalendar\u2122");
  EXPECT_EQ(Utf8ToCp1252("TavloCalendar\u2122"), "TavloCalendar\x99");
  EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\u20AC\u00E9");
  EXPECT_EQ(Utf8ToCp1252("\u20AC\u00E9"), "\x80\xE9");
}

TEST(Text, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Text, UnmappableAndBrokenUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\u4E2Db"), "a?b");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");          // cut in the middle
  EXPECT_EQ(Utf8ToCp1252("a\xC3(b"), "a?(b");      // bad continuation
  EXPECT_EQ(Utf8ToCp1252("\xFF"), "?");
}

TEST(Text, FormatsAnyLength) {
  EXPECT_EQ(Format("%.4d-%.2d-%.2d", 2003, 1, 9), "2003-01-09");
  EXPECT_EQ(Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
  EXPECT_EQ(Format("%s", ""), "");
}
