#include "calendar/backup/dialog/working_progress.h"

#include "calendar/working/working_dialog.h"

CWorkingProgress::CWorkingProgress(QWidget* mainWindow) : mainWindow_(mainWindow) {}

CWorkingProgress::~CWorkingProgress() = default;

void CWorkingProgress::Open(int maximum) {
  continue_ = 1;
  dialog_ = std::make_unique<CWorkingDialog>(&continue_, mainWindow_);
  dialog_->SetRange(maximum);
}

void CWorkingProgress::SetRange(int maximum) {
  if (dialog_) dialog_->SetRange(maximum);
}

void CWorkingProgress::SetPos(int position) {
  if (dialog_) dialog_->SetPos(position);
}

void CWorkingProgress::Pump() { PumpMessages(); }

void CWorkingProgress::Close() { dialog_.reset(); }
