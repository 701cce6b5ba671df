// The names Setup installs under and the settings of the build it carries.
#pragma once

#include <array>
#include <cstdint>

namespace setup {

// The release being installed; its first four characters are the year.
inline constexpr const char* kVersionLabel = TAVLO_VERSION_LABEL;
// An older calendar's database can be kept only from this release year on.
inline constexpr const char* kDatabaseFormatYear = "2003";
inline constexpr const char* kPublisher = TAVLO_PUBLISHER;
inline constexpr const char* kWebAddress = TAVLO_WEB_ADDRESS;

inline constexpr const char* kTavloKey = "SOFTWARE\\TavloCalendar";
inline constexpr const char* kHolidaysKey = "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays";
inline constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";
inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TavloCalendar";

inline constexpr const char* kProgramFile = "TavloCalendar.exe";
inline constexpr const char* kDatabaseFile = "TavloCalendarDB.mdb";
inline constexpr const char* kDatabaseLockFile = "TavloCalendarDB.ldb";
inline constexpr const char* kHelpFile = "TavloCalendarHelp.chm";
// The help file's pages as plain HTML, for desktops without a viewer.
inline constexpr const char* kHelpPagesFolder = "TavloCalendarHelp";
inline constexpr const char* kSetupFile = "Setup.exe";
inline constexpr const char* kUninstallFile = "Uninstall.exe";
inline constexpr const char* kLicenseFile = "WqLicense.txt";
inline constexpr const char* kHolidaysFolder = "Holidays";
// The program icon at several sizes, laid out on the medium as in an icon
// theme ("48x48/apps/tavlocalendar.png"), installed into the user's theme.
inline constexpr const char* kIconsFolder = "Icons";
inline constexpr const char* kIconTheme = "hicolor";
inline constexpr const char* kIconName = "tavlocalendar";
inline constexpr const char* kLauncherCategories = "Office;Calendar;";
inline constexpr const char* kHolidayExtension = ".bak";
inline constexpr std::array<const char*, 5> kControlFiles = {"Brovik.ocx", "Quandel.ocx", "Lintaro.ocx", "Feldora.ocx",
                                                             "Pelmora.ocx"};

// The package that brings the ODBC driver the calendar's data source uses.
inline constexpr const char* kDriverPackage = "libsqliteodbc";

inline constexpr std::uint64_t kRequiredKilobytes = 6000;

}  // namespace setup
