// Operating-system name and window title.
#include "calendar/app/os_version.h"

namespace {

// Query answers nothing for either record, so OperatingSystemName with SystemOsVersion() falls
// through both queries and returns "", and WindowTitle then gives the title with the trade-mark
// sign.
class LinuxOsVersion final : public OsVersionProvider {
 public:
  std::optional<OsVersion> Query(bool) const override { return std::nullopt; }
};

const LinuxOsVersion kLinux;

std::string NameOf(const OsVersion& version, bool extended) {
  // Only major version 4 on the 9x platform is named, e.g. minor 10 gives "Microsoft Windows 98";
  // minor 3 reaches the default and gives "".
  if (version.platformId == kPlatformWindows9x && version.majorVersion == 4) {
    switch (version.minorVersion) {
      case 0:
        return "Microsoft Windows 95";
      case 10:
        return "Microsoft Windows 98";
      case 90:
        return "Microsoft Windows Millennium Edition";
      default:
        return "";
    }
  }
  if (version.platformId == kPlatformNt) {
    // Any NT record up to major version 4 is named NT, whatever its minor version.
    if (version.majorVersion <= 4) {
      return "Microsoft Windows NT";
    }
    if (version.majorVersion == 5 && version.minorVersion == 0) {
      return "Microsoft Windows 2000";
    }
    // The basic record has no product type, so it cannot tell XP from a server.
    if (version.majorVersion == 5 && version.minorVersion == 1 && extended &&
        version.productType == kProductWorkstation) {
      return "Microsoft Windows XP";
    }
  }
  return "";
}

}  // namespace

const OsVersionProvider& SystemOsVersion() { return kLinux; }

std::string OperatingSystemName(const OsVersionProvider& provider) {
  // The extended record is preferred; the basic one is asked only when the extended one is
  // refused, and with extended false NameOf cannot return XP.
  if (const auto extended = provider.Query(true)) {
    return NameOf(*extended, true);
  }
  if (const auto basic = provider.Query(false)) {
    return NameOf(*basic, false);
  }
  return "";
}

// Exact string comparison, so "Microsoft Windows 2000", XP and "" all give false.
bool WritesProductNameWithoutTradeMark(const std::string& operatingSystemName) {
  for (const char* plain : {"Microsoft Windows 95", "Microsoft Windows 98", "Microsoft Windows NT",
                            "Microsoft Windows Millennium Edition"}) {
    if (operatingSystemName == plain) {
      return true;
    }
  }
  return false;
}

std::string WindowTitle(const std::string& operatingSystemName) {
  // E.g. "Microsoft Windows 98" gives " TavloCalendar", while "" gives " TavloCalendar" followed
  // by U+2122; both keep the leading space.
  return WritesProductNameWithoutTradeMark(operatingSystemName) ? " TavloCalendar" : " TavloCalendar\u2122";
}
