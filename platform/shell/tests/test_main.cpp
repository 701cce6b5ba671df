// Runs the tests in a private environment, or, started by a test with
// "--serve TITLE VALUE" or "--ask TITLE", plays the other program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "platform/shell/single_instance.h"
#include "platform/shell/tests/single_instance_peer.h"
#include "platform/testing/private_environment.h"

namespace {

int Ask(const std::string& title) {
  const auto answer = platform::shell::AskRunningInstance(title, 10000);
  if (answer) {
    std::printf("%u\n", static_cast<unsigned>(*answer));
  } else {
    std::printf("none\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 4 && std::string(argv[1]) == "--serve") {
    QCoreApplication app(argc, argv);
    return platform::shell::test_peer::ServeUntilInputCloses(app, argv[2],
                                                           static_cast<std::uint32_t>(std::stoul(argv[3])));
  }
  if (argc == 3 && std::string(argv[1]) == "--ask") {
    QCoreApplication app(argc, argv);
    return Ask(argv[2]);
  }

  const platform_testing::PrivateEnvironment environment("tavlo-shell-");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);  // the help window's tests need widgets
  return RUN_ALL_TESTS();
}
