// Names, values, states and actions of the picker and its list. The list's
// rows are drawn, no widgets: interfaces of their own, owned by the list's.
#include "controls/pelmora/pelmora_accessible.h"

#include <QWidget>

#include "controls/pelmora/pelmora_ctrl.h"
#include "controls/pelmora/reminder_drop_list.h"
#include "platform/ui/accessible.h"

namespace {

// Built from pointer and length, so the view needs no terminating zero.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Stands for one drawn row of the open list. Its rectangle comes from the list's RowRect mapped to
// the screen. It is checkable and checked when that row is ticked. It counts as focused when it is
// the list's hot row. Its single action toggles the row.
class CDropRow final : public platform::ui::DrawnPartAccessible, public QAccessibleActionInterface {
 public:
  CDropRow(const CDropListAccessible& list, int row) : DrawnPartAccessible(list), list_(list), row_(row) {}

  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QString text(QAccessible::Text t) const override {
    // Only the name has text: the row's label from CReminderList.
    return t == QAccessible::Name ? FromView(CReminderList::Label(row_)) : QString();
  }
  QRect rect() const override {
    const platform::ui::Rect& r = list_.List().RowRect(row_);
    return {list_.List().mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height())};
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.checkable = true;
    state.checked = list_.List().IsTicked(row_);
    state.focusable = true;
    state.focused = list_.List().HotRow() == row_;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Only the action interface is offered; every other interface type yields null.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& action) override {
    // Any action name other than toggle is ignored.
    if (action == toggleAction()) list_.List().ToggleRow(row_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  const CDropListAccessible& list_;
  const int row_;
};

CDropListAccessible* InterfaceOf(CReminderDropList& list) {
  // The cast yields null when the list's registered interface is not a CDropListAccessible. The
  // event senders then send nothing.
  return dynamic_cast<CDropListAccessible*>(QAccessible::queryAccessibleInterface(&list));
}

}  // namespace

CPelmoraAccessible::CPelmoraAccessible(CPelmoraCtrl* picker) : QAccessibleWidget(picker, QAccessible::ButtonDropDown) {}

CPelmoraCtrl& CPelmoraAccessible::Picker() const { return *static_cast<CPelmoraCtrl*>(widget()); }

QString CPelmoraAccessible::ReminderText(const std::string& reminderTime) {
  // The string is parsed by CReminderList. Labels of ticked rows are collected in row order and
  // joined with ", ". With nothing ticked the result is "None".
  const CReminderList list(reminderTime);
  QStringList ticked;
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    if (list.IsTicked(row)) ticked << FromView(CReminderList::Label(row));
  }
  return ticked.isEmpty() ? QStringLiteral("None") : ticked.join(QStringLiteral(", "));
}

void CPelmoraAccessible::Dropped(CPelmoraCtrl& picker) {
  // The same call serves opening and closing, so both expanded and collapsed are flagged as
  // changed. The value event that follows carries the picker's stored reminders.
  QAccessible::State changed;
  changed.expanded = true;
  changed.collapsed = true;
  QAccessibleStateChangeEvent state(&picker, changed);
  platform::ui::SendAccessibleEvent(state);
  QAccessibleValueChangeEvent value(&picker, ReminderText(picker.ReminderTime()));
  platform::ui::SendAccessibleEvent(value);
}

QString CPelmoraAccessible::text(QAccessible::Text t) const {
  const QString toolTip = QString::fromStdString(Picker().ToolTipText());
  switch (t) {
    case QAccessible::Name:
      // The name comes from an explicit accessible name first, then the tooltip text (even when
      // tooltips are not shown), and finally "Reminders".
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      return toolTip.isEmpty() ? QStringLiteral("Reminders") : toolTip;
    case QAccessible::Value: {
      // While the list is open, what it holds now.
      const CReminderDropList* list = Picker().DropList();
      return ReminderText(list != nullptr ? list->ReminderTime() : Picker().ReminderTime());
    }
    case QAccessible::Description:
      // The description falls back to the tooltip text when none is set.
      return widget()->accessibleDescription().isEmpty() ? toolTip : widget()->accessibleDescription();
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State CPelmoraAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.hasPopup = true;
  state.expandable = true;
  // Expanded and pressed both follow whether a list is open, so an assistive tool sees the button
  // held down while the list shows.
  state.expanded = Picker().DropList() != nullptr;
  state.collapsed = !state.expanded;
  state.pressed = Picker().DropList() != nullptr;
  return state;
}

QStringList CPelmoraAccessible::actionNames() const {
  return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

void CPelmoraAccessible::doAction(const QString& action) {
  if (action == QAccessibleActionInterface::showMenuAction() || action == QAccessibleActionInterface::pressAction()) {
    // Both actions open the list. On an open list, DropDown makes no second one.
    Picker().DropDown();
  }
}

CDropListAccessible::CDropListAccessible(CReminderDropList* list) : QAccessibleWidget(list, QAccessible::List) {
  // One interface per row is registered and its id kept. The rows hold a reference to this object,
  // so they are deleted with it in the destructor.
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    rows_[static_cast<std::size_t>(row)] = QAccessible::registerAccessibleInterface(new CDropRow(*this, row));
  }
}

CDropListAccessible::~CDropListAccessible() {
  for (const QAccessible::Id id : rows_) QAccessible::deleteAccessibleInterface(id);
}

CReminderDropList& CDropListAccessible::List() const { return *static_cast<CReminderDropList*>(widget()); }

void CDropListAccessible::RowToggled(CReminderDropList& list, int row) {
  if (CDropListAccessible* iface = InterfaceOf(list)) {
    QAccessible::State changed;
    changed.checked = true;
    // child yields null for a row outside 0 to kRowCount-1.
    QAccessibleStateChangeEvent event(iface->child(row), changed);
    platform::ui::SendAccessibleEvent(event);
  }
}

void CDropListAccessible::RowHot(CReminderDropList& list, int row) {
  if (CDropListAccessible* iface = InterfaceOf(list)) platform::ui::Notify(iface->child(row), QAccessible::Focus);
}

QString CDropListAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return QStringLiteral("Reminders");
  return QAccessibleWidget::text(t);
}

int CDropListAccessible::childCount() const { return CReminderList::kRowCount; }

QAccessibleInterface* CDropListAccessible::child(int index) const {
  // Out-of-range indexes, negative ones included, give no child.
  if (index < 0 || index >= CReminderList::kRowCount) return nullptr;
  return QAccessible::accessibleInterface(rows_[static_cast<std::size_t>(index)]);
}

int CDropListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    // Matching is by interface pointer; a foreign interface gives -1.
    if (this->child(row) == child) return row;
  }
  return -1;
}

QAccessibleInterface* CDropListAccessible::childAt(int x, int y) const {
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    // Row rectangles are in screen coordinates, so x and y are too. The first row containing the
    // point wins.
    if (child(row)->rect().contains(x, y)) return child(row);
  }
  return nullptr;
}

// A hot row outside the valid range yields no focus child.
QAccessibleInterface* CDropListAccessible::focusChild() const { return child(List().HotRow()); }
