// Every test runs in its own temporary home and prefix, so the registry the
// control library writes into is a throwaway one; no real display is used.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/private_environment.h"

int main(int argc, char** argv) {
  const platform_testing::PrivateEnvironment environment("pelmora-tests-");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
