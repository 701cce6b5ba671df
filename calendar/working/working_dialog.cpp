// The progress dialog of export, import, holiday removal and printing.
#include "calendar/working/working_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "calendar/resources/resource.h"

namespace {

// SetRange clamps to this, so 200000 becomes 0xFFFF.
constexpr int kMaximumRange = 0xFFFF;

// Notes a quit request that arrives while events are pumped. The request
// itself goes on to the application, which ends its loops after the pump.
class QuitWatch final : public QObject {
 public:
  // The filter sits on the application object, where the Quit event arrives.
  QuitWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~QuitWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  QuitWatch(const QuitWatch&) = delete;
  QuitWatch& operator=(const QuitWatch&) = delete;

  bool Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
      seen_ = true;
    }
    // Returning false passes the event on, so the application still ends its loop.
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

CWorkingDialog::CWorkingDialog(int* continueFlag, QWidget* mainWindow, const QString& title)
    : QDialog(mainWindow), continueFlag_(continueFlag), mainWindow_(mainWindow) {
  setObjectName(QString::number(IDD_WORKING));
  setWindowTitle(title.isEmpty() ? QStringLiteral("Working...") : title);
  setModal(false);
  // Closing must not delete the dialog, because its owner controls its lifetime.
  setAttribute(Qt::WA_DeleteOnClose, false);

  const QFont& font = standards_.StandardFont().Qt();
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QString::number(IDC_WORKING_PROGRESS));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("2"));
  cancel_->setFont(font);
  // Keeps Cancel from becoming the default button that Enter would press.
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
  LayOut();

  if (mainWindow_) {
    mainWindow_->setEnabled(false);
    // A window below a disabled owner may be enabled again on its own.
    setEnabled(true);
    const QRect area = mainWindow_->window()->geometry();
    // Centres the dialog on the main window's top-level window.
    move(area.center() - rect().center());
  }
  show();
}

CWorkingDialog::~CWorkingDialog() {
  // After a cancel Destroy has already run, so the main window is enabled only once.
  if (exists_) {
    Destroy();
  }
}

void CWorkingDialog::SetRange(int maximum) {
  if (!exists_) {
    return;
  }
  progress_->setRange(0, std::clamp(maximum, 0, kMaximumRange));
}

void CWorkingDialog::SetPos(int position) {
  if (!exists_) {
    return;
  }
  // The position is clamped to the current range, so 70000 with a maximum of 0xFFFF shows 0xFFFF.
  progress_->setValue(std::clamp(position, progress_->minimum(), progress_->maximum()));
}

void CWorkingDialog::closeEvent(QCloseEvent* event) {
  // The close is turned into a cancel, and the dialog is hidden rather than closed.
  event->ignore();
  OnCancel();
}

void CWorkingDialog::reject() { OnCancel(); }

void CWorkingDialog::LayOut() {
  const int m = standards_.m();
  const int t = standards_.T();
  const int w = standards_.W();
  const int width = standards_.S(280);
  const int barHeight = standards_.S(16);
  // Margins go above, between and below the bar and the button: at 96 dpi the dialog is 280 wide
  // and 10+16+10+23+10 = 69 high.
  setFixedSize(width, 3 * m + barHeight + t);
  progress_->setGeometry(m, m, width - 2 * m, barHeight);
  // At 96 dpi the 74-pixel button sits at x 103, y 36.
  cancel_->setGeometry((width - w) / 2, 2 * m + barHeight, w, t);
}

void CWorkingDialog::OnCancel() {
  // A second cancel, such as a close after the click, does nothing.
  if (!exists_) {
    return;
  }
  setWindowTitle(QStringLiteral("Canceling work..."));
  if (continueFlag_ != nullptr) {
    *continueFlag_ = 0;
  }
  Destroy();
}

void CWorkingDialog::Destroy() {
  // Cleared first so that SetRange and SetPos are no-ops from here on.
  exists_ = false;
  if (mainWindow_) {
    mainWindow_->setEnabled(true);
  }
  hide();
}

bool PumpMessages() {
  if (QCoreApplication::instance() == nullptr) {
    // Without an application there are no events and no quit, so the job goes on.
    return true;
  }
  // The watch exists only across this one pass over pending events.
  const QuitWatch watch;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !watch.Seen();
}
