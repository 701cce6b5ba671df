#include "calendar/backup/dialog/working_progress.h"

#include "calendar/working/working_dialog.h"

namespace {

// Jobs pump once a row; a hundred times a second keeps Cancel and the
// bar as quick to the eye without the event loop's cost on every row.
constexpr qint64 kPumpIntervalMs = 10;

}  // namespace

CWorkingProgress::CWorkingProgress(QWidget* mainWindow) : mainWindow_(mainWindow) {}

CWorkingProgress::~CWorkingProgress() = default;

void CWorkingProgress::Open(int maximum) {
  continue_ = 1;
  sincePump_.invalidate();
  dialog_ = std::make_unique<CWorkingDialog>(&continue_, mainWindow_);
  dialog_->SetRange(maximum);
}

void CWorkingProgress::SetRange(int maximum) {
  if (dialog_) dialog_->SetRange(maximum);
}

void CWorkingProgress::SetPos(int position) {
  if (dialog_) dialog_->SetPos(position);
}

void CWorkingProgress::Pump() {
  if (sincePump_.isValid() && sincePump_.elapsed() < kPumpIntervalMs) return;
  PumpMessages();
  sincePump_.start();
}

void CWorkingProgress::Close() { dialog_.reset(); }
