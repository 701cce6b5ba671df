/*
 * Gives notification tests a bus and a server of their own. PrivateBus runs dbus-daemon as a child
 * and reads the address it prints. NotificationServer connects to that address under a fixed
 * connection name, exports its slots at the Notifications path and claims the service name, then
 * records each Notify call. The bus must outlive the server.
 */
#include "platform/notification/tests/notification_server.h"

namespace platform::notification::testing {

PrivateBus::PrivateBus() {
  daemon_.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  // Each wait is up to 5 s; on any failure address_ stays empty.
  if (!daemon_.waitForStarted(5000)) return;
  // --print-address writes the address as one line, so this waits for a whole line.
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.terminate();
  // Kill follows if terminate is not obeyed within 5 s.
  if (!daemon_.waitForFinished(5000)) daemon_.kill();
  daemon_.waitForFinished(5000);
}

NotificationServer::NotificationServer(const QString& busAddress)
    : connection_(QDBusConnection::connectToBus(busAddress, QStringLiteral("tavlo-test-notification-server"))) {
  serving_ = connection_.isConnected() &&
             connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                        QDBusConnection::ExportAllSlots) &&
             connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

NotificationServer::~NotificationServer() {
  connection_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
  QDBusConnection::disconnectFromBus(QStringLiteral("tavlo-test-notification-server"));
}

uint NotificationServer::Notify(const QString& application, uint, const QString&, const QString& summary,
                                const QString& body, const QStringList&, const QVariantMap&, int timeout) {
  received_.push_back({application, summary, body, timeout});
  // Each call's number counts from 1.
  return static_cast<uint>(received_.size());
}

// Advertises markup in bodies, as a desktop server would.
QStringList NotificationServer::GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("body-markup")}; }

}  // namespace platform::notification::testing
