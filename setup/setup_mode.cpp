/*
 * Tells the 9x systems apart by their exact names, builds the launcher name with or without the
 * trademark sign, and formats the error report shown before a rollback.
 */
#include "setup/setup_mode.h"

#include "calendar/app/os_version.h"
#include "setup/setup_observer.h"

namespace setup {

// The comparison is exact and case-sensitive, so any other spelling counts as not 9x.
bool IsNineXFamily(const std::string& osName) {
  return osName == "Microsoft Windows 95" || osName == "Microsoft Windows 98" ||
         osName == "Microsoft Windows Millennium Edition";
}

std::string ShortcutName(const std::string& osName) {
  return WritesProductNameWithoutTradeMark(osName) ? "Tavlo Calendar" : "Tavlo Calendar\u2122";
}

std::string ErrorReport(const std::string& systemText, const std::string& operation) {
  return "Error: " + systemText + "\nOperation: " + operation + "\n\nSetup will be rolled back.";
}

}  // namespace setup
