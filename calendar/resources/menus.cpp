// Menu 129 and the string table.
#include "calendar/resources/menus.h"

#include "calendar/resources/resource.h"

// Popups and items are in display order. A separator is an item with id kMenuSeparator and empty
// text.
const std::vector<MenuResourcePopup>& MainMenuResource() {
  // The holiday submenu's placeholder stands greyed until the installed
  // holiday sets replace it.
  static const std::vector<MenuResourcePopup> menu = {
      {"&Events", {{ID_EVENTS_FIND, "&Find"}, {ID_EVENTS_PRINT, "&Print"}}},
      {"&Backup",
       {{ID_BACKUP_IMPORT, "&Import events"},
        {ID_BACKUP_EXPORT, "&Export events"},
        {kMenuSeparator, ""},
        {ID_BACKUP_IMPORT_ICAL, "Import iCalendar..."},
        {ID_BACKUP_EXPORT_ICAL, "Export iCalendar..."},
        {kMenuSeparator, ""},
        {ID_BACKUP_SYNCHRONIZE, "Synchronize..."},
        {ID_BACKUP_SUBSCRIBE, "Subscribe..."}}},
      {"&Password",
       {{ID_PASSWORD_CREATE, "&Create password"},
        {ID_PASSWORD_CHANGE, "&Change password"},
        {ID_PASSWORD_REMOVE, "&Remove password"}}},
      {"Holi&days", {{ID_HOLIDAYS_NONE, "No Holidays", true}}},
      {"&Help", {{ID_HELP_HELP, "&Help"}, {ID_HELP_ABOUT, "&About TavloCalendar..."}}},
  };
  return menu;
}

// Only IDS_ABOUTBOX has an entry. Every other id gets the empty string rather than null, so a
// caller can use the result as a C string without a check.
const char* LoadResourceString(int id) {
  switch (id) {
    case IDS_ABOUTBOX:
      return "&About Tavlo...";
    default:
      return "";
  }
}
