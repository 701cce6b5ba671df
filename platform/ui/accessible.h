// Widgets that draw themselves tell the accessibility layer (and through it
// AT-SPI and screen readers) what they show through an interface of their
// own, which Qt asks a factory for; what changes goes out as events through
// one replaceable sink, because without a desktop bridge (tests, the
// offscreen platform) Qt drops them before any handler sees them.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::ui {

// From now on every widget of class W gets an Interface made from its W*.
// Once per class; the factory lives in the calling library, which must
// stay loaded for the rest of the process (control libraries do).
template <typename W, typename Interface>
void UseAccessibleInterface() {
  static std::once_flag once;
  std::call_once(once, [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      W* widget = dynamic_cast<W*>(object);
      return widget != nullptr ? new Interface(widget) : nullptr;
    });
  });
}

// A part of a widget's drawing that a screen reader meets on its own (a day
// cell, a list row): no object and no children of its own, valid and in a
// window as long as the interface of the widget that draws it is.
class DrawnPartAccessible : public QAccessibleInterface {
 public:
  explicit DrawnPartAccessible(const QAccessibleInterface& owner) : owner_(owner) {}

  bool isValid() const override { return owner_.isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_.window(); }
  // The owner, unless the part sits deeper.
  QAccessibleInterface* parent() const override { return const_cast<QAccessibleInterface*>(&owner_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 private:
  const QAccessibleInterface& owner_;
};

// A control that draws itself and acts on a click: a push button or a
// link. Named by its host (the widget's accessible name), else by its own
// words; described by its tooltip; its press action is the click.
class PressableAccessible : public QAccessibleWidget {
 public:
  struct Face {
    std::function<QString()> words;
    std::function<QString()> toolTip;
    std::function<bool()> pressed;
    std::function<void()> press;
  };

  PressableAccessible(QWidget* control, QAccessible::Role role, Face face);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 private:
  Face face_;
};

// A caption's words without its mnemonic marks ("&Close" reads "Close").
QString WithoutMnemonic(const QString& caption);

class AccessibleEvents {
 public:
  virtual ~AccessibleEvents() = default;
  virtual void Send(QAccessibleEvent& event) = 0;
};

// The sink in force: the accessibility layer unless a test installed another.
AccessibleEvents& CurrentAccessibleEvents();
void SendAccessibleEvent(QAccessibleEvent& event);
// Tells that something of the interface changed.
void Notify(QAccessibleInterface* iface, QAccessible::Event type);

// Installs a sink for its own lifetime and restores the previous one.
class ScopedAccessibleEvents final {
 public:
  explicit ScopedAccessibleEvents(AccessibleEvents& events);
  ~ScopedAccessibleEvents();
  ScopedAccessibleEvents(const ScopedAccessibleEvents&) = delete;
  ScopedAccessibleEvents& operator=(const ScopedAccessibleEvents&) = delete;

 private:
  AccessibleEvents* previous_;
};

// Records what a screen reader would hear: each event's kind and the role
// and name of its interface at that moment.
class RecordedAccessibleEvents final : public AccessibleEvents {
 public:
  struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
  };

  void Send(QAccessibleEvent& event) override;
  const std::vector<Heard>& Events() const { return heard_; }
  // The names of the interfaces of one kind of event, in order.
  std::vector<QString> Names(QAccessible::Event type) const;
  void Clear() { heard_.clear(); }

 private:
  std::vector<Heard> heard_;
};

}  // namespace platform::ui
