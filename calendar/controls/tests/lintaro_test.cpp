// The Lintaro hyperlink label hosted by class id in a dialog.
#include <QFontMetrics>
#include <QTest>

#include "calendar/controls/lintaro.h"
#include "calendar/controls/tests/hosting.h"
#include "controls/lintaro/lintaro_ids.h"
#include "platform/com/host.h"
#include "platform/shell/url_opener.h"

namespace {

using platform::com::Variant;
// Control id of the label placed by Make.
constexpr int kId = 1138;
constexpr int kWidth = 300;
constexpr int kHeight = 24;
// The address stored in the label. The click and Enter tests expect it to reach the opener
// exactly.
const std::string kAddress = "https://tavlocalendar.example.org/";

class LintaroTest : public HostedControlTest {
 protected:
  void SetUp() override {
    HostedControlTest::SetUp();
    // Shown once per test, so the label can be rendered, hovered, clicked and focused.
    dialog_.show();
  }
  CLintaro Make() {
    return CLintaro(Site(kId, {40, 200, 40 + kWidth, 200 + kHeight},
                         {{lintaro::kStoredCaption, std::string("www.tavlocalendar.example.org")},
                          {lintaro::kStoredAddress, kAddress},
                          {lintaro::kStoredFontName, std::string("Tahoma")},
                          {lintaro::kStoredAlignment, std::string("Center")}}));
  }
  // Created with the fixture, so each test starts with its own opener. The tests check through
  // Opened() which addresses the label passed on.
  platform::shell::ScriptedUrlOpener opener_;
};

TEST_F(LintaroTest, PropertiesReadBackWhatWasWritten) {
  auto control = platform::com::CreateControl(lintaro::CLSID_Lintaro, Site(kId, {0, 0, kWidth, kHeight}));
  control->SetProperty(lintaro::DISPID_FontHeight, std::int32_t{16});
  control->SetProperty(lintaro::DISPID_Caption, std::string("Home page"));
  control->SetProperty(lintaro::DISPID_Address, kAddress);
  EXPECT_EQ(control->GetProperty(lintaro::DISPID_FontHeight), Variant(std::int32_t{16}));
  EXPECT_EQ(control->GetProperty(lintaro::DISPID_Caption), Variant(std::string("Home page")));
  EXPECT_EQ(control->GetProperty(lintaro::DISPID_Address), Variant(kAddress));
  // FontHeight takes a 32-bit integer, so a numeric string is refused.
  EXPECT_THROW(control->SetProperty(lintaro::DISPID_FontHeight, std::string("16")), platform::com::ComError);
}

// The rows that hold link-coloured pixels: the text and its underline.
int InkHeight(QWidget& widget) {
  const QImage image = Render(widget);
  // The bounds start empty. If no pixel has the link colour, the result is the negative image
  // height, so the size checks fail.
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // {0, 0, 204} is the colour the tests expect for link text and its underline.
      if (PixelAt(image, x, y) == (platform::ui::Rgb{0, 0, 204})) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return bottom - top + 1;
}

TEST_F(LintaroTest, TheWrapperSetsTheFontHeight) {
  CLintaro label = Make();
  label.SetFontHeight(11);
  const int small = InkHeight(*label.Widget());
  label.SetFontHeight(20);
  const int large = InkHeight(*label.Widget());
  // Going from 11 to 20 pixels must add more than 4 rows of ink, and the text and underline must
  // still fit in 20 rows.
  EXPECT_GT(large, small + 4);
  EXPECT_LE(large, 20);
}

TEST_F(LintaroTest, IsCentredAndOpensItsAddressWhenClicked) {
  CLintaro label = Make();
  const QImage image = Render(*label.Widget());
  SaveRendering(image, "lintaro");
  int left = kWidth, right = -1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (PixelAt(image, x, y) == (platform::ui::Rgb{0, 0, 204})) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_LT(left, right);
  // The midpoint of the inked columns must lie within 2 pixels of 150, the label's centre.
  EXPECT_LE(std::abs((left + right) / 2 - kWidth / 2), 2);

  // (5, 12) lies inside the label but left of the centred text, so the click opens nothing.
  QTest::mouseClick(label.Widget(), Qt::LeftButton, {}, QPoint(5, kHeight / 2));  // beside the text
  EXPECT_TRUE(opener_.Opened().empty());
  // Hovering before the grab lets the saved image show the label's hover look.
  QTest::mouseMove(label.Widget(), QPoint(kWidth / 2, kHeight / 2));
  const QImage hot = Render(*label.Widget());
  SaveRendering(hot, "lintaro_hover");
  QTest::mouseClick(label.Widget(), Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2));
  // Exactly one open, with the stored address.
  EXPECT_EQ(opener_.Opened(), std::vector<std::string>{kAddress});
}

TEST_F(LintaroTest, EnterOnTheFocusedLabelOpensItsAddress) {
  CLintaro label = Make();
  // The dialog must be active for the label to receive the key press.
  dialog_.activateWindow();
  label.Widget()->setFocus(Qt::TabFocusReason);
  // Return on a focused label opens the same address that a click on the text does.
  QTest::keyClick(label.Widget(), Qt::Key_Return);
  EXPECT_EQ(opener_.Opened(), std::vector<std::string>{kAddress});
}

}  // namespace
