// Desktop notifications for the whole program, behind one replaceable
// interface so that tests see what would have been sent and no desktop of
// the developer's is disturbed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::notification {

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Summary and body are UTF-8 plain text. Never waits and never fails:
  // without a desktop to show it the notification is dropped.
  virtual void Notify(const std::string& summary, const std::string& body) = 0;
};

// The notifications in force: the desktop's unless a test installed others.
Notifications& CurrentNotifications();

// Installs notifications for their own lifetime and restores the previous.
class ScopedNotifications final {
 public:
  explicit ScopedNotifications(Notifications& notifications);
  ~ScopedNotifications();
  ScopedNotifications(const ScopedNotifications&) = delete;
  ScopedNotifications& operator=(const ScopedNotifications&) = delete;

 private:
  Notifications* previous_;
};

class ScriptedNotifications final : public Notifications {
 public:
  struct Sent {
    std::string summary;
    std::string body;
    bool operator==(const Sent&) const = default;
  };
  void Notify(const std::string& summary, const std::string& body) override;
  const std::vector<Sent>& Calls() const { return calls_; }

 private:
  std::vector<Sent> calls_;
};

// org.freedesktop.Notifications on a D-Bus bus: the session bus named by
// DBUS_SESSION_BUS_ADDRESS, or the bus at the address given. Connects on
// first use; with no bus or no server nothing happens and nothing is
// printed.
class DesktopNotifications final : public Notifications {
 public:
  DesktopNotifications();
  explicit DesktopNotifications(std::string busAddress);
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void Notify(const std::string& summary, const std::string& body) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::notification
