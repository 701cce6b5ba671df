// Showing the help file, behind a seam that tests can take over.
//
// The help file is compiled HTML. Not every Linux desktop has a viewer for
// that format, so the same pages are also installed as plain HTML in a
// folder beside the file (named after it, without the extension), and the
// desktop's browser opens those instead; without a browser, the program's
// own help window shows them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::shell {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // A page of the help file ("events.html"), or its contents when the page
  // is empty. False when nothing could be shown.
  virtual bool ShowHelp(const std::filesystem::path& helpFile, const std::string& page) = 0;
};

// The help viewer in force: the desktop's unless a test installed another.
HelpViewer& CurrentHelpViewer();

// Shorthand for CurrentHelpViewer().ShowHelp(helpFile, page).
bool ShowHelp(const std::filesystem::path& helpFile, const std::string& page = {});

// The MIME type of the compiled help file.
inline constexpr const char* kHelpFileMimeType = "application/vnd.ms-htmlhelp";

// The staged HTML copy of a page of the help file; its contents page when
// the page is empty.
std::filesystem::path HtmlPage(const std::filesystem::path& helpFile, const std::string& page = {});

// The MIME type of the staged pages.
inline constexpr const char* kHtmlMimeType = "text/html";

// Opens the help file with the desktop's application for its type when
// there is one; otherwise, or when that application cannot be started, the
// HTML contents page in the desktop's browser, and without a browser in the
// program's own help window. Such an application opens at the contents, so
// a page is shown from its staged HTML copy while there is one.
class DesktopHelpViewer final : public HelpViewer {
 public:
  // The desktop entry of the default application for a MIME type; blank
  // when there is none.
  using DefaultApplication = std::function<std::string(const std::string& mimeType)>;
  // Hands a file to the desktop, or shows a page in the help window; false
  // when nothing took it.
  using Opener = std::function<bool(const std::filesystem::path& file)>;

  DesktopHelpViewer();
  DesktopHelpViewer(DefaultApplication defaultApplication, Opener opener, Opener helpWindow);

  bool ShowHelp(const std::filesystem::path& helpFile, const std::string& page) override;

 private:
  DefaultApplication defaultApplication_;
  Opener opener_;
  Opener helpWindow_;
};

// What the freedesktop association database names for the type
// ("xdg-mime query default"); blank when it names nothing or cannot be asked.
std::string XdgDefaultApplication(const std::string& mimeType);

// Opens a local file with the desktop's handler for it.
bool OpenWithDesktop(const std::filesystem::path& file);

// Installs a help viewer for its own lifetime and restores the previous one.
class ScopedHelpViewer final {
 public:
  explicit ScopedHelpViewer(HelpViewer& viewer);
  ~ScopedHelpViewer();
  ScopedHelpViewer(const ScopedHelpViewer&) = delete;
  ScopedHelpViewer& operator=(const ScopedHelpViewer&) = delete;

 private:
  HelpViewer* previous_;
};

// Records every file and page it is asked to show and shows nothing.
class ScriptedHelpViewer final : public HelpViewer {
 public:
  explicit ScriptedHelpViewer(bool answer = true) : answer_(answer) {}

  bool ShowHelp(const std::filesystem::path& helpFile, const std::string& page) override;
  const std::vector<std::filesystem::path>& Shown() const { return shown_; }
  // The page of each request, empty for the contents.
  const std::vector<std::string>& Pages() const { return pages_; }

 private:
  bool answer_;
  std::vector<std::filesystem::path> shown_;
  std::vector<std::string> pages_;
};

}  // namespace platform::shell
