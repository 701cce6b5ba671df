// One help window per process, kept until the user closes it or the dialog
// it belongs to goes. Links between the pages stay inside the window; addresses on
// the web go to the desktop's browser.
#include "platform/shell/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::shell {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 560;

class HelpWindow final : public QWidget {
 public:
  explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("TavloCalendar Help");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    QAction* back = tools->addAction("Back", browser_, &QTextBrowser::backward);
    QAction* forward = tools->addAction("Forward", browser_, &QTextBrowser::forward);
    tools->addAction("Contents", browser_, &QTextBrowser::home);
    // Whatever inside the window has the focus, Escape closes it.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
      const QString title = browser_->documentTitle();
      setWindowTitle(title.isEmpty() ? QString("TavloCalendar Help") : title);
    });
    layout->addWidget(tools);
    layout->addWidget(browser_);
    resize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->availableGeometry().center() - rect().center());
    }
  }

  void Show(const QString& page) {
    browser_->setSource(QUrl::fromLocalFile(page));
    showNormal();
    raise();
    activateWindow();
  }

 private:
  QTextBrowser* browser_ = nullptr;
};

QPointer<HelpWindow> gWindow;

}  // namespace

bool ShowHelpWindow(const std::filesystem::path& page) {
  const QString file = QString::fromStdString(page.string());
  if (!QFileInfo(file).isReadable()) return false;
  // A modal dialog blocks input to every window that is not its own, and
  // the calendar's windows all run modally: the help window belongs to the
  // dialog in front, or it could be neither scrolled nor clicked.
  QWidget* owner = QApplication::activeModalWidget();
  if (gWindow.isNull()) {
    gWindow = new HelpWindow(owner);
  } else if (gWindow->parentWidget() != owner) {
    gWindow->setParent(owner, gWindow->windowFlags());
  }
  gWindow->Show(file);
  return true;
}

}  // namespace platform::shell
