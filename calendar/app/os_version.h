// The operating-system name the calendar shows, and the window title that
// follows from it, worked out from the system's version record.
#pragma once

#include <optional>
#include <string>

inline constexpr int kPlatformWindows9x = 1;
inline constexpr int kPlatformNt = 2;
inline constexpr int kProductWorkstation = 1;

struct OsVersion {
  int platformId = 0;
  int majorVersion = 0;
  int minorVersion = 0;
  int productType = 0;  // only meaningful in the extended record
};

// Where the version record comes from; tests supply their own systems.
class OsVersionProvider {
 public:
  virtual ~OsVersionProvider() = default;
  // The extended record (with product type) or the basic one; nothing when
  // the system will not say.
  virtual std::optional<OsVersion> Query(bool extended) const = 0;
};

// The system this program runs on, which is never one of the named Windows
// versions.
const OsVersionProvider& SystemOsVersion();

// "Microsoft Windows 95" ... "Microsoft Windows XP", or "" for any other
// system and when the version cannot be read at all.
std::string OperatingSystemName(const OsVersionProvider& provider);

// True on the systems whose product name is written without the trade-mark
// sign: Windows 95, 98, NT and Millennium.
bool WritesProductNameWithoutTradeMark(const std::string& operatingSystemName);

// " TavloCalendar", with the trade-mark sign except on the systems whose
// product name is written without it.
std::string WindowTitle(const std::string& operatingSystemName);
