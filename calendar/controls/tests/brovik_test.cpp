// The Brovik push button hosted by class id in a dialog: its properties,
// its click, and how it looks in each state with each picture.
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include "calendar/controls/brovik.h"
#include "calendar/controls/tests/hosting.h"
#include "controls/brovik/brovik_ids.h"
#include "platform/com/host.h"

namespace {

using platform::com::Variant;
using platform::ui::Rgb;

// Control id for buttons made by Make; the hosting map keys events by it.
constexpr int kId = 1030;
// Frame colour the tests expect along the top edge once the button is hovered, pressed or on.
constexpr Rgb kFrame{100, 100, 255};
// Face colour the tests expect inside the button while it is on.
constexpr Rgb kOnFill{214, 214, 255};
constexpr int kWidth = 160;
// 160 x 26 is the size Make gives the button, and the size the pixel loops below scan.
constexpr int kHeight = 26;

// The normal face is the system button-face colour, matching the default BackColor of
// brovik::kButtonFace.
Rgb Face() { return platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace); }
// Subtracts 0x282828 from the packed colour. If each channel is one byte and none is below 0x28,
// every channel drops by 40; for example, 240 becomes 200.
Rgb Darker(Rgb c) { return platform::ui::FromColorRef(platform::ui::ToColorRef(c) - 0x282828u); }

enum class Look { Normal, Hover, Pressed, On };

class BrovikTest : public HostedControlTest {
 protected:
  // The dialog is shown for every test in this suite, so the buttons are visible while they are
  // rendered and sent input.
  void SetUp() override {
    HostedControlTest::SetUp();
    dialog_.show();
  }
  CBrovik Make(const std::string& caption, const std::string& picture, const std::string& toolTip = "") {
    // The rect is left, top, right, bottom, giving {20, 20, 180, 46}, a kWidth x kHeight button.
    // The caption, picture and tooltip reach the control only as stored values.
    return CBrovik(Site(kId, {20, 20, 20 + kWidth, 20 + kHeight},
                        {{brovik::kStoredCaption, caption},
                         {brovik::kStoredPicture, picture},
                         {brovik::kStoredToolTipText, toolTip}}));
  }
  // The button rendered in one of its looks, and left in its normal one.
  static QImage RenderAs(CBrovik& button, Look look) {
    QWidget& w = *button.Widget();
    // Every synthetic event below targets this point, so it always lands on the button.
    const QPoint centre(w.width() / 2, w.height() / 2);
    QImage image;
    switch (look) {
      case Look::Normal:
        image = Render(w);
        break;
      case Look::Hover: {
        // The enter event needs the same point in widget, window and screen coordinates.
        QEnterEvent enter(centre, w.mapTo(w.window(), centre), w.mapToGlobal(centre));
        QApplication::sendEvent(&w, &enter);
        image = Render(w);
        // A Leave event after the grab returns the button to normal before the next look is
        // rendered.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&w, &leave);
        break;
      }
      case Look::Pressed:
        QTest::mousePress(&w, Qt::LeftButton, {}, centre);
        image = Render(w);
        // The release lands outside the widget, so the press ends without firing a click that a
        // recording event map would see.
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(-10, -10));  // off the button: no click
        break;
      case Look::On:
        // The on state is set through the wrapper and cleared again once the image is taken.
        button.SetOn(true);
        image = Render(w);
        button.SetOn(false);
        break;
    }
    return image;
  }
};

TEST_F(BrovikTest, TakesItsStoredValuesAndReadsBackWhatWasWritten) {
  // Creates the control directly by class id rather than through CBrovik, so these values are read
  // and written by raw dispatch id.
  auto control = platform::com::CreateControl(
      brovik::CLSID_Brovik, Site(kId, {0, 0, kWidth, kHeight},
                                 {{brovik::kStoredCaption, std::string("&Save and Close ")},
                                  {brovik::kStoredToolTipText, std::string("Save and Close (Ctrl + S)")},
                                  {brovik::kStoredPicture, std::string("Diskette")}}));
  EXPECT_EQ(control->GetProperty(brovik::DISPID_Caption), Variant(std::string("&Save and Close ")));
  EXPECT_EQ(control->GetProperty(brovik::DISPID_ToolTipText), Variant(std::string("Save and Close (Ctrl + S)")));
  EXPECT_EQ(control->GetProperty(brovik::DISPID_Picture), Variant(std::string("Diskette")));
  // On starts false, and BackColor starts as button face, without being stored.
  EXPECT_EQ(control->GetProperty(brovik::DISPID_On), Variant(false));
  EXPECT_EQ(control->GetProperty(brovik::DISPID_BackColor), Variant(brovik::kButtonFace));
  // The stored tooltip text is also applied to the Qt widget itself.
  EXPECT_EQ(control->Widget()->toolTip(), "Save and Close (Ctrl + S)");

  control->SetProperty(brovik::DISPID_ToolTipText, std::string("Event recurs 3 times"));
  control->SetProperty(brovik::DISPID_On, true);
  control->SetProperty(brovik::DISPID_BackColor, platform::com::Color{0x00FFEEDD});
  EXPECT_EQ(control->GetProperty(brovik::DISPID_ToolTipText), Variant(std::string("Event recurs 3 times")));
  EXPECT_EQ(control->Widget()->toolTip(), "Event recurs 3 times");
  EXPECT_EQ(control->GetProperty(brovik::DISPID_On), Variant(true));
  EXPECT_EQ(control->GetProperty(brovik::DISPID_BackColor), Variant(platform::com::Color{0x00FFEEDD}));
  // On accepts only a bool. A 32-bit integer, even 1, is refused with ComError.
  EXPECT_THROW(control->SetProperty(brovik::DISPID_On, std::int32_t{1}), platform::com::ComError);
  // -600 is used as an event id in the click test below; as a property id the control refuses it.
  EXPECT_THROW(control->GetProperty(-600), platform::com::ComError);
}

TEST_F(BrovikTest, AClickReachesTheHostsEventMap) {
  CBrovik save = Make("&Save and Close ", "Diskette");
  // A second button with its own id shows that the event map tells controls apart by id.
  CBrovik cancel(Site(1031, {20, 60, 120, 86}, {{brovik::kStoredCaption, std::string("&Cancel ")}}));
  Record(kId, CBrovik::kClick);
  Record(1031, CBrovik::kClick);
  QTest::mouseClick(save.Widget(), Qt::LeftButton);
  QTest::mouseClick(cancel.Widget(), Qt::LeftButton);
  QTest::mouseClick(save.Widget(), Qt::RightButton);  // not a click
  // Each recorded pair is the id given to Record, so -600 here must equal CBrovik::kClick. The
  // order follows the clicks: save first, then cancel.
  EXPECT_EQ(events_, (decltype(events_){{kId, -600}, {1031, -600}}));
}

TEST_F(BrovikTest, AReleaseOffTheButtonIsNoClick) {
  CBrovik save = Make("&Save and Close ", "Diskette");
  Record(kId, CBrovik::kClick);
  QTest::mousePress(save.Widget(), Qt::LeftButton, {}, QPoint(10, 10));
  // The move keeps the button held down while the pointer is 30 pixels past its right edge.
  QTest::mouseMove(save.Widget(), QPoint(kWidth + 30, 10));
  QTest::mouseRelease(save.Widget(), Qt::LeftButton, {}, QPoint(kWidth + 30, 10));
  EXPECT_TRUE(events_.empty());
}

TEST_F(BrovikTest, EachLookHasItsFaceAndFrame) {
  // Empty caption and picture, so the sampled pixels show only face and frame.
  CBrovik button = Make("", "");
  const QImage normal = RenderAs(button, Look::Normal);
  const QImage hover = RenderAs(button, Look::Hover);
  const QImage pressed = RenderAs(button, Look::Pressed);
  const QImage on = RenderAs(button, Look::On);
  // (155, 5) lies inside the face near the top-right corner, away from any caption. (80, 0) is the
  // middle of the top edge, where a frame would be drawn.
  const QPoint inside(kWidth - 5, 5);
  const QPoint top(kWidth / 2, 0);
  EXPECT_EQ(PixelAt(normal, inside.x(), inside.y()), Face());
  EXPECT_EQ(PixelAt(normal, top.x(), top.y()), Face());
  EXPECT_EQ(PixelAt(hover, inside.x(), inside.y()), Face());
  EXPECT_EQ(PixelAt(hover, top.x(), top.y()), kFrame);
  // Pressing darkens the face with Darker, but the frame colour is the same as in hover.
  EXPECT_EQ(PixelAt(pressed, inside.x(), inside.y()), Darker(Face()));
  EXPECT_EQ(PixelAt(pressed, top.x(), top.y()), kFrame);
  EXPECT_EQ(PixelAt(on, inside.x(), inside.y()), kOnFill);
  EXPECT_EQ(PixelAt(on, top.x(), top.y()), kFrame);
}

TEST_F(BrovikTest, TheBackColourFillsTheFace) {
  // A 22 x 22 button with only the X picture. A 16-pixel cell centred in it starts at (22 - 16) /
  // 2 = 3 on each axis.
  CBrovik close(Site(1132, {0, 0, 22, 22}, {{brovik::kStoredPicture, std::string("X")},
                                            {brovik::kStoredToolTipText, std::string("close reminder")}}));
  // SetBackColor goes through the wrapper; the default was checked above to be button face.
  close.SetBackColor({255, 255, 225});
  const QImage image = Render(*close.Widget());
  SaveRendering(image, "brovik_close_reminder");
  // (1, 1) lies outside the picture cell, so it shows the back colour alone.
  EXPECT_EQ(PixelAt(image, 1, 1), (Rgb{255, 255, 225}));
  // The cross alone sits in the middle: (3, 3) to (13, 13) of its cell.
  EXPECT_EQ(PixelAt(image, 3 + 8, 3 + 8), (Rgb{200, 0, 0}));
}

TEST_F(BrovikTest, TheMnemonicIsUnderlined) {
  // The two captions differ only in the ampersand, so any pixel that differs between the
  // renderings belongs to the mnemonic mark.
  CBrovik marked = Make("&Save", "");
  CBrovik plain = Make("Save", "");
  const QImage withMark = Render(*marked.Widget());
  const QImage without = Render(*plain.Widget());
  int changed = 0;
  // The box starts empty: left and top at the far edge and right at -1. If nothing differs,
  // changed stays 0 and the first check fails.
  int left = kWidth, right = -1, top = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (withMark.pixel(x, y) == without.pixel(x, y)) continue;
      ++changed;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
    }
  }
  // A line under the S only: below the middle, from the text's left edge,
  // no wider than one letter.
  EXPECT_GT(changed, 3);
  // With a kHeight of 26, top must be at least 14, so the mark lies in the lower half.
  EXPECT_GE(left, 4);
  EXPECT_LE(right - left, 12);
  EXPECT_GT(top, kHeight / 2);
}

struct HintRow {
  const char* caption;
  const char* picture;
};

// Prints the caption in quotes and then the picture name, so a failing row can be identified in
// the output.
void PrintTo(const HintRow& row, std::ostream* out) { *out << '"' << row.caption << "\" " << row.picture; }

class BrovikHint : public BrovikTest, public ::testing::WithParamInterface<HintRow> {};

// At its hinted width the button draws exactly what a much wider one draws,
// and the wider one draws nothing past that width: nothing is clipped.
TEST_P(BrovikHint, TheHintedWidthShowsTheWholeCaptionAndPicture) {
  // The button is made at the kWidth x kHeight rect from Make. It is resized below, so its first
  // geometry does not matter.
  CBrovik button = Make(GetParam().caption, GetParam().picture);
  QWidget& w = *button.Widget();
  const int hinted = w.sizeHint().width();
  // The minimum hint equals the hint, so layouts are never asked to shrink the button below the
  // width that fits its whole caption.
  EXPECT_EQ(w.minimumSizeHint(), w.sizeHint());
  EXPECT_LE(w.sizeHint().height(), kHeight);
  // The extra 60 pixels give room to see anything drawn past the hinted width.
  w.resize(hinted + 60, kHeight);
  const QImage wide = Render(w);
  w.resize(hinted, kHeight);
  const QImage exact = Render(w);
  int differing = 0, drawnPast = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < hinted + 60; ++x) {
      // Columns left of the hinted width must match pixel for pixel in both renderings. This fails
      // if the narrower button elides or shifts its contents.
      if (x < hinted && exact.pixel(x, y) != wide.pixel(x, y)) ++differing;
      // Columns past the hinted width may only show the plain face.
      if (x >= hinted && PixelAt(wide, x, y) != Face()) ++drawnPast;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(drawnPast, 0);
}

// The rows cover a caption with a picture, a caption alone, a mnemonic in mid-word, and a long
// caption with doubled ampersands and wide letters.
INSTANTIATE_TEST_SUITE_P(Captions, BrovikHint,
                         ::testing::Values(HintRow{"&Save and Close ", "Diskette"}, HintRow{"&Cancel ", ""},
                                           HintRow{"Rec&urrence ", "Occurrence"},
                                           HintRow{"&&Wide && wider text WWW", "Print"}));

TEST_F(BrovikTest, ANewCaptionChangesTheHint) {
  auto control = platform::com::CreateControl(
      brovik::CLSID_Brovik, Site(kId, {0, 0, kWidth, kHeight}, {{brovik::kStoredCaption, std::string("&Cancel ")}}));
  const int before = control->Widget()->sizeHint().width();
  control->SetProperty(brovik::DISPID_Caption, std::string("&Cancel this event now "));
  // The longer caption adds 15 characters, which the test expects to widen the hint by more than
  // 40 pixels.
  EXPECT_GT(control->Widget()->sizeHint().width(), before + 40);
  control->SetProperty(brovik::DISPID_Caption, std::string("&Cancel "));
  // Going back to the old caption gives exactly the old hint, so the hint is recomputed from the
  // current caption each time, not kept at its largest.
  EXPECT_EQ(control->Widget()->sizeHint().width(), before);
}

struct PictureRow {
  const char* name;
  Rgb colour;      // a colour only this picture has
  // The point is relative to the 16 x 16 cell's top-left corner; the test adds the cell's place in
  // the button.
  QPoint inCell;   // where it shows, in the picture's 16 x 16 cell
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const PictureRow& row, std::ostream* out) { *out << row.name; }

// One test instance per picture row, each named after the picture.
class BrovikPicture : public BrovikTest, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(BrovikPicture, IsDrawnInEachLook) {
  const PictureRow& row = GetParam();
  // The caption repeats the picture's name with a mnemonic, so the picture is checked next to real
  // text rather than alone.
  CBrovik button = Make(std::string("&") + row.name + " ", row.name);
  // The cell is centred vertically: (26 - 16) / 2 = 5.
  const int cellTop = (kHeight - 16) / 2;
  for (const auto& [look, label] : {std::pair{Look::Normal, "normal"}, std::pair{Look::Hover, "hover"},
                                    std::pair{Look::Pressed, "pressed"}, std::pair{Look::On, "on"}}) {
    const QImage image = RenderAs(button, look);
    SaveRendering(image, std::string("brovik_") + row.name + "_" + label);
    // Pressing moves the picture one pixel right and one down. For example, the Diskette sample
    // sits at (4 + 3, 5 + 6) = (7, 11) in the other looks and at (8, 12) while pressed.
    const int shift = look == Look::Pressed ? 1 : 0;
    // 4 is the cell's left inset. The streamed label names the look that failed.
    EXPECT_EQ(PixelAt(image, 4 + row.inCell.x() + shift, cellTop + row.inCell.y() + shift), row.colour) << label;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BrovikPicture,
                         ::testing::Values(PictureRow{"Diskette", {40, 70, 170}, {3, 6}},
                                           PictureRow{"Cube", {232, 160, 40}, {4, 8}},
                                           PictureRow{"Print", {175, 175, 175}, {2, 8}},
                                           PictureRow{"X", {200, 0, 0}, {8, 8}},
                                           PictureRow{"Occurrence", {0, 140, 0}, {8, 2}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BrovikTest, AnUnknownPictureDrawsNone) {
  // An empty caption and a picture that is not listed, so the whole button should be plain face.
  CBrovik none = Make("", "x");  // names are exact: "x" is not "X"
  const QImage image = Render(*none.Widget());
  for (int y = 0; y < kHeight; ++y) {
    // ASSERT stops at the first wrong pixel, instead of reporting up to 4160 failures for 160 x 26
    // pixels.
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(PixelAt(image, x, y), Face()) << x << "," << y;
  }
}

}  // namespace
