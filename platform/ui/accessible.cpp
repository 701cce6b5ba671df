#include "platform/ui/accessible.h"

namespace platform::ui {

namespace {

class QtAccessibleEvents final : public AccessibleEvents {
 public:
  void Send(QAccessibleEvent& event) override { QAccessible::updateAccessibility(&event); }
};

QtAccessibleEvents gQtEvents;
AccessibleEvents* gCurrent = &gQtEvents;

}  // namespace

AccessibleEvents& CurrentAccessibleEvents() { return *gCurrent; }

void SendAccessibleEvent(QAccessibleEvent& event) { gCurrent->Send(event); }

void Notify(QAccessibleInterface* iface, QAccessible::Event type) {
  if (iface == nullptr) return;
  QAccessibleEvent event(iface, type);
  SendAccessibleEvent(event);
}

ScopedAccessibleEvents::ScopedAccessibleEvents(AccessibleEvents& events) : previous_(gCurrent) { gCurrent = &events; }

ScopedAccessibleEvents::~ScopedAccessibleEvents() { gCurrent = previous_; }

void RecordedAccessibleEvents::Send(QAccessibleEvent& event) {
  QAccessibleInterface* iface = event.accessibleInterface();
  if (iface == nullptr) return;
  heard_.push_back({event.type(), iface->role(), iface->text(QAccessible::Name)});
}

std::vector<QString> RecordedAccessibleEvents::Names(QAccessible::Event type) const {
  std::vector<QString> names;
  for (const Heard& heard : heard_) {
    if (heard.type == type) names.push_back(heard.name);
  }
  return names;
}

}  // namespace platform::ui
