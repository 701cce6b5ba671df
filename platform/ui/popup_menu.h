// Popup menus by command id, and their tracking behind one replaceable
// interface, so that tests choose the command a user would have clicked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

class QWidget;

namespace platform::ui {

struct MenuItem {
  bool separator = false;
  int id = 0;        // the command id; 0 for a separator
  std::string text;  // UTF-8; "&x" underlines x and "&&" is "&"
  bool enabled = true;
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// The items of one popup menu, in the order they were appended.
class PopupMenu final {
 public:
  void AppendItem(int id, std::string text, bool enabled = true);
  void AppendSeparator();
  // Empties the menu.
  void Clear();

  const std::vector<MenuItem>& Items() const { return items_; }
  bool IsEmpty() const { return items_.empty(); }

 private:
  std::vector<MenuItem> items_;
};

class PopupMenus {
 public:
  virtual ~PopupMenus() = default;
  // Shows the menu with its top-left corner at a point of the screen, owned
  // by the window, and waits until the user chose or dismissed it. Every
  // mouse button chooses. Returns the chosen item's id, 0 when dismissed.
  virtual int Track(const PopupMenu& menu, Point screenPoint, QWidget* owner) = 0;
};

// The popup menus in force: real ones unless a test installed others.
PopupMenus& CurrentPopupMenus();
// The real popup menus over the window system, whatever is in force.
PopupMenus& SystemPopupMenus();

// Shorthand for CurrentPopupMenus().Track(...).
int TrackPopupMenu(const PopupMenu& menu, Point screenPoint, QWidget* owner);

// Installs popup menus for its own lifetime and restores the previous ones.
class ScopedPopupMenus final {
 public:
  explicit ScopedPopupMenus(PopupMenus& menus);
  ~ScopedPopupMenus();
  ScopedPopupMenus(const ScopedPopupMenus&) = delete;
  ScopedPopupMenus& operator=(const ScopedPopupMenus&) = delete;

 private:
  PopupMenus* previous_;
};

// Records every menu shown and chooses from a queue; with the queue empty
// the menu is dismissed, as a user pressing Escape would.
class ScriptedPopupMenus final : public PopupMenus {
 public:
  struct Call {
    std::vector<MenuItem> items;
    Point screenPoint;
    QWidget* owner = nullptr;
  };

  void QueueChoice(int id);
  int Track(const PopupMenu& menu, Point screenPoint, QWidget* owner) override;

  const std::vector<Call>& Calls() const { return calls_; }

 private:
  std::deque<int> choices_;
  std::vector<Call> calls_;
};

}  // namespace platform::ui
