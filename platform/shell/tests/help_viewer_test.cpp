// The desktop help viewer's choice between the desktop's application for
// compiled help and the staged HTML pages, over what the desktop reports;
// the freedesktop query against a stand-in xdg-mime; the scoped viewer.
#include "platform/shell/help_viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::shell::DesktopHelpViewer;

// CTest runs the cases in parallel processes: each folder gets a name of
// its own, or one case removes another's files under it.
class TemporaryFolder final {
 public:
  TemporaryFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/tavlo-help-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

struct Desktop {
  const char* what;
  std::string defaultApplication;  // what the desktop names for compiled help
  bool helpFileInstalled;
  bool pagesInstalled;
  bool opensHelpFile;  // whether the named application takes the file
  std::vector<std::string> expectedOpened;  // relative to the installation
  bool expectedShown;
};

class HelpViewerChoice : public testing::TestWithParam<Desktop> {};

TEST_P(HelpViewerChoice, OpensWhatTheDesktopCanShow) {
  const Desktop& desktop = GetParam();
  TemporaryFolder install;
  const fs::path helpFile = install.Path() / "TavloCalendarHelp.chm";
  if (desktop.helpFileInstalled) WriteFile(helpFile, "ITSF");
  if (desktop.pagesInstalled) WriteFile(install.Path() / "TavloCalendarHelp" / "index.html", "<html></html>");

  std::vector<std::string> askedTypes;
  std::vector<std::string> opened;
  DesktopHelpViewer viewer(
      [&](const std::string& mimeType) {
        askedTypes.push_back(mimeType);
        return desktop.defaultApplication;
      },
      [&](const fs::path& file) {
        opened.push_back(fs::relative(file, install.Path()).string());
        return file.extension() == ".html" || desktop.opensHelpFile;
      });

  EXPECT_EQ(viewer.ShowHelp(helpFile), desktop.expectedShown);
  EXPECT_EQ(opened, desktop.expectedOpened);
  for (const auto& type : askedTypes) EXPECT_EQ(type, "application/vnd.ms-htmlhelp");
}

const std::vector<std::string> kHelpFile{"TavloCalendarHelp.chm"};
const std::vector<std::string> kPages{"TavloCalendarHelp/index.html"};
const std::vector<std::string> kHelpFileThenPages{"TavloCalendarHelp.chm", "TavloCalendarHelp/index.html"};

INSTANTIATE_TEST_SUITE_P(
    Desktops, HelpViewerChoice,
    testing::Values(Desktop{"ViewerForCompiledHelp", "xchm.desktop", true, true, true, kHelpFile, true},
                    Desktop{"NoViewer", "", true, true, true, kPages, true},
                    Desktop{"BlankAnswer", " \n", true, true, true, kPages, true},
                    Desktop{"ViewerThatCannotBeStarted", "xchm.desktop", true, true, false, kHelpFileThenPages, true},
                    Desktop{"ViewerButNoHelpFile", "xchm.desktop", false, true, true, kPages, true},
                    Desktop{"ViewerAndNoPages", "xchm.desktop", true, false, true, kHelpFile, true},
                    Desktop{"NoViewerAndNoPages", "", true, false, true, {}, false},
                    Desktop{"NothingInstalled", "xchm.desktop", false, false, true, {}, false}),
    [](const testing::TestParamInfo<Desktop>& row) { return std::string(row.param.what); });

// A stand-in xdg-mime first on the search path, and the desktop entries it
// may name in the private data folder the test main set up.
class XdgQuery : public testing::Test {
 protected:
  XdgQuery() : oldPath_(std::getenv("PATH")) {
    setenv("PATH", (bin_.Path().string() + ":" + oldPath_).c_str(), 1);
    WriteFile(fs::path(std::getenv("XDG_DATA_HOME")) / "applications" / "tavlo-test-viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n");
  }
  ~XdgQuery() override { setenv("PATH", oldPath_.c_str(), 1); }

  void InstallXdgMime(const std::string& answer) {
    const fs::path script = bin_.Path() / "xdg-mime";
    WriteFile(script, "#!/bin/sh\n[ \"$1|$2|$3\" = 'query|default|application/vnd.ms-htmlhelp' ] && echo '" + answer +
                          "'\n");
    fs::permissions(script, fs::perms::owner_all);
  }

 private:
  TemporaryFolder bin_;
  std::string oldPath_;
};

TEST_F(XdgQuery, NamesAnInstalledApplication) {
  InstallXdgMime("tavlo-test-viewer.desktop");
  EXPECT_EQ(platform::shell::XdgDefaultApplication("application/vnd.ms-htmlhelp"), "tavlo-test-viewer.desktop");
}

TEST_F(XdgQuery, AnAssociationToAMissingApplicationNamesNone) {
  InstallXdgMime("tavlo-test-uninstalled.desktop");
  EXPECT_EQ(platform::shell::XdgDefaultApplication("application/vnd.ms-htmlhelp"), "");
}

TEST_F(XdgQuery, AFailedQueryNamesNone) {
  InstallXdgMime("tavlo-test-viewer.desktop");
  EXPECT_EQ(platform::shell::XdgDefaultApplication("text/x-other"), "");
}

TEST_F(XdgQuery, ADesktopWithoutXdgMimeNamesNone) {
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(platform::shell::XdgDefaultApplication("application/vnd.ms-htmlhelp"), "");
}

TEST(ScopedHelpViewer, TakesTheHelpCommandForItsLifetime) {
  platform::shell::ScriptedHelpViewer outer;
  platform::shell::ScopedHelpViewer outerScope(outer);
  {
    platform::shell::ScriptedHelpViewer inner(false);
    platform::shell::ScopedHelpViewer innerScope(inner);
    EXPECT_FALSE(platform::shell::ShowHelp("/a/TavloCalendarHelp.chm"));
    EXPECT_EQ(inner.Shown(), std::vector<fs::path>{"/a/TavloCalendarHelp.chm"});
  }
  EXPECT_TRUE(platform::shell::ShowHelp("/b/TavloCalendarHelp.chm"));
  EXPECT_EQ(outer.Shown(), std::vector<fs::path>{"/b/TavloCalendarHelp.chm"});
}

}  // namespace
