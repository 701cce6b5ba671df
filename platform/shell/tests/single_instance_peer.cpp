/*
 * Plays the listening side of the single-instance handshake in a child process. It reports on
 * standard output whether it got the title, then answers with value until the parent closes its
 * standard input.
 */
#include "platform/shell/tests/single_instance_peer.h"

#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

#include "platform/shell/single_instance.h"

namespace platform::shell::test_peer {

int ServeUntilInputCloses(QCoreApplication& app, const std::string& title, std::uint32_t value) {
  SingleInstanceServer server(title, [value] { return value; });
  std::printf("%s\n", server.IsListening() ? "ready" : "busy");
  std::fflush(stdout);
  if (!server.IsListening()) {
    return 3;
  }
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[64];
    // A read of zero bytes means end of file; an error also quits.
    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
      app.quit();
    }
  });
  return app.exec();
}

}  // namespace platform::shell::test_peer
