// For tests that need another program running: a peer that listens under a
// title and answers with a value, as a running calendar does.
#pragma once

#include <QCoreApplication>
#include <cstdint>
#include <string>

namespace platform::shell::test_peer {

// Prints "ready" (or "busy" and returns 3) and listens until its standard
// input closes; a kill leaves the socket behind.
int ServeUntilInputCloses(QCoreApplication& app, const std::string& title, std::uint32_t value);

}  // namespace platform::shell::test_peer
