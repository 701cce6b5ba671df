// Fonts by cell height, the standard fonts and the pretended resolution.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/ui/font.h"
#include "platform/ui/screen.h"

namespace platform::ui {
namespace {

// Builds fonts from a face, cell height, weight, underline and quality, and checks them through
// Qt's own QFontMetrics and QFontInfo after SetUp has run LoadStandardFonts for each test; a
// separate test nests ScopedScreenDpi objects and checks ScreenDpiY at each level.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadStandardFonts(); }
};

TEST_F(FontTest, CellHeightMatchesTheRequest) {
  for (const int height : {8, 13, 16, 17, 23, 48}) {
    for (const int weight : {kWeightThin, kWeightLight, kWeightBold}) {
      const Font font({.face = "Tahoma", .height = height, .weight = weight, .quality = FontQuality::ClearType});
      // Qt's cell height may differ from the request by one pixel, while Height() must return the
      // requested value exactly, for each of the 18 combinations.
      EXPECT_NEAR(QFontMetrics(font.Qt()).height(), height, 1) << "height " << height << " weight " << weight;
      EXPECT_EQ(font.Height(), height);
    }
  }
}

TEST_F(FontTest, StandardFacesResolve) {
  EXPECT_EQ(QFontInfo(Font({.face = "Tahoma", .height = 13}).Qt()).family(), "Tahoma");
  EXPECT_EQ(QFontInfo(Font({.face = "Times New Roman", .height = 13}).Qt()).family(), "Liberation Serif");
}

TEST_F(FontTest, WeightUnderlineAndQualityReachTheFont) {
  const Font bold({.face = "Tahoma", .height = 16, .weight = kWeightBold, .underline = true});
  // Boldness is checked on the font Qt actually resolved, and underline on the request itself.
  EXPECT_TRUE(QFontInfo(bold.Qt()).bold());
  EXPECT_TRUE(bold.Qt().underline());
  const Font plain({.face = "Tahoma", .height = 16, .quality = FontQuality::NonAntialiased});
  EXPECT_FALSE(QFontInfo(plain.Qt()).bold());
  // Masks out the other strategy bits so that only NoAntialias is compared.
  EXPECT_EQ(plain.Qt().styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

TEST_F(FontTest, DefaultFontIsNull) {
  EXPECT_TRUE(Font().IsNull());
  EXPECT_FALSE(Font({.face = "Tahoma", .height = 13}).IsNull());
}

TEST(ScreenDpiTest, PretendedResolutionNestsAndRestores) {
  const int real = ScreenDpiY();
  {
    const ScopedScreenDpi outer(120);
    EXPECT_EQ(ScreenDpiY(), 120);
    {
      const ScopedScreenDpi inner(144);
      EXPECT_EQ(ScreenDpiY(), 144);
    }
    // Each scope's end restores the value in force before it: 144, then 120, then the real
    // resolution.
    EXPECT_EQ(ScreenDpiY(), 120);
  }
  EXPECT_EQ(ScreenDpiY(), real);
}

}  // namespace
}  // namespace platform::ui
