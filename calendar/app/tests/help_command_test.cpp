// The installation directory as Setup records it, and the help command with
// and without an installation, through the message-box and help-viewer seams.
#include "calendar/app/help_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calendar/app/install_directory.h"
#include "platform/registry/registry.h"
#include "platform/shell/help_viewer.h"
#include "platform/ui/message_box.h"

namespace {

namespace reg = platform::registry;

// Key whose Path value records the program's full path. InstallDirectory derives its result from
// that value.
constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";

// Each test starts without an installation and leaves none behind.
class Installation : public testing::Test {
 protected:
  // Deleted both on construction and on destruction, so a key left by an earlier or failed test
  // cannot reach the next one.
  Installation() { reg::DeleteKey(reg::Root::LocalMachine, kAppPathsKey); }
  ~Installation() override { reg::DeleteKey(reg::Root::LocalMachine, kAppPathsKey); }

  static void RecordProgram(const std::string& path) {
    reg::SetString(reg::Root::LocalMachine, kAppPathsKey, "Path", path);
  }
};

struct Recorded {
  const char* what;
  std::optional<std::string> path;  // nullopt: the key exists without the value
  std::string expected;
};

void PrintTo(const Recorded& row, std::ostream* os) { *os << row.what; }

class InstallDirectoryCases : public Installation, public testing::WithParamInterface<Recorded> {};

// A null path creates the bare key. This separates "key without the value" from "no key at all",
// which is tested below.
TEST_P(InstallDirectoryCases, CutsTheProgramsFileName) {
  if (GetParam().path) {
    RecordProgram(*GetParam().path);
  } else {
    reg::CreateKey(reg::Root::LocalMachine, kAppPathsKey);
  }
  EXPECT_EQ(InstallDirectory(), GetParam().expected);
}

// The expected results show a fixed cut of the last 18 characters, not a search for a separator.
// "/opt/tavlo/Another.program" has 26 characters and keeps its first 8, "/opt/tav". The root case
// is exactly 18 characters long and gives "". "short" is shorter than 18 and also gives "".
INSTANTIATE_TEST_SUITE_P(
    Values, InstallDirectoryCases,
    testing::Values(Recorded{"Installed", "/home/ann/Programs/TavloCalendar/TavloCalendar.exe",
                             "/home/ann/Programs/TavloCalendar"},
                    Recorded{"BlanksAndNonAsciiInTheFolder", "/home/ann/Mes programmes \xC3\xA9t\xC3\xA9/TavloCalendar.exe",
                             "/home/ann/Mes programmes \xC3\xA9t\xC3\xA9"},
                    Recorded{"AtTheRoot", "/TavloCalendar.exe", ""},
                    Recorded{"EighteenCharactersWhateverTheyAre", "/opt/tavlo/Another.program", "/opt/tav"},
                    Recorded{"ShorterThanTheFileName", "short", ""},
                    Recorded{"KeyWithoutTheValue", std::nullopt, ""}),
    [](const testing::TestParamInfo<Recorded>& row) { return std::string(row.param.what); });

// With no key at all, the result is also empty.
TEST_F(Installation, NoKeyMeansNoDirectory) { EXPECT_EQ(InstallDirectory(), ""); }

class HelpCommand : public Installation {
 protected:
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes boxesScope_{boxes_};
};

// With nothing recorded, the help command shows one information box and never calls the viewer.
// The box's caption is the argument passed in, leading blank included.
TEST_F(HelpCommand, WithoutAnInstallationSaysSoAndOpensNothing) {
  platform::shell::ScriptedHelpViewer viewer;
  platform::shell::ScopedHelpViewer scope(viewer);
  ShowHelp(" TavloCalendar");

  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Help file not found.");
  EXPECT_EQ(boxes_.Calls()[0].caption, " TavloCalendar");
  EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Information);
  EXPECT_TRUE(viewer.Shown().empty());
}

// The help file path is the install directory joined with the help file's name.
TEST_F(HelpCommand, OpensTheHelpFileOfTheInstallation) {
  RecordProgram("/home/ann/Programs/TavloCalendar/TavloCalendar.exe");
  platform::shell::ScriptedHelpViewer viewer;
  platform::shell::ScopedHelpViewer scope(viewer);
  ShowHelp(" TavloCalendar");

  EXPECT_EQ(viewer.Shown(),
            std::vector<std::filesystem::path>{"/home/ann/Programs/TavloCalendar/TavloCalendarHelp.chm"});
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(HelpCommand, AHelpFileNothingCanShowIsNotFound) {
  RecordProgram("/home/ann/Programs/TavloCalendar/TavloCalendar.exe");
  // Built with false, the viewer still records the path it was asked to show, as the count of 1
  // proves. ShowHelp then gives the same not-found box as with no installation.
  platform::shell::ScriptedHelpViewer viewer(false);
  platform::shell::ScopedHelpViewer scope(viewer);
  ShowHelp(" TavloCalendar");

  EXPECT_EQ(viewer.Shown().size(), 1u);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Help file not found.");
}

}  // namespace
