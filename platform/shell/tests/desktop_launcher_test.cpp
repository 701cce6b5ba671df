// Launchers written and read back, launchers written by others, and the
// launcher folders the XDG settings name.
#include <gtest/gtest.h>

#include "platform/shell/desktop_launcher.h"
#include "platform/shell/shell_folders.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"
#include "platform/testing/scoped_env.h"

#include <sys/stat.h>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;
using platform_testing::Slurp;
using platform_testing::Spit;

// One row of the round trip: name becomes the test's suffix, and path is the program the launcher
// starts.
struct Program {
  const char* name;
  const char* path;
};

// Makes gtest print the row's name in failure messages instead of the struct's bytes.
void PrintTo(const Program& row, std::ostream* os) { *os << row.name; }

class LauncherRoundTrip : public testing::TestWithParam<Program> {
 protected:
  // Each test gets its own folder, so launchers from different rows never meet.
  platform_testing::PrivateEnvironment environment_{"tavlo-launcher-"};
};

TEST_P(LauncherRoundTrip, ReadsBackTheProgramItStarts) {
  // The non-ASCII mark in the file and entry name checks that UTF-8 passes through unchanged.
  const fs::path file = environment_.Folder() / "Tavlo Calendar\u2122.desktop";
  // The fields are name, program, icon and categories. Reading the program back must give the
  // exact path, so blanks, quotes, backticks, dollars, backslashes and percent signs all have to
  // survive the Exec escaping.
  ASSERT_TRUE(WriteLauncher(file, {"Tavlo Calendar\u2122", GetParam().path, "tavlocalendar", "Office;Calendar;"}));
  EXPECT_EQ(LauncherProgram(file), std::optional<std::string>(GetParam().path));
  // Desktops show the theme's icon and file the entry under its categories.
  const std::string text = Slurp(file);
  EXPECT_NE(text.find("Name=Tavlo Calendar\u2122\n"), std::string::npos);
  EXPECT_NE(text.find("\nIcon=tavlocalendar\n"), std::string::npos);
  EXPECT_NE(text.find("\nCategories=Office;Calendar;\n"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Only the permission bits are compared, and the launcher must be executable by everyone: 0755.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  // A write that goes through a side file must not leave that file behind once it succeeds.
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LauncherRoundTrip,
    testing::Values(Program{"Plain", "/opt/TavloCalendar/TavloCalendar.exe"},
                    Program{"Blanks", "/home/ann/Program Files/TavloCalendar/TavloCalendar.exe"},
                    Program{"ShellCharacters", "/tmp/a\"b`c$d\\e/TavloCalendar.exe"},
                    Program{"Percent", "/tmp/100%/TavloCalendar.exe"},
                    Program{"NonAscii", "/home/\u00e5sa/Kalender \u2122/TavloCalendar.exe"}),
    [](const auto& row) { return std::string(row.param.name); });

// A launcher written by another program: the raw text, and the program expected from it, or
// nothing.
struct Written {
  const char* name;
  const char* text;
  std::optional<std::string> program;
};

void PrintTo(const Written& row, std::ostream* os) { *os << row.name; }

class LauncherOfOthers : public testing::TestWithParam<Written> {
 protected:
  platform_testing::PrivateEnvironment environment_{"tavlo-launcher-"};
};

TEST_P(LauncherOfOthers, ReadsTheProgramOrNothing) {
  const fs::path file = environment_.Folder() / "other.desktop";
  Spit(file, GetParam().text);
  EXPECT_EQ(LauncherProgram(file), GetParam().program);
}

// The rows cover these cases: field codes after the program are dropped, \s reads as a blank, only
// the [Desktop Entry] group counts, and a Link entry gives nothing even with an Exec key. A
// missing Exec, an unclosed quote or a file that is not an entry at all also give nothing.
INSTANTIATE_TEST_SUITE_P(
    Entries, LauncherOfOthers,
    testing::Values(
        Written{"UnquotedWithArguments", "[Desktop Entry]\nType=Application\nExec=/usr/bin/gedit %U\n", "/usr/bin/gedit"},
        Written{"EscapedBlank", "[Desktop Entry]\nType=Application\nExec=\"/a\\sb/x\"\n", "/a b/x"},
        Written{"OtherGroupIgnored", "[Desktop Action New]\nExec=/bin/false\n[Desktop Entry]\nType=Application\nExec=/bin/true\n",
                "/bin/true"},
        Written{"Link", "[Desktop Entry]\nType=Link\nURL=https://example.org/\nExec=/bin/true\n", std::nullopt},
        Written{"NoExec", "[Desktop Entry]\nType=Application\nName=x\n", std::nullopt},
        Written{"OpenQuote", "[Desktop Entry]\nType=Application\nExec=\"/tmp/x\n", std::nullopt},
        Written{"NotAnEntry", "binary\x01garbage", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

// A file that does not exist reads as no program, not as an error.
TEST(Launcher, MissingFileStartsNothing) { EXPECT_EQ(LauncherProgram("/nonexistent/x.desktop"), std::nullopt); }

TEST(Launcher, UnwritableFolderFails) {
  // A folder that does not exist makes the write report failure.
  EXPECT_FALSE(WriteLauncher("/nonexistent/folder/x.desktop", {"x", "/bin/true", "", ""}));
}

TEST(XdgFolders, FollowTheSettings) {
  platform_testing::PrivateEnvironment environment("tavlo-folders-");
  const fs::path home = environment.Folder();
  // Passing nullptr unsets the variable for the scope. The expectations below also rely on HOME
  // and the XDG config and data homes pointing at the private folder.
  platform_testing::ScopedEnv desktop("XDG_DESKTOP_DIR", nullptr);
  // The relative middle entry must be dropped from the result.
  platform_testing::ScopedEnv dataDirs("XDG_DATA_DIRS", "/usr/share:relative:/opt/share");
  platform_testing::ScopedEnv configDirs("XDG_CONFIG_DIRS", nullptr);
  const XdgShellFolders folders;

  // With no variable set and no user-dirs.dirs file yet, the answer falls back to home/Desktop.
  EXPECT_EQ(folders.Paths(ShellFolder::Desktop), std::vector<fs::path>{home / "Desktop"});
  // The file is read again at each call, and its comment line is skipped.
  Spit(home / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Skrivebord\"\n");
  EXPECT_EQ(folders.Paths(ShellFolder::Desktop), std::vector<fs::path>{home / "Skrivebord"});
  // The environment variable outranks the file.
  desktop.Set("/srv/desk");
  EXPECT_EQ(folders.Paths(ShellFolder::Desktop), std::vector<fs::path>{"/srv/desk"});

  EXPECT_EQ(folders.Paths(ShellFolder::Programs), std::vector<fs::path>{home / "applications"});
  EXPECT_EQ(folders.Paths(ShellFolder::CommonPrograms),
            (std::vector<fs::path>{"/usr/share/applications", "/opt/share/applications"}));
  EXPECT_EQ(folders.Paths(ShellFolder::Startup), std::vector<fs::path>{home / "autostart"});
  // XDG_CONFIG_DIRS is unset, so the fallback /etc/xdg applies.
  EXPECT_EQ(folders.Paths(ShellFolder::CommonStartup), std::vector<fs::path>{"/etc/xdg/autostart"});
  EXPECT_EQ(folders.Paths(ShellFolder::Icons), std::vector<fs::path>{home / "icons"});
}

}  // namespace
}  // namespace platform::shell
