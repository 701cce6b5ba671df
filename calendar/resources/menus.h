// Menu 129, the main window's menu bar, and the string table entries the
// main window shows, as the resources describe them.
#pragma once

#include <vector>

// An item with this id is a separator line.
inline constexpr int kMenuSeparator = 0;

struct MenuResourceItem {
  int id = 0;  // command id
  const char* text = "";
  bool grayed = false;
};

struct MenuResourcePopup {
  const char* text = "";
  std::vector<MenuResourceItem> items;
};

// Menu 129, left to right.
const std::vector<MenuResourcePopup>& MainMenuResource();

// The string table entry with that id; "" for an id without one.
const char* LoadResourceString(int id);
