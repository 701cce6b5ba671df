// Printing tests run offscreen; a printer needs an application object.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/ui/font.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  return RUN_ALL_TESTS();
}
