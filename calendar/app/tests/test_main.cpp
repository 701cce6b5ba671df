// Runs the tests in a private environment with no calendar installed, or,
// started by a test with "--serve HEX-TITLE VALUE", plays a program that
// listens for a title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/shell/single_instance.h"

namespace {

// Listens until its standard input closes.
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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 4 && std::string(argv[1]) == "--serve") {
    QCoreApplication app(argc, argv);
    return Serve(app, QByteArray::fromHex(argv[2]).toStdString(), static_cast<std::uint32_t>(std::stoul(argv[3])));
  }

  char pattern[] = "/tmp/tavlo-app-XXXXXX";
  const std::string home = mkdtemp(pattern);
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TAVLO_PREFIX"}) {
    setenv(variable, home.c_str(), 1);
  }
  // Never the developer's own data sources.
  setenv("ODBCINI", (home + "/.odbc.ini").c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(home);
  return result;
}
