// Setup's tests run with a Qt application (the in-use test asks for a
// running calendar over a local socket; the wizard's tests open windows).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "setup/install_db_driver.h"

// Started by a test with "--driver-check": a fresh process, since the
// driver manager keeps the driver list it read for the life of a process.
int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--driver-check") {
    std::printf("%d\n", setup::CInstallDBDriver::DriverInstalled() ? 1 : 0);
    return 0;
  }
  // Listing the cases happens outside CTest's environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
