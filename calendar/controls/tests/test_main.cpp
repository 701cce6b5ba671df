// Widgets need an application object before the first test runs; tests
// never use a real display, and never the developer's own registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/private_environment.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const platform_testing::PrivateEnvironment environment("tavlo-controls-");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
