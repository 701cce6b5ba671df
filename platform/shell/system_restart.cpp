// Restart through the login manager.
#include "platform/shell/system_restart.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace platform::shell {
namespace {

// These name the login manager's object and interface on the system bus.
constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";

// The default that current points at; ScopedSystemRestart swaps in another and later restores it.
LogindSystemRestart theSystem;
SystemRestart* current = &theSystem;

}  // namespace

bool LogindSystemRestart::MayRestart() {
  QDBusInterface manager(kService, kPath, kInterface, QDBusConnection::systemBus());
  // An unreachable bus or service makes the interface invalid, and the call is never made.
  if (!manager.isValid()) return false;
  // "challenge" would mean a password prompt of the system's own.
  const QDBusReply<QString> reply = manager.call("CanReboot");
  // Only the exact answer "yes" counts; an error reply or any other string gives false.
  return reply.isValid() && reply.value() == "yes";
}

bool LogindSystemRestart::RemoveAtRestart(const std::filesystem::path&) { return false; }

bool LogindSystemRestart::Restart() {
  QDBusInterface manager(kService, kPath, kInterface, QDBusConnection::systemBus());
  if (!manager.isValid()) return false;
  // The false argument is logind's interactive flag, so no authorization prompt is requested. Only
  // a method-return counts as success; an error reply gives false.
  const QDBusMessage reply = manager.call("Reboot", false);
  return reply.type() == QDBusMessage::ReplyMessage;
}

SystemRestart& CurrentSystemRestart() { return *current; }

// Only a pointer is kept, so the replacement must outlive the scope.
ScopedSystemRestart::ScopedSystemRestart(SystemRestart& restart) : previous_(current) { current = &restart; }

ScopedSystemRestart::~ScopedSystemRestart() { current = previous_; }

bool ScriptedSystemRestart::RemoveAtRestart(const std::filesystem::path& path) {
  // The path is recorded even when the scripted answer reports failure.
  marked_.push_back(path);
  return removesAtRestart_;
}

bool ScriptedSystemRestart::Restart() {
  ++restarts_;
  return true;
}

}  // namespace platform::shell
