// Runs the tests in a private environment with no calendar installed, or,
// started by a test with "--serve HEX-TITLE VALUE", plays a program that
// listens for a title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <cstdlib>
#include <string>

#include "platform/shell/tests/single_instance_peer.h"
#include "platform/testing/private_environment.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 4 && std::string(argv[1]) == "--serve") {
    QCoreApplication app(argc, argv);
    return platform::shell::test_peer::ServeUntilInputCloses(app, QByteArray::fromHex(argv[2]).toStdString(),
                                                             static_cast<std::uint32_t>(std::stoul(argv[3])));
  }

  const platform_testing::PrivateEnvironment environment("tavlo-app-");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
