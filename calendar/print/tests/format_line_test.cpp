// Line breaking measured in a monospaced font, so that a width of n
// characters is reached exactly by the n-th character of a line.
#include "calendar/print/format_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

using Lines = std::vector<std::string>;

// One table row: text broken at a width of widthInCharacters cells of the test font must give
// exactly these lines, in order; name is what test output shows for the row.
struct BreakCase {
  const char* name;
  std::string text;
  int widthInCharacters;
  Lines lines;
};

// gtest prints a failing parameter with this, so a failure names the row rather than showing a
// dump of its fields.
void PrintTo(const BreakCase& row, std::ostream* os) { *os << row.name; }

class FormatLineTest : public ::testing::TestWithParam<BreakCase> {
 protected:
  // The 400 by 100 image is only a surface to measure on; the monospaced font is selected once
  // here, so every extent and every break below is measured in it.
  FormatLineTest() : image_(400, 100, QImage::Format_RGB32), dc_(image_), font_(platform::ui::FontSpec{"Liberation Mono", 20}) {
    dc_.Select(font_);
  }

  // The extent of n 'x' characters; in this font that is n cells, so Width(4) holds exactly four
  // characters of any kind.
  int Width(int characters) const { return dc_.GetTextExtent(std::string(characters, 'x')).cx; }

  // Calls NextLine from each NextStart until it returns an empty line; the check that NextStart
  // moves past start stops a line that makes no progress from looping forever.
  Lines AllLines(const std::string& text, int widthInCharacters) {
    CFormatLine1 format;
    format.SetText(text, dc_);
    Lines lines;
    std::size_t start = 0;
    for (std::string line = format.NextLine(start, Width(widthInCharacters)); !line.empty();
         line = format.NextLine(start, Width(widthInCharacters))) {
      EXPECT_GT(format.NextStart(), start);
      lines.push_back(line);
      start = format.NextStart();
    }
    return lines;
  }

  QImage image_;
  platform::ui::DeviceContext dc_;
  platform::ui::Font font_;
};

TEST_P(FormatLineTest, BreaksIntoTheseLines) {
  EXPECT_EQ(AllLines(GetParam().text, GetParam().widthInCharacters), GetParam().lines);
}

// The expected lines show that a line end prints as blanks (two for CR LF, one for a lone LF or
// CR), that an empty paragraph prints as one blank, that a tab counts as ten blanks, and that a
// word wider than the line is cut after the character reaching the width.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatLineTest,
    ::testing::Values(
        BreakCase{"FitsOnOneLine", "short", 10, {"short"}},
        BreakCase{"CrLfEndsALineTogether", "ab\r\ncd", 10, {"ab  ", "cd"}},
        BreakCase{"LineFeedAloneEndsTheLineAlone", "ab\ncd", 10, {"ab ", "cd"}},
        BreakCase{"CarriageReturnAloneEndsTheLine", "ab\rcd", 10, {"ab ", "cd"}},
        BreakCase{"EmptyLinesBetweenParagraphs", "ab\n\ncd", 10, {"ab ", " ", "cd"}},
        BreakCase{"BlankAsTheLastCharacter", "abcd efgh", 5, {"abcd ", "efgh"}},
        BreakCase{"LineEndsAfterTheLastBlank", "ab cdefgh", 5, {"ab ", "cdefg", "h"}},
        BreakCase{"LastBlankOfSeveral", "a b cdef", 6, {"a b ", "cdef"}},
        BreakCase{"WordLongerThanTheWidthIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        BreakCase{"LongWordAfterAShortOne", "ab cdefghijkl", 4, {"ab ", "cdef", "ghij", "kl"}},
        BreakCase{"WidthReachedRightBeforeALineEnd", "abcd\nef", 4, {"abcd", " ", "ef"}},
        BreakCase{"TabIsTenBlanks", "a\tb", 20, {"a          b"}},
        BreakCase{"TabsBreakLikeBlanks", "\tab", 8, {"        ", "  ab"}},
        BreakCase{"CharactersAreNeverSplit", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2,
                  {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        BreakCase{"EmptyText", "", 10, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// A start at or past the end gives an empty line rather than failing; from a start inside the text
// the rest comes back and NextStart lands on the end, 3.
TEST_F(FormatLineTest, NothingFromTheEndOrBeyond) {
  CFormatLine1 format;
  format.SetText("abc", dc_);
  EXPECT_EQ(format.NextLine(3, Width(10)), "");
  EXPECT_EQ(format.NextLine(7, Width(10)), "");
  EXPECT_EQ(format.NextLine(1, Width(10)), "bc");
  EXPECT_EQ(format.NextStart(), 3u);
}

}  // namespace
