// Runs the tests in a private environment, or, started by a test with
// "--serve TITLE VALUE" or "--ask TITLE", plays the other program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/shell/single_instance.h"

namespace {

// Listens until its standard input closes; a kill leaves the socket behind.
int Serve(QCoreApplication& app, const std::string& title, std::uint32_t value) {
  platform::shell::SingleInstanceServer server(title, [value] { return value; });
  std::printf("%s\n", server.IsListening() ? "ready" : "busy");
  std::fflush(stdout);
  if (!server.IsListening()) {
    return 3;
  }
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[64];
    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
      app.quit();
    }
  });
  return app.exec();
}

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
  if (argc == 4 && std::string(argv[1]) == "--serve") {
    QCoreApplication app(argc, argv);
    return Serve(app, argv[2], static_cast<std::uint32_t>(std::stoul(argv[3])));
  }
  if (argc == 3 && std::string(argv[1]) == "--ask") {
    QCoreApplication app(argc, argv);
    return Ask(argv[2]);
  }

  char pattern[] = "/tmp/tavlo-shell-XXXXXX";
  const std::string home = mkdtemp(pattern);
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TAVLO_PREFIX"}) {
    setenv(variable, home.c_str(), 1);
  }
  testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    QCoreApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(home);
  return result;
}
