// Without a visual-style library every query gets the substitute answer.
#include "common/visual_style.h"

#include <gtest/gtest.h>

namespace {

TEST(VisualStyleTest, PlatformWithoutVisualStyles) {
  EXPECT_FALSE(common::IsAppThemed());
  EXPECT_EQ(common::OpenThemeData(nullptr, "EDIT"), nullptr);
  EXPECT_EQ(common::CloseThemeData(nullptr), static_cast<std::int32_t>(0x80004005));
}

TEST(VisualStyleTest, StyleDataStaysEmptyThroughOpenAndClose) {
  common::CVisualStyle style;
  style.Open(nullptr, "EDIT");
  EXPECT_EQ(style.Handle(), nullptr);
  style.Close();
  EXPECT_EQ(style.Handle(), nullptr);
}

}  // namespace
