// Resource ids of the calendar program: dialogs, menus, icons, strings,
// command ids and control ids, with the numbers the system gave them.
#pragma once

// Icons.
inline constexpr int IDR_MAINFRAME = 128;  // the program icon
inline constexpr int IDI_PASSWORD = 154;   // the password dialogs

// Dialogs.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_TAVLOCALENDAR_DIALOG = 102;  // the main window
inline constexpr int IDD_WORKING = 144;  // the progress dialog
inline constexpr int IDD_PRINT_EVENTS = 148;  // "Print events"

// Menus.
inline constexpr int IDR_MENU_MAIN = 129;

// Strings.
inline constexpr int IDS_ABOUTBOX = 101;  // "&About Tavlo..."

// The system menu's About item; system commands 16 to 31 open the About box.
inline constexpr int IDM_ABOUTBOX = 0x0010;
inline constexpr int IDM_ABOUTBOX_LAST = 0x001F;

// Commands of menu 129.
inline constexpr int ID_HELP_ABOUT = 32774;
inline constexpr int ID_BACKUP_EXPORT = 32775;
inline constexpr int ID_BACKUP_IMPORT = 32776;
inline constexpr int ID_BACKUP_IMPORT_ICAL = 32772;
inline constexpr int ID_BACKUP_EXPORT_ICAL = 32773;
inline constexpr int ID_BACKUP_SYNCHRONIZE = 34789;
inline constexpr int ID_EVENTS_FIND = 32777;
inline constexpr int ID_PASSWORD_REMOVE = 34783;
inline constexpr int ID_HELP_HELP = 34784;
inline constexpr int ID_EVENTS_PRINT = 34786;
inline constexpr int ID_PASSWORD_CREATE = 34787;
inline constexpr int ID_PASSWORD_CHANGE = 34788;
inline constexpr int ID_HOLIDAYS_NONE = 34791;
inline constexpr int ID_BACKUP_SUBSCRIBE = 36810;

// Commands that carry data: the day menu ("New Event" first, then the
// day's events) and the holiday-set submenus.
inline constexpr int ID_DAYMENU_NEW_EVENT = 32779;
inline constexpr int ID_DAYMENU_FIRST_EVENT = 32780;
inline constexpr int ID_DAYMENU_LAST = 34780;
inline constexpr int ID_HOLIDAYS_ADD_FIRST = 34793;
inline constexpr int ID_HOLIDAYS_ADD_LAST = 35793;
inline constexpr int ID_HOLIDAYS_REMOVE_FIRST = 35799;
inline constexpr int ID_HOLIDAYS_REMOVE_LAST = 36799;

// Controls of the main window.
inline constexpr int IDC_PREVIOUS_YEAR = 1122;
inline constexpr int IDC_NEXT_YEAR = 1123;
inline constexpr int IDC_TODAY = 1124;

// Controls of the About box.
inline constexpr int IDC_ABOUT_PRODUCT = 1026;
inline constexpr int IDC_ABOUT_VERSION = 1046;
inline constexpr int IDC_ABOUT_CREDIT = 1047;
inline constexpr int IDC_ABOUT_NOTICE = 1055;
inline constexpr int IDC_ABOUT_ICON = 1125;
inline constexpr int IDC_ABOUT_LINK = 1138;

// Controls of the progress dialog; its Cancel button is 2.
inline constexpr int IDC_WORKING_PROGRESS = 1067;
