// The year entry as drawn in the strip: caret placement by click, selection
// by drag, and what it paints for text, selection and caret.
#include "calendar/views/year_edit.h"

#include <gtest/gtest.h>

#include "platform/ui/colors.h"
#include "platform/ui/font.h"
#include "render.h"

namespace {

using platform::ui::Rect;
using platform::ui::Rgb;
using views::testing::Canvas;

// kOuter is the same rectangle the toolbar test gives the entry inside a 930-wide strip.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rect kOuter{534, 3, 626, 34};

class YearEntry : public testing::Test {
 protected:
  // The font must be connected before SetYear draws; without it nothing is painted, as the last
  // test shows.
  YearEntry() {
    entry_.Connect(&font_);
    entry_.SetRect(kOuter);
    entry_.SetYear(2003, &canvas_.Dc());
  }

  platform::ui::DeviceContext& Dc() { return canvas_.Dc(); }
  // Converts a 1-based character number to the vector's 0-based index.
  const views::CharBox& Box(int character) const {
    return entry_.CharacterBoxes()[static_cast<std::size_t>(character - 1)];
  }
  // A click exactly here lands on the tie and goes before the character; one pixel right goes
  // after it.
  int Middle(int character) const { return (Box(character).left + Box(character).right) / 2; }
  // Above the digits, where only the caret draws.
  Rgb CaretPixel(int x) const { return canvas_.At(x, entry_.InnerRect().top + 1); }

  // A 700 by 40 canvas covers kOuter, whose right edge is 626 and bottom 34.
  platform::ui::Font font_{{"Tahoma", 27, platform::ui::kWeightThin,
                            platform::ui::FontQuality::ClearType}};
  Canvas canvas_{700, 40};
  CYearEdit entry_;
};

// The inner rectangle is the frame deflated by 2 on each side; the boxes abut, the text is centred
// within one pixel, and each digit is wider than 5 pixels.
TEST_F(YearEntry, MeasuresFourCentredCharacters) {
  ASSERT_EQ(entry_.CharacterBoxes().size(), 4u);
  EXPECT_EQ(entry_.InnerRect(), kOuter.Deflated(2, 2));
  for (int character = 2; character <= 4; ++character) {
    EXPECT_EQ(Box(character).left, Box(character - 1).right);
  }
  const int leftGap = Box(1).left - entry_.InnerRect().left;
  const int rightGap = entry_.InnerRect().right - Box(4).right;
  EXPECT_LE(std::abs(leftGap - rightGap), 1);
  EXPECT_GT(Box(1).right - Box(1).left, 5);
}

// Middle(3) + 1 is past the third digit's middle, so the caret goes after it, position 4; a click
// on the frame's left edge gives 1.
TEST_F(YearEntry, ClickPlacesTheCaretAtTheNearestBoundary) {
  entry_.ClickAt(Middle(1), Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 1);
  entry_.ClickAt(Middle(1) + 1, Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 2);
  entry_.ClickAt(Middle(3) + 1, Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 4);
  entry_.ClickAt(kOuter.left, Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 1);
  EXPECT_FALSE(entry_.Buffer().HasSelection());
}

// Typing over the selection Activate made leaves "42", so a click near the right of the field
// gives position 3, after the second digit.
TEST_F(YearEntry, ClickFarRightOfTwoDigits) {
  entry_.Activate(Dc());
  entry_.TypeDigit('4', Dc());
  entry_.TypeDigit('2', Dc());
  entry_.ClickAt(kOuter.left + 1, Dc());
  ASSERT_EQ(entry_.Buffer().Caret(), 1);
  entry_.ClickAt(kOuter.right - 2, Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 3);
}

// Each DragTo moves the caret by at most one character: half a character does not move it, two
// drags to the far right move it from 1 to 3 selecting characters 1 and 2, and one drag back left
// takes it to 2 and unselects character 2.
TEST_F(YearEntry, DragExtendsTheSelectionOneCharacterAtATime) {
  entry_.ClickAt(Box(1).left, Dc());
  const int half = (Box(1).right - Box(1).left) / 2;
  entry_.DragTo(Box(1).left + half, Dc());  // not beyond half a character
  EXPECT_EQ(entry_.Buffer().Caret(), 1);
  entry_.DragTo(kOuter.right, Dc());
  entry_.DragTo(kOuter.right, Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 3);
  EXPECT_TRUE(entry_.Buffer().IsSelected(1));
  EXPECT_TRUE(entry_.Buffer().IsSelected(2));
  EXPECT_FALSE(entry_.Buffer().IsSelected(3));
  entry_.DragTo(kOuter.left, Dc());
  EXPECT_EQ(entry_.Buffer().Caret(), 2);
  EXPECT_FALSE(entry_.Buffer().IsSelected(2));
}

// Activate selects all, so the fields fill with the highlight colour, the digits turn white and
// the caret stands at position 5 after box 4. BlinkStep toggles the caret off and on. Home clears
// the selection and puts the caret at box 1's left edge.
TEST_F(YearEntry, PaintsFrameTextSelectionAndCaret) {
  EXPECT_EQ(canvas_.At(kOuter.left, kOuter.top), (Rgb{127, 157, 185}));
  EXPECT_EQ(canvas_.At(kOuter.right - 1, kOuter.bottom - 1), (Rgb{127, 157, 185}));
  EXPECT_EQ(canvas_.At(kOuter.left + 1, kOuter.top + 1), kWhite);
  EXPECT_TRUE(canvas_.Holds(entry_.InnerRect(), kBlack));

  const Rgb highlight = platform::ui::GetSysColor(platform::ui::SysColor::Highlight);
  entry_.Activate(Dc());
  EXPECT_EQ(CaretPixel(Box(2).left + 1), highlight);
  EXPECT_TRUE(canvas_.Holds({Box(1).left, kOuter.top, Box(1).right, kOuter.bottom}, kWhite));
  EXPECT_EQ(CaretPixel(Box(4).right), kBlack);

  entry_.BlinkStep(Dc());
  EXPECT_TRUE(entry_.CaretHidden());
  EXPECT_NE(CaretPixel(Box(4).right), kBlack);
  entry_.BlinkStep(Dc());
  EXPECT_EQ(CaretPixel(Box(4).right), kBlack);

  entry_.Home(false, Dc());
  EXPECT_EQ(CaretPixel(Box(2).left + 1), kWhite);
  EXPECT_EQ(CaretPixel(Box(1).left), kBlack);
  EXPECT_EQ(CaretPixel(Box(4).right), kWhite);
}

// Commit turns 99 into 100 but leaves the entry active with three boxes; a second commit of
// unchanged text fails. Deactivate throws away the typed 7, restores "100" and removes the caret.
TEST_F(YearEntry, CommitAndDeactivate) {
  entry_.Activate(Dc());
  entry_.TypeDigit('9', Dc());
  entry_.TypeDigit('9', Dc());
  EXPECT_TRUE(entry_.Changed());
  EXPECT_EQ(entry_.Value(), 99);
  EXPECT_TRUE(entry_.Commit(Dc()));
  EXPECT_EQ(entry_.Value(), 100);
  EXPECT_TRUE(entry_.IsActive());
  EXPECT_EQ(entry_.CharacterBoxes().size(), 3u);
  EXPECT_FALSE(entry_.Commit(Dc()));

  entry_.TypeDigit('7', Dc());
  entry_.Deactivate(Dc());
  EXPECT_FALSE(entry_.IsActive());
  EXPECT_EQ(entry_.Buffer().EditText(), "100");
  EXPECT_EQ(CaretPixel(Box(1).left), kWhite);
}

// Without Connect there is no font, so not even the frame colour appears.
TEST(YearEntryUnconnected, DrawsNothingWithoutAFont) {
  Canvas canvas(700, 40);
  CYearEdit entry;
  entry.SetRect(kOuter);
  entry.SetYear(2003, &canvas.Dc());
  EXPECT_FALSE(canvas.Holds(canvas.Client(), (Rgb{127, 157, 185})));
}

}  // namespace
