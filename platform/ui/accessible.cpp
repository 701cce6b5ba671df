// The accessibility layer's event sink and the interface of the controls
// that act on a click.
#include "platform/ui/accessible.h"

#include <QWidget>
#include <utility>

namespace platform::ui {

namespace {

// Hands events to Qt's accessibility update, the sink used unless a test installs another.
class QtAccessibleEvents final : public AccessibleEvents {
 public:
  void Send(QAccessibleEvent& event) override { QAccessible::updateAccessibility(&event); }
};

QtAccessibleEvents gQtEvents;
// Points at a global with static storage, so the default sink exists before any call through it.
AccessibleEvents* gCurrent = &gQtEvents;

}  // namespace

PressableAccessible::PressableAccessible(QWidget* control, QAccessible::Role role, Face face)
    : QAccessibleWidget(control, role), face_(std::move(face)) {}

QString PressableAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      // An accessible name set on the widget wins; then the face's words; when those are empty,
      // the tooltip.
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      const QString words = face_.words();
      return words.isEmpty() ? face_.toolTip() : words;
    }
    case QAccessible::Description:
      return widget()->accessibleDescription().isEmpty() ? face_.toolTip() : widget()->accessibleDescription();
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State PressableAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // The base state is kept and only pressed is taken from the face each time Qt asks, so it
  // follows the drawing.
  state.pressed = face_.pressed();
  return state;
}

QStringList PressableAccessible::actionNames() const { return {pressAction()}; }

// Any other action name is ignored.
void PressableAccessible::doAction(const QString& action) {
  if (action == pressAction()) face_.press();
}

// Each '&' with a character after it is dropped and that character kept, so "&&" reads "&" and
// "Save && &Close" reads "Save & Close"; a trailing '&' stays.
QString WithoutMnemonic(const QString& caption) {
  QString words;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    words += caption[i];
  }
  return words;
}

AccessibleEvents& CurrentAccessibleEvents() { return *gCurrent; }

void SendAccessibleEvent(QAccessibleEvent& event) { gCurrent->Send(event); }

void Notify(QAccessibleInterface* iface, QAccessible::Event type) {
  if (iface == nullptr) return;
  QAccessibleEvent event(iface, type);
  SendAccessibleEvent(event);
}

// Sinks must be removed in the reverse order of installing; destroying an older scope first puts
// back a sink that a newer scope replaced.
ScopedAccessibleEvents::ScopedAccessibleEvents(AccessibleEvents& events) : previous_(gCurrent) { gCurrent = &events; }

ScopedAccessibleEvents::~ScopedAccessibleEvents() { gCurrent = previous_; }

// Events without an interface are skipped.
void RecordedAccessibleEvents::Send(QAccessibleEvent& event) {
  QAccessibleInterface* iface = event.accessibleInterface();
  if (iface == nullptr) return;
  // The name is read now, so later renaming does not change what was recorded.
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
