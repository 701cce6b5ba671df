// The reminder window tests run offscreen in a private environment, where
// the Brovik close button is registered from the installation medium.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/private_environment.h"
#include "platform/ui/font.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const platform_testing::PrivateEnvironment environment("tavlo-reminders-");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  return RUN_ALL_TESTS();
}
