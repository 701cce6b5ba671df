// The find dialog tests run offscreen in a private environment, so nothing
// of the developer's calendar is touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/private_environment.h"
#include "platform/ui/font.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const platform_testing::PrivateEnvironment environment("tavlo-find-");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  return RUN_ALL_TESTS();
}
