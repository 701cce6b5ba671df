// The help command: the help file in the installation directory, through
// the help-viewer seam, and the help keys of the dialogs.
#include "calendar/app/help_command.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>
#include <utility>

#include "calendar/app/install_directory.h"
#include "platform/registry/registry.h"
#include "platform/shell/help_viewer.h"
#include "platform/ui/message_box.h"

namespace {

constexpr const char* kHelpFileName = "/TavloCalendarHelp.chm";

void HelpFileNotFound(const std::string& caption) {
  platform::ui::ShowMessageBox("Help file not found.", caption, platform::ui::Icon::Information);
}

// Looks at the keys before any control of the window does, so that a field
// that binds Ctrl+H to an edit of its own never sees it.
class HelpKeys final : public QObject {
 public:
  HelpKeys(QWidget& window, std::string page) : QObject(&window), window_(window), page_(std::move(page)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != &window_) {
      return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool help = (key.key() == Qt::Key_F1 && modifiers == Qt::NoModifier) ||
                      (key.key() == Qt::Key_H && modifiers == Qt::ControlModifier);
    if (help) ShowHelp(window_.windowTitle().toStdString(), page_);
    return help;
  }

 private:
  QWidget& window_;
  std::string page_;
};

}  // namespace

void ShowHelp(const std::string& caption, const std::string& page) {
  std::string directory;
  try {
    directory = InstallDirectory();
  } catch (const platform::registry::RegistryError& error) {
    platform::ui::ShowMessageBox(error.what(), caption, platform::ui::Icon::Error);
    return;
  }
  if (directory.empty()) {
    HelpFileNotFound(caption);
    return;
  }
  if (!platform::shell::ShowHelp(directory + kHelpFileName, page)) HelpFileNotFound(caption);
}

void AttachHelpPage(QWidget& window, std::string page) { new HelpKeys(window, std::move(page)); }
