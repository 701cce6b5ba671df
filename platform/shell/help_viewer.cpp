// The desktop's help viewer over the freedesktop MIME associations and
// QDesktopServices, the switch between it and an installed viewer, and the
// scripted viewer of the tests.
#include "platform/shell/help_viewer.h"

#include "platform/shell/help_window.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>
#include <system_error>
#include <utility>

namespace platform::shell {
namespace {

// xdg-mime is a small script; a desktop that takes longer is treated as
// having no answer rather than holding up the window.
constexpr int kQueryTimeoutMs = 5000;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

HelpViewer& DesktopViewer() {
  static DesktopHelpViewer viewer;
  return viewer;
}

HelpViewer* gCurrent = nullptr;

}  // namespace

HelpViewer& CurrentHelpViewer() { return gCurrent ? *gCurrent : DesktopViewer(); }

bool ShowHelp(const std::filesystem::path& helpFile, const std::string& page) {
  return CurrentHelpViewer().ShowHelp(helpFile, page);
}

std::filesystem::path HtmlPage(const std::filesystem::path& helpFile, const std::string& page) {
  return helpFile.parent_path() / helpFile.stem() / (page.empty() ? "index.html" : page);
}

DesktopHelpViewer::DesktopHelpViewer() : DesktopHelpViewer(XdgDefaultApplication, OpenWithDesktop, ShowHelpWindow) {}

DesktopHelpViewer::DesktopHelpViewer(DefaultApplication defaultApplication, Opener opener, Opener helpWindow)
    : defaultApplication_(std::move(defaultApplication)),
      opener_(std::move(opener)),
      helpWindow_(std::move(helpWindow)) {}

bool DesktopHelpViewer::ShowHelp(const std::filesystem::path& helpFile, const std::string& page) {
  const bool pageStaged = !page.empty() && IsFile(HtmlPage(helpFile, page));
  if (!pageStaged && IsFile(helpFile) && !IsBlank(defaultApplication_(kHelpFileMimeType)) && opener_(helpFile)) {
    return true;
  }
  const auto shown = HtmlPage(helpFile, pageStaged ? page : std::string());
  if (!IsFile(shown)) return false;
  // xdg-open starts even when no browser is set up and then fails where
  // nobody sees it, so the browser is asked for first.
  if (!IsBlank(defaultApplication_(kHtmlMimeType)) && opener_(shown)) return true;
  return helpWindow_(shown);
}

std::string XdgDefaultApplication(const std::string& mimeType) {
  QProcess query;
  query.start("xdg-mime", {"query", "default", QString::fromStdString(mimeType)});
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished();
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  const QString entry = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
  // An association can outlive the application it names.
  if (entry.isEmpty() || QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty()) return {};
  return entry.toStdString();
}

bool OpenWithDesktop(const std::filesystem::path& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

ScopedHelpViewer::ScopedHelpViewer(HelpViewer& viewer) : previous_(gCurrent) { gCurrent = &viewer; }

ScopedHelpViewer::~ScopedHelpViewer() { gCurrent = previous_; }

bool ScriptedHelpViewer::ShowHelp(const std::filesystem::path& helpFile, const std::string& page) {
  shown_.push_back(helpFile);
  pages_.push_back(page);
  return answer_;
}

}  // namespace platform::shell
