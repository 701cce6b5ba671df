// The reminder picker as the accessibility layer sees it: a drop-down
// button whose value is the lead times ticked, and its open list, whose
// rows are checkable items.
#pragma once

#include <QAccessibleWidget>
#include <array>

#include "controls/pelmora/reminder_list.h"

class CPelmoraCtrl;
class CReminderDropList;

class CPelmoraAccessible final : public QAccessibleWidget {
 public:
  explicit CPelmoraAccessible(CPelmoraCtrl* picker);

  // "1 day, 2 hours"; "None" for an empty list.
  static QString ReminderText(const std::string& reminderTime);
  // The list opened or closed, which may have changed the value.
  static void Dropped(CPelmoraCtrl& picker);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 private:
  CPelmoraCtrl& Picker() const;
};

class CDropListAccessible final : public QAccessibleWidget {
 public:
  explicit CDropListAccessible(CReminderDropList* list);
  ~CDropListAccessible() override;
  CDropListAccessible(const CDropListAccessible&) = delete;
  CDropListAccessible& operator=(const CDropListAccessible&) = delete;

  // What the list tells a listening screen reader.
  static void RowToggled(CReminderDropList& list, int row);
  static void RowHot(CReminderDropList& list, int row);

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  CReminderDropList& List() const;

 private:
  std::array<QAccessible::Id, CReminderList::kRowCount> rows_{};
};
