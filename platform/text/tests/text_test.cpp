/*
 * Tests for the text conversions: Windows-1252 to and from UTF-8 with '?' for what has no form,
 * the exact form that refuses instead, UTF-16 with U+FFFD for lone surrogates and broken bytes,
 * the UTF-8 well-formedness check, and Format.
 */
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <optional>

using platform::text::Cp1252ToUtf8;
using platform::text::Format;
using platform::text::Utf16ToUtf8;
using platform::text::Utf8ToCp1252;
using platform::text::Utf8ToCp1252Exact;
using platform::text::Utf8ToUtf16;

TEST(Text, TradeMarkAndEuroBothWays) {
  // Checks a byte from the 0x80..0x9F block, which goes through the lookup table, in both
  // directions.
  EXPECT_EQ(Cp1252ToUtf8("TavloCalendar\x99"), "TavloCalendar\u2122");
  EXPECT_EQ(Utf8ToCp1252("TavloCalendar\u2122"), "TavloCalendar\x99");
  EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\u20AC\u00E9");
  EXPECT_EQ(Utf8ToCp1252("\u20AC\u00E9"), "\x80\xE9");
}

TEST(Text, EveryByteSurvivesARoundTrip) {
  std::string all;
  // Bytes 1..255 cover the ASCII range, the whole table block and the Latin-1 range that maps to
  // itself.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Text, UnmappableAndBrokenUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\u4E2Db"), "a?b");
  // A lead byte at the end of the input has no room for its continuation, so the decoder reports
  // it as one broken byte.
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");          // cut in the middle
  // Only the lead byte is lost; decoding resumes at '(' instead of swallowing it as a
  // continuation.
  EXPECT_EQ(Utf8ToCp1252("a\xC3(b"), "a?(b");      // bad continuation
  EXPECT_EQ(Utf8ToCp1252("\xFF"), "?");
}

TEST(Text, FormatsAnyLength) {
  EXPECT_EQ(Format("%.4d-%.2d-%.2d", 2003, 1, 9), "2003-01-09");
  // The length comes from measuring first, so output longer than any fixed buffer still arrives
  // whole.
  EXPECT_EQ(Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
  // A zero measured length skips the second formatting pass and returns the empty string.
  EXPECT_EQ(Format("%s", ""), "");
}

TEST(Text, ExactWindows1252OnlyWhenEveryCharacterFits) {
  struct Case {
    const char* name;
    std::string utf8;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"plain", "Christmas Day", "Christmas Day"},
      {"empty", "", ""},
      {"a question mark is itself", "Why?", "Why?"},
      {"trade mark and euro", "\u2122 \u20AC", "\x99 \x80"},
      {"undefined byte kept as C1 control", "\u0081", "\x81"},
      {"Cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442", std::nullopt},
      {"Greek among Latin", "Alpha \u03B1", std::nullopt},
      {"emoji", "party \U0001F389", std::nullopt},
      {"broken UTF-8", "a\xC3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252Exact(c.utf8), c.bytes) << c.name;
}

TEST(Text, Utf16BothWays) {
  const std::string mixed = "Z\u00FCrich \u041C\u043E\u0441\u043A\u0432\u0430 \u4E2D \U0001F389";
  const std::u16string units = Utf8ToUtf16(mixed);
  EXPECT_EQ(units, u"Z\u00FCrich \u041C\u043E\u0441\u043A\u0432\u0430 \u4E2D \U0001F389");
  // Z, ü, r, i, c, h, a space, six Cyrillic letters, a space, one CJK character and a space give
  // 16 units; the emoji's pair adds 2.
  EXPECT_EQ(units.size(), 18u);  // the emoji is a surrogate pair
  EXPECT_EQ(Utf16ToUtf8(units), mixed);
  EXPECT_EQ(Utf16ToUtf8(u""), "");
}

TEST(Text, LoneSurrogatesAndBrokenBytesBecomeReplacementCharacters) {
  // A high surrogate followed by a non-surrogate is lone; the next unit 'b' is still read on its
  // own.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83C), u'b'}), "a\uFFFDb");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDF89)}), "\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD83C)}), "\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
}

TEST(Text, Utf8CheckRefusesEveryMalformedForm) {
  EXPECT_TRUE(platform::text::IsUtf8(""));
  EXPECT_TRUE(platform::text::IsUtf8("plain, Ωμέγα, 日本語, \xF0\x9F\x98\x80"));
  EXPECT_FALSE(platform::text::IsUtf8("caf\xE9"));              // Windows-1252
  EXPECT_FALSE(platform::text::IsUtf8("\xC3"));                 // cut short
  EXPECT_FALSE(platform::text::IsUtf8("\x80"));                 // stray continuation
  // Decodes to 0x2F, below the 0x80 shortest value for a two-byte sequence.
  EXPECT_FALSE(platform::text::IsUtf8("\xC0\xAF"));             // overlong
  // Decodes to 0xD800, the first surrogate.
  EXPECT_FALSE(platform::text::IsUtf8("\xED\xA0\x80"));         // surrogate
  // Decodes to 0x110000, one past the last code point.
  EXPECT_FALSE(platform::text::IsUtf8("\xF4\x90\x80\x80"));     // above U+10FFFF
}
