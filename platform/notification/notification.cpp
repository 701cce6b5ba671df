// The notification seam, its scripted stand-in and the desktop's own
// notifications over Qt D-Bus.
#include "platform/notification/notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#include <cstdlib>
#include <optional>

namespace platform::notification {
namespace {

Notifications* gCurrent = nullptr;

Notifications& DefaultNotifications() {
  static DesktopNotifications notifications;
  return notifications;
}

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kApplication = "TavloCalendar";
// The server's own default display time.
constexpr int kServerDefaultTimeout = -1;

}  // namespace

Notifications& CurrentNotifications() { return gCurrent != nullptr ? *gCurrent : DefaultNotifications(); }

ScopedNotifications::ScopedNotifications(Notifications& notifications) : previous_(gCurrent) {
  gCurrent = &notifications;
}
ScopedNotifications::~ScopedNotifications() { gCurrent = previous_; }

void ScriptedNotifications::Notify(const std::string& summary, const std::string& body) {
  calls_.push_back({summary, body});
}

struct DesktopNotifications::Impl {
  std::optional<std::string> address;  // none: the session bus of the environment
  QString connectionName;
  std::optional<QDBusConnection> connection;
  bool tried = false;

  // Asks Qt for no bus of its own choosing: without an address there is no
  // session to notify, and Qt's fallbacks would start or look for one.
  QDBusConnection* Connection() {
    if (tried) return connection ? &*connection : nullptr;
    tried = true;
    std::string bus;
    if (address) {
      bus = *address;
    } else if (const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
      bus = session;
    }
    if (bus.empty()) return nullptr;
    QDBusConnection made = QDBusConnection::connectToBus(QString::fromStdString(bus), connectionName);
    if (!made.isConnected()) {
      QDBusConnection::disconnectFromBus(connectionName);
      return nullptr;
    }
    connection = made;
    return &*connection;
  }
};

DesktopNotifications::DesktopNotifications() : impl_(std::make_unique<Impl>()) {
  impl_->connectionName = QStringLiteral("tavlo-notifications-%1").arg(reinterpret_cast<quintptr>(this));
}

DesktopNotifications::DesktopNotifications(std::string busAddress) : DesktopNotifications() {
  impl_->address = std::move(busAddress);
}

DesktopNotifications::~DesktopNotifications() {
  if (impl_->connection) {
    impl_->connection.reset();
    QDBusConnection::disconnectFromBus(impl_->connectionName);
  }
}

// Sent without waiting for the answer, which carries nothing we use; the
// body is escaped because servers may read it as markup.
void DesktopNotifications::Notify(const std::string& summary, const std::string& body) {
  QDBusConnection* connection = impl_->Connection();
  if (connection == nullptr) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  call << QString::fromLatin1(kApplication) << 0u << QString() << QString::fromStdString(summary)
       << QString::fromStdString(body).toHtmlEscaped() << QStringList() << QVariantMap() << kServerDefaultTimeout;
  connection->send(call);
}

}  // namespace platform::notification
