// The desktop help viewer's choice between the desktop's application for
// compiled help and the staged HTML pages, over what the desktop reports;
// the freedesktop query against a stand-in xdg-mime; the scoped viewer.
#include "platform/shell/help_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "platform/shell/help_window.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::shell::DesktopHelpViewer;

// The contents page, relative to the installation folder, which the cases expect to be opened or
// shown in the help window whenever the compiled help file is not used.
const std::vector<std::string> kPages{"TavloCalendarHelp/index.html"};

// CTest runs the cases in parallel processes: each folder gets a name of
// its own, or one case removes another's files under it.
class TemporaryFolder final {
 public:
  // mkdtemp rewrites the six X characters in place and creates the folder, so each process gets a
  // distinct folder; when it fails, path_ stays empty and Path() returns an empty path.
  TemporaryFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/tavlo-help-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  // Errors go into an error_code so the destructor never throws; an empty path (mkdtemp failed)
  // removes nothing.
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // Copying is deleted so that only one object removes the folder.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Parent folders are created first, since ofstream does not create them; the temporary stream is
// flushed and closed at the end of the statement, before any later read.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// One row of the choice table: what the desktop reports, which files exist, the files the open
// callback should receive (in order), and what ShowHelp should return.
struct Desktop {
  const char* what;
  std::string defaultApplication;  // what the desktop names for compiled help
  // Whether the compiled help file is written before the viewer runs.
  bool helpFileInstalled;
  // Whether the staged contents page index.html is written.
  bool pagesInstalled;
  bool opensHelpFile;  // whether the named application takes the file
  std::vector<std::string> expectedOpened;  // relative to the installation
  // The value ShowHelp is expected to return.
  bool expectedShown;
  std::string browser = "firefox.desktop";  // what the desktop names for HTML
  // Whether the contents page is expected to go to the help window callback; rows that do not set
  // it expect nothing there.
  bool expectedHelpWindow = false;
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const Desktop& row, std::ostream* os) { *os << row.what; }

class HelpViewerChoice : public testing::TestWithParam<Desktop> {};

TEST_P(HelpViewerChoice, OpensWhatTheDesktopCanShow) {
  const Desktop& desktop = GetParam();
  TemporaryFolder install;
  const fs::path helpFile = install.Path() / "TavloCalendarHelp.chm";
  if (desktop.helpFileInstalled) WriteFile(helpFile, "ITSF");
  if (desktop.pagesInstalled) WriteFile(install.Path() / "TavloCalendarHelp" / "index.html", "<html></html>");

  std::vector<std::string> opened;
  std::vector<std::string> inHelpWindow;
  // The viewer gets three callbacks in this order: a default-application lookup by MIME type, a
  // file opener and a help-window opener; each records its argument relative to the installation,
  // so the expectations need no temporary path.
  DesktopHelpViewer viewer(
      [&](const std::string& mimeType) {
        // The browser is answered for text/html and the compiled-help application for any other
        // type; an empty string stands for nothing named.
        return mimeType == "text/html" ? desktop.browser : desktop.defaultApplication;
      },
      [&](const fs::path& file) {
        opened.push_back(fs::relative(file, install.Path()).string());
        // HTML pages always open; the help file opens only when the row says so, which is what
        // makes ViewerThatCannotBeStarted fall back to the pages.
        return file.extension() == ".html" || desktop.opensHelpFile;
      },
      [&](const fs::path& page) {
        inHelpWindow.push_back(fs::relative(page, install.Path()).string());
        return true;
      });

  // An empty page asks for the contents.
  EXPECT_EQ(viewer.ShowHelp(helpFile, {}), desktop.expectedShown);
  EXPECT_EQ(opened, desktop.expectedOpened);
  // The help window receives either nothing or the contents page alone.
  EXPECT_EQ(inHelpWindow, desktop.expectedHelpWindow ? kPages : std::vector<std::string>{});
}

const std::vector<std::string> kHelpFile{"TavloCalendarHelp.chm"};
const std::vector<std::string> kHelpFileThenPages{"TavloCalendarHelp.chm", "TavloCalendarHelp/index.html"};

// Two traced rows: in ViewerThatCannotBeStarted an application is named but the opener refuses the
// .chm, so the opener records the .chm and then index.html, and ShowHelp returns true; in
// NoBrowserShowsThePagesInTheHelpWindow neither application is named, nothing is opened, and
// index.html goes to the help window. BlankAnswer expects the same result as NoViewer for an
// answer of a space and a newline.
INSTANTIATE_TEST_SUITE_P(
    Desktops, HelpViewerChoice,
    testing::Values(Desktop{"ViewerForCompiledHelp", "xchm.desktop", true, true, true, kHelpFile, true},
                    Desktop{"NoViewer", "", true, true, true, kPages, true},
                    Desktop{"BlankAnswer", " \n", true, true, true, kPages, true},
                    Desktop{"ViewerThatCannotBeStarted", "xchm.desktop", true, true, false, kHelpFileThenPages, true},
                    Desktop{"ViewerButNoHelpFile", "xchm.desktop", false, true, true, kPages, true},
                    Desktop{"ViewerAndNoPages", "xchm.desktop", true, false, true, kHelpFile, true},
                    Desktop{"NoViewerAndNoPages", "", true, false, true, {}, false},
                    Desktop{"NothingInstalled", "xchm.desktop", false, false, true, {}, false},
                    Desktop{"NoBrowserShowsThePagesInTheHelpWindow", "", true, true, true, {}, true, "", true},
                    Desktop{"ViewerThatCannotBeStartedAndNoBrowser", "xchm.desktop", true, true, false, kHelpFile,
                            true, "", true},
                    Desktop{"NoBrowserAndNoPages", "", true, false, true, {}, false, "", false}),
    [](const testing::TestParamInfo<Desktop>& row) { return std::string(row.param.what); });

// One row of the page table: what the desktop names for each MIME type, whether the requested page
// is staged, and where it should end up.
struct PageRequest {
  const char* what;
  std::string defaultApplication;  // what the desktop names for compiled help
  std::string browser;             // what the desktop names for HTML
  // Whether events.html is written beside index.html.
  bool pageStaged;
  std::vector<std::string> expectedOpened;  // relative to the installation
  std::vector<std::string> expectedHelpWindow;
};

void PrintTo(const PageRequest& row, std::ostream* os) { *os << row.what; }

class HelpViewerPage : public testing::TestWithParam<PageRequest> {};

// A dialog's page: compiled help viewers open at the contents, so the
// staged copy of the page is shown while there is one.
TEST_P(HelpViewerPage, OpensThePageWhereItCan) {
  const PageRequest& row = GetParam();
  TemporaryFolder install;
  const fs::path helpFile = install.Path() / "TavloCalendarHelp.chm";
  WriteFile(helpFile, "ITSF");
  WriteFile(install.Path() / "TavloCalendarHelp" / "index.html", "<html></html>");
  // Without this file only the contents page is staged, and the row's expectations cover that
  // case.
  if (row.pageStaged) WriteFile(install.Path() / "TavloCalendarHelp" / "events.html", "<html></html>");

  std::vector<std::string> opened;
  std::vector<std::string> inHelpWindow;
  DesktopHelpViewer viewer(
      [&](const std::string& mimeType) { return mimeType == "text/html" ? row.browser : row.defaultApplication; },
      [&](const fs::path& file) {
        opened.push_back(fs::relative(file, install.Path()).string());
        return true;
      },
      [&](const fs::path& page) {
        inHelpWindow.push_back(fs::relative(page, install.Path()).string());
        return true;
      });

  // Every row expects true, since both callbacks always succeed.
  EXPECT_TRUE(viewer.ShowHelp(helpFile, "events.html"));
  EXPECT_EQ(opened, row.expectedOpened);
  EXPECT_EQ(inHelpWindow, row.expectedHelpWindow);
}

const std::vector<std::string> kEventsPage{"TavloCalendarHelp/events.html"};
constexpr const char* kBrowser = "firefox.desktop";

// Traces: in NoBrowser the page is staged but no browser is named, so events.html goes to the help
// window and nothing is opened, even though a compiled help application is named; in
// PageNotStagedGoesToTheViewer the .chm is opened instead; with no page and no application, the
// contents page is opened in the browser.
INSTANTIATE_TEST_SUITE_P(
    Desktops, HelpViewerPage,
    testing::Values(PageRequest{"ViewerForCompiledHelpAndBrowser", "xchm.desktop", kBrowser, true, kEventsPage, {}},
                    PageRequest{"BrowserOnly", "", kBrowser, true, kEventsPage, {}},
                    PageRequest{"NoBrowser", "xchm.desktop", "", true, {}, kEventsPage},
                    PageRequest{"PageNotStagedGoesToTheViewer", "xchm.desktop", kBrowser, false, kHelpFile, {}},
                    PageRequest{"PageNotStagedAndNoViewerGivesTheContents", "", kBrowser, false, kPages, {}}),
    [](const testing::TestParamInfo<PageRequest>& row) { return std::string(row.param.what); });

// A stand-in xdg-mime first on the search path, and the desktop entries it
// may name in the private data folder the test main set up.
class XdgQuery : public testing::Test {
 protected:
  // bin_ is declared before oldPath_, so the folder exists when the body prepends it to PATH; the
  // script named xdg-mime there is then found ahead of any other. The desktop entry is written
  // under XDG_DATA_HOME, so the installed-application case has a file to find.
  XdgQuery() : oldPath_(std::getenv("PATH")) {
    setenv("PATH", (bin_.Path().string() + ":" + oldPath_).c_str(), 1);
    WriteFile(fs::path(std::getenv("XDG_DATA_HOME")) / "applications" / "tavlo-test-viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n");
  }
  // Members are destroyed after this body runs, so PATH is restored before the bin folder is
  // removed.
  ~XdgQuery() override { setenv("PATH", oldPath_.c_str(), 1); }

  // The script prints the answer only when its three arguments are exactly query, default and
  // application/vnd.ms-htmlhelp; otherwise the failed test is its last command, so it exits with
  // status 1 and prints nothing.
  void InstallXdgMime(const std::string& answer) {
    const fs::path script = bin_.Path() / "xdg-mime";
    WriteFile(script, "#!/bin/sh\n[ \"$1|$2|$3\" = 'query|default|application/vnd.ms-htmlhelp' ] && echo '" + answer +
                          "'\n");
    // This replaces the permissions with owner read, write and execute, so the script can be run.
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

// The answer names a desktop entry that was never written, and the expected name is empty.
TEST_F(XdgQuery, AnAssociationToAMissingApplicationNamesNone) {
  InstallXdgMime("tavlo-test-uninstalled.desktop");
  EXPECT_EQ(platform::shell::XdgDefaultApplication("application/vnd.ms-htmlhelp"), "");
}

// The script is asked for a different type, so it exits with status 1 and no output.
TEST_F(XdgQuery, AFailedQueryNamesNone) {
  InstallXdgMime("tavlo-test-viewer.desktop");
  EXPECT_EQ(platform::shell::XdgDefaultApplication("text/x-other"), "");
}

TEST_F(XdgQuery, ADesktopWithoutXdgMimeNamesNone) {
  // No xdg-mime can be found on this path; the fixture's destructor still restores the saved PATH.
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(platform::shell::XdgDefaultApplication("application/vnd.ms-htmlhelp"), "");
}

// The help window on the staged pages, asked for while a modal dialog runs
// as the calendar's windows do: it opens on the contents page, a click on a
// link moves inside the window, and Back returns.
TEST(HelpWindow, TakesClicksWhileAModalDialogRuns) {
  TemporaryFolder install;
  const fs::path pages = install.Path() / "TavloCalendarHelp";
  WriteFile(pages / "index.html",
            "<html><head><title>Contents</title></head><body>"
            "<p><a href=\"events.html\">Events and their dates</a></p></body></html>");
  WriteFile(pages / "events.html", "<html><head><title>Events</title></head><body><p>About events</p></body></html>");
  // A page that does not exist is refused.
  EXPECT_FALSE(platform::shell::ShowHelpWindow(pages / "missing.html"));

  QDialog modal;
  QWidget* window = nullptr;
  // A zero timer runs its lambda only once modal.exec() has started its event loop, so the help
  // window is asked for while the dialog runs modally; the modal context object stops the timer if
  // the dialog goes away first.
  QTimer::singleShot(0, &modal, [&] {
    if (!platform::shell::ShowHelpWindow(pages / "index.html")) return modal.reject();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == "HelpWindow") window = top;
    }
    if (window == nullptr) return modal.reject();
    // QTRY_ macros keep spinning the event loop until the condition holds or their timeout ends,
    // since showing and navigation happen through events.
    QTRY_VERIFY(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Contents");
    auto* browser = window->findChild<QTextBrowser*>();
    QTextCursor inLink = browser->document()->find("Events and their dates");
    // Moving three characters into the link text puts the click point inside the anchor rather
    // than on its edge.
    inLink.setPosition(inLink.selectionStart() + 3);
    // cursorRect gives viewport coordinates, which match the widget the click is sent to.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(inLink).center());
    // The title follows the page's own title element: index.html gives Contents and events.html
    // gives Events.
    QTRY_COMPARE(window->windowTitle(), QString("Events"));
    EXPECT_TRUE(browser->toPlainText().contains("About events"));

    QToolButton* back = nullptr;
    for (auto* button : window->findChildren<QToolButton*>()) {
      if (button->text() == "Back") back = button;
    }
    // When no button reads Back, no click is made and the title check below fails.
    if (back != nullptr) QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(window->windowTitle(), QString("Contents"));

    // A second request uses the same window.
    platform::shell::ShowHelpWindow(pages / "events.html");
    int windows = 0;
    // The comparison yields a bool, which adds 0 or 1 to the count.
    for (QWidget* top : QApplication::topLevelWidgets()) windows += top->objectName() == "HelpWindow";
    EXPECT_EQ(windows, 1);
    // Accepting ends exec() with Accepted, which is the result checked after it.
    modal.accept();
  });
  // A check that fails above leaves the dialog running: end it.
  QTimer::singleShot(30000, &modal, &QDialog::reject);
  EXPECT_EQ(modal.exec(), QDialog::Accepted);
  // window is only set when the lambda found the help window.
  ASSERT_NE(window, nullptr);
}

// Escape typed into the help window closes it, whatever inside has the
// focus, and leaves the modal dialog behind it running.
TEST(HelpWindow, EscapeClosesIt) {
  TemporaryFolder install;
  const fs::path pages = install.Path() / "TavloCalendarHelp";
  WriteFile(pages / "index.html", "<html><head><title>Contents</title></head><body><p>Help</p></body></html>");

  QDialog modal;
  // QPointer turns null if the window is deleted, so the check after Escape covers both a hidden
  // and a destroyed window without a dangling pointer.
  QPointer<QWidget> window;
  bool closedByEscape = false;
  QTimer::singleShot(0, &modal, [&] {
    if (!platform::shell::ShowHelpWindow(pages / "index.html")) return modal.reject();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == "HelpWindow" && top->isVisible()) window = top;
    }
    if (window.isNull()) return modal.reject();
    // Waiting for activation lets the key event reach whichever widget inside the window has the
    // focus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.data()));
    // The key goes to the window's QWindow and is delivered from there to the focused widget.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    closedByEscape = true;
    // The dialog still showing means Escape closed only the help window.
    EXPECT_TRUE(modal.isVisible());
    modal.accept();
  });
  QTimer::singleShot(30000, &modal, &QDialog::reject);
  EXPECT_EQ(modal.exec(), QDialog::Accepted);
  EXPECT_TRUE(closedByEscape);
}

// The inner scope replaces the outer viewer for its block only; the inner viewer, built with
// false, makes ShowHelp return false here while still recording the file and page. After the
// block, the outer viewer receives the next request, made without a page.
TEST(ScopedHelpViewer, TakesTheHelpCommandForItsLifetime) {
  platform::shell::ScriptedHelpViewer outer;
  platform::shell::ScopedHelpViewer outerScope(outer);
  {
    platform::shell::ScriptedHelpViewer inner(false);
    platform::shell::ScopedHelpViewer innerScope(inner);
    EXPECT_FALSE(platform::shell::ShowHelp("/a/TavloCalendarHelp.chm", "find.html"));
    EXPECT_EQ(inner.Shown(), std::vector<fs::path>{"/a/TavloCalendarHelp.chm"});
    EXPECT_EQ(inner.Pages(), std::vector<std::string>{"find.html"});
  }
  EXPECT_TRUE(platform::shell::ShowHelp("/b/TavloCalendarHelp.chm"));
  EXPECT_EQ(outer.Shown(), std::vector<fs::path>{"/b/TavloCalendarHelp.chm"});
}

}  // namespace
