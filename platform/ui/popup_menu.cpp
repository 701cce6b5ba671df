// Real popup menus over QMenu, the switch between real and installed ones,
// and the scripted menus of the tests.
#include "platform/ui/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <utility>

namespace platform::ui {
namespace {

class QtPopupMenus final : public PopupMenus {
 public:
  // Builds a new QMenu on each call and stores each item's id in its action's data. exec blocks
  // until the user chooses or dismisses, and the chosen action's data is read back; a dismissed
  // menu gives null, which becomes 0.
  int Track(const PopupMenu& menu, Point screenPoint, QWidget* owner) override {
    QMenu popup(owner);
    for (const MenuItem& item : menu.Items()) {
      if (item.separator) {
        popup.addSeparator();
        continue;
      }
      QAction* action = popup.addAction(QString::fromStdString(item.text));
      action->setData(item.id);
      action->setEnabled(item.enabled);
    }
    const QAction* chosen = popup.exec(QPoint(screenPoint.x, screenPoint.y));
    return chosen != nullptr ? chosen->data().toInt() : 0;
  }
};

QtPopupMenus gQtMenus;
// Starts at the real menus. SystemPopupMenus returns gQtMenus directly, so it ignores whatever a
// scope has installed.
PopupMenus* gCurrent = &gQtMenus;

}  // namespace

void PopupMenu::AppendItem(int id, std::string text, bool enabled) {
  items_.push_back(MenuItem{false, id, std::move(text), enabled});
}

// A separator gets id 0, empty text and enabled true, matching MenuItem's defaults, so the
// defaulted operator== treats equal separators as equal.
void PopupMenu::AppendSeparator() { items_.push_back(MenuItem{true, 0, {}, true}); }

void PopupMenu::Clear() { items_.clear(); }

PopupMenus& CurrentPopupMenus() { return *gCurrent; }

PopupMenus& SystemPopupMenus() { return gQtMenus; }

int TrackPopupMenu(const PopupMenu& menu, Point screenPoint, QWidget* owner) {
  return gCurrent->Track(menu, screenPoint, owner);
}

// Each scope restores the pointer it saved, so nested scopes must end in reverse order.
ScopedPopupMenus::ScopedPopupMenus(PopupMenus& menus) : previous_(gCurrent) { gCurrent = &menus; }
ScopedPopupMenus::~ScopedPopupMenus() { gCurrent = previous_; }

void ScriptedPopupMenus::QueueChoice(int id) { choices_.push_back(id); }

int ScriptedPopupMenus::Track(const PopupMenu& menu, Point screenPoint, QWidget* owner) {
  // The item vector is copied, so later changes to the menu do not alter the recorded calls.
  calls_.push_back(Call{menu.Items(), screenPoint, owner});
  if (choices_.empty()) {
    return 0;
  }
  // Queued ids are returned as they are, without checking them against the menu's items.
  const int id = choices_.front();
  choices_.pop_front();
  return id;
}

}  // namespace platform::ui
