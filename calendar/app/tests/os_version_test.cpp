// Operating-system names and the window titles that follow from them.
#include "calendar/app/os_version.h"

#include <gtest/gtest.h>

#include "calendar/app/tests/scripted_os_version.h"

namespace {

// Both titles begin with a space; the marked one also carries trailing bytes that the plain one
// lacks. The table shows which names lead to each.
constexpr const char* kPlainTitle = " TavloCalendar";
constexpr const char* kMarkedTitle = " TavloCalendar\xE2\x84\xA2";

// One row: the answers the scripted system gives to the extended and basic queries (nullopt means
// that query gets no answer), plus the name and title expected.
struct System {
  const char* what;
  std::optional<OsVersion> extended;
  std::optional<OsVersion> basic;
  const char* name;
  const char* title;
};

constexpr int k9x = kPlatformWindows9x;
constexpr int kNt = kPlatformNt;
constexpr int kWorkstation = kProductWorkstation;
// The rows use kServer only as a product type other than kWorkstation. With it, XP yields no name
// while 2000 still does.
constexpr int kServer = 3;

// Traced: "extended record wins" uses the extended XP answer over a basic 95 one. "XP, basic
// record only" yields no name. Only the 9x and NT 3/4 names give the plain title; 2000, XP and an
// empty name give the marked one.
TEST(OsVersion, NamesAndTitles) {
  const System systems[] = {
      {"95", std::nullopt, OsVersion{k9x, 4, 0, 0}, "Microsoft Windows 95", kPlainTitle},
      {"98", std::nullopt, OsVersion{k9x, 4, 10, 0}, "Microsoft Windows 98", kPlainTitle},
      {"Me", std::nullopt, OsVersion{k9x, 4, 90, 0}, "Microsoft Windows Millennium Edition", kPlainTitle},
      {"9x, other minor", std::nullopt, OsVersion{k9x, 4, 3, 0}, "", kMarkedTitle},
      {"NT 3.51", std::nullopt, OsVersion{kNt, 3, 51, 0}, "Microsoft Windows NT", kPlainTitle},
      {"NT 4", std::nullopt, OsVersion{kNt, 4, 0, 0}, "Microsoft Windows NT", kPlainTitle},
      {"NT 4 with extended record", OsVersion{kNt, 4, 0, kWorkstation}, std::nullopt, "Microsoft Windows NT",
       kPlainTitle},
      {"2000 workstation", OsVersion{kNt, 5, 0, kWorkstation}, std::nullopt, "Microsoft Windows 2000", kMarkedTitle},
      {"2000 server", OsVersion{kNt, 5, 0, kServer}, std::nullopt, "Microsoft Windows 2000", kMarkedTitle},
      {"XP workstation", OsVersion{kNt, 5, 1, kWorkstation}, std::nullopt, "Microsoft Windows XP", kMarkedTitle},
      {"XP server", OsVersion{kNt, 5, 1, kServer}, std::nullopt, "", kMarkedTitle},
      {"XP, basic record only", std::nullopt, OsVersion{kNt, 5, 1, kWorkstation}, "", kMarkedTitle},
      {"extended record wins", OsVersion{kNt, 5, 1, kWorkstation}, OsVersion{k9x, 4, 0, 0}, "Microsoft Windows XP",
       kMarkedTitle},
      {"Server 2003", OsVersion{kNt, 5, 2, kWorkstation}, std::nullopt, "", kMarkedTitle},
      {"Vista", OsVersion{kNt, 6, 0, kWorkstation}, std::nullopt, "", kMarkedTitle},
      {"Win32s", std::nullopt, OsVersion{0, 3, 10, 0}, "", kMarkedTitle},
      {"no record at all", std::nullopt, std::nullopt, "", kMarkedTitle},
  };
  for (const System& system : systems) {
    // Labels any failure below with the row's description.
    SCOPED_TRACE(system.what);
    const std::string name = OperatingSystemName(ScriptedOsVersion(system.extended, system.basic));
    EXPECT_EQ(name, system.name);
    EXPECT_EQ(WindowTitle(name), system.title);
  }
}

TEST(OsVersion, ThisSystemHasNoWindowsName) {
  // The test expects the host's own provider to yield no name, like the "no record at all" row,
  // and so the marked title.
  EXPECT_EQ(OperatingSystemName(SystemOsVersion()), "");
  EXPECT_EQ(WindowTitle(OperatingSystemName(SystemOsVersion())), kMarkedTitle);
}

}  // namespace
