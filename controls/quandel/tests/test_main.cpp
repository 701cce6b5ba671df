// The tests' own home, data, configuration and registry prefix come first;
// widgets need an application object and never a real display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/private_environment.h"

int main(int argc, char** argv) {
  const platform_testing::PrivateEnvironment environment("quandel_tests.");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
