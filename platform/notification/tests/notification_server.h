// A private session bus started for a test, and a small notification
// server of our own on it that records what it is sent.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace platform::notification::testing {

// dbus-daemon --session on its own; stopped on destruction.
class PrivateBus final {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when the daemon could not be started.
  const QString& Address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

class NotificationServer final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Received {
    QString application;
    QString summary;
    QString body;
    int timeout = 0;
  };

  // Takes the name org.freedesktop.Notifications on the bus.
  explicit NotificationServer(const QString& busAddress);
  ~NotificationServer() override;

  bool Serving() const { return serving_; }
  const std::vector<Received>& Notifications() const { return received_; }

 public slots:
  uint Notify(const QString& application, uint replacesId, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
  QStringList GetCapabilities();

 private:
  QDBusConnection connection_;
  bool serving_ = false;
  std::vector<Received> received_;
};

}  // namespace platform::notification::testing
