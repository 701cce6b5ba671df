// The year entry's editing keys as sequences of keys with the text, caret
// and selection they leave behind.
#include "calendar/views/year_edit_buffer.h"

#include <gtest/gtest.h>

#include "render.h"

#include <string>
#include <vector>

namespace {

using views::CharBox;
using views::CYearEditBuffer;

// One key per character: digits type, D = Delete, < > = Left Right,
// H E = Home End, lower case = with Shift, A = activate, X = deactivate,
// C = commit, Y = set year 2003.
void Play(CYearEditBuffer& buffer, const std::string& keys) {
  // Keys are played in order against one buffer, so each case is a complete history from a new
  // buffer.
  for (char key : keys) {
    switch (key) {
      case 'A': buffer.Activate(); break;
      case 'X': buffer.Deactivate(); break;
      case 'C': buffer.Commit(); break;
      case 'Y': buffer.SetYear(2003); break;
      case 'D': buffer.Delete(); break;
      case '<': buffer.Left(false); break;
      case '>': buffer.Right(false); break;
      // The comma and full stop stand for the shifted forms of < and >.
      case ',': buffer.Left(true); break;
      case '.': buffer.Right(true); break;
      case 'H': buffer.Home(false); break;
      case 'h': buffer.Home(true); break;
      case 'E': buffer.End(false); break;
      case 'e': buffer.End(true); break;
      // Every other character, digit or not, goes to TypeDigit, so digits in a key string type
      // themselves.
      default: buffer.TypeDigit(key); break;
    }
  }
}

// One mark per character position 1 to kMaxLength, '#' where selected, so "##.." means the first
// two of four are selected.
std::string Selection(const CYearEditBuffer& buffer) {
  std::string marks;
  for (int character = 1; character <= CYearEditBuffer::kMaxLength; ++character) {
    marks += buffer.IsSelected(character) ? '#' : '.';
  }
  return marks;
}

// caret is a 1-based position before a character, so 5 is after four digits; the inactive cases
// show 0. committed is what CommittedText holds, which changes only on a successful commit.
struct KeyCase {
  const char* name;
  const char* keys;
  const char* text;
  int caret;
  const char* selection;
  const char* committed;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name << " (\"" << c.keys << "\")"; }

class YearEditKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(YearEditKeys, LeavesTextCaretAndSelection) {
  const KeyCase& c = GetParam();
  CYearEditBuffer buffer;
  Play(buffer, c.keys);
  EXPECT_EQ(buffer.EditText(), c.text);
  EXPECT_EQ(buffer.Caret(), c.caret);
  EXPECT_EQ(Selection(buffer), c.selection);
  EXPECT_EQ(buffer.CommittedText(), c.committed);
}

// Worked traces: "YA99C" types 99 over the selected 2003 and the commit clamps it up to 100 with
// the caret back at 1. "YAH>..D" goes Home (caret 1), Right (caret 2), then Shift+Right twice
// selects characters 2 and 3 with the caret at 4; Delete removes "00", leaving "23" with the caret
// at 2. "YA<<7" shows a fifth digit is refused even inside the text.
INSTANTIATE_TEST_SUITE_P(
    Sequences, YearEditKeys,
    testing::Values(
        KeyCase{"new_entry_inactive", "", "100", 0, "....", "100"},
        KeyCase{"activate_selects_all", "YA", "2003", 5, "####", "2003"},
        KeyCase{"digit_replaces_selection", "YA1", "1", 2, "....", "2003"},
        KeyCase{"fifth_digit_ignored", "YA1999>7", "1999", 5, "....", "2003"},
        KeyCase{"fifth_digit_mid_text_ignored", "YA<<7", "2003", 3, "....", "2003"},
        KeyCase{"keys_ignored_while_inactive", "Y7D<h", "2003", 0, "....", "2003"},
        KeyCase{"ninety_nine_commits_100", "YA99C", "100", 1, "....", "100"},
        KeyCase{"commit_clamps_zero", "YA0000C", "100", 1, "....", "100"},
        KeyCase{"empty_commit_restores", "YADC", "2003", 1, "....", "2003"},
        KeyCase{"commit_leaves_active", "YA2004C", "2004", 1, "....", "2004"},
        KeyCase{"deactivate_restores", "YA19X", "2003", 0, "....", "2003"},
        KeyCase{"left_at_start_clears", "YA>h<", "2003", 1, "....", "2003"},
        KeyCase{"shift_left_at_start_keeps", "YA>h,", "2003", 1, "####", "2003"},
        KeyCase{"shift_right_selects", "YAH..", "2003", 3, "##..", "2003"},
        KeyCase{"shift_right_at_end_keeps", "YA.", "2003", 5, "####", "2003"},
        KeyCase{"right_at_end_clears", "YA>", "2003", 5, "....", "2003"},
        KeyCase{"shift_left_toggles_back", "YA,,", "2003", 3, "##..", "2003"},
        KeyCase{"shift_home_toggles", "YA<<h", "2003", 1, "##..", "2003"},
        KeyCase{"shift_end_toggles", "YAH>e", "2003", 5, ".###", "2003"},
        KeyCase{"home_clears", "YA<H", "2003", 1, "....", "2003"},
        KeyCase{"delete_after_caret", "YAHD", "003", 1, "....", "2003"},
        KeyCase{"delete_at_end_nothing", "YA>D", "2003", 5, "....", "2003"},
        KeyCase{"delete_selection_before_caret", "YAH>..D", "23", 2, "....", "2003"},
        KeyCase{"delete_selection_after_caret", "YA<,D", "203", 3, "....", "2003"},
        KeyCase{"type_over_selection_mid", "YAH>..7", "273", 3, "....", "2003"},
        KeyCase{"type_inserts_before_caret", "YAHD1", "1003", 2, "....", "2003"}),
    views::testing::CaseName());

// Moving the caret alone leaves Changed false; Commit then returns false and, unlike a real
// commit, does not send the caret back to 1.
TEST(YearEditBuffer, CommitDoesNothingWhenUnchanged) {
  CYearEditBuffer buffer;
  Play(buffer, "YA>");
  EXPECT_FALSE(buffer.Changed());
  EXPECT_FALSE(buffer.Commit());
  EXPECT_EQ(buffer.Caret(), 5);
}

// Four characters 10 pixels wide starting at x = 100.
constexpr CharBox kBoxes[] = {{100, 110}, {110, 120}, {120, 130}, {130, 140}};

// x is a pixel column, caret the position the click should give.
struct ClickCase {
  int x;
  int caret;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << "x " << c.x << " -> caret " << c.caret; }

class CaretByClick : public testing::TestWithParam<ClickCase> {};

// The boundary nearest x wins, and a tie at a box's exact middle goes left: 105 is box 1's middle
// and gives 1, while 106 gives 2.
TEST_P(CaretByClick, GoesToNearestBoundary) {
  EXPECT_EQ(views::CaretPositionAt(kBoxes, GetParam().x), GetParam().caret);
}

// Clicks far left give position 1 and far right the position after the last character, 5.
INSTANTIATE_TEST_SUITE_P(Points, CaretByClick,
                         testing::Values(ClickCase{0, 1}, ClickCase{105, 1}, ClickCase{106, 2},
                                         ClickCase{115, 2}, ClickCase{116, 3},
                                         ClickCase{135, 4}, ClickCase{136, 5},
                                         ClickCase{5000, 5}));

// Past the last of two boxes the caret goes after the second, position 3, not to kMaxLength + 1.
TEST(CaretByClick, FarRightOfTwoDigitsIsAfterTheSecond) {
  const std::vector<CharBox> twoDigits = {{100, 110}, {110, 120}};
  EXPECT_EQ(views::CaretPositionAt(twoDigits, 400), 3);
}

// Empty text still has position 1, and CaretX then returns the fallback x it is given, here 77.
TEST(CaretByClick, EmptyTextHasOnePosition) {
  EXPECT_EQ(views::CaretPositionAt({}, 50), 1);
  EXPECT_EQ(views::CaretX({}, 1, 77), 77);
}

// Position n is the left edge of box n; the position after the last box is that box's right edge,
// 140.
TEST(CaretX, LeftEdgeOfItsCharacterOrEndOfLast) {
  EXPECT_EQ(views::CaretX(kBoxes, 1, 0), 100);
  EXPECT_EQ(views::CaretX(kBoxes, 3, 0), 120);
  EXPECT_EQ(views::CaretX(kBoxes, 5, 0), 140);
}

// A position beyond the text is pulled back to just after the last character, and placing the
// caret drops the select-all that Activate made.
TEST(YearEditBuffer, PlacedCaretClearsSelectionAndStaysInText) {
  CYearEditBuffer buffer;
  Play(buffer, "YA");
  buffer.PlaceCaret(9);
  EXPECT_EQ(buffer.Caret(), 5);
  EXPECT_FALSE(buffer.HasSelection());
}

}  // namespace
