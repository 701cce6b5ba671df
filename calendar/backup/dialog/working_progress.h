// The progress of a job shown in the "Working..." dialog over the main
// window, with events pumped so that Cancel works.
#pragma once

#include <QElapsedTimer>
#include <memory>

#include "calendar/backup/work_progress.h"

class CWorkingDialog;
class QWidget;

class CWorkingProgress final : public WorkProgress {
 public:
  explicit CWorkingProgress(QWidget* mainWindow);
  ~CWorkingProgress() override;
  CWorkingProgress(const CWorkingProgress&) = delete;
  CWorkingProgress& operator=(const CWorkingProgress&) = delete;

  void Open(int maximum) override;
  void SetRange(int maximum) override;
  void SetPos(int position) override;
  void Pump() override;
  bool Continue() const override { return continue_ == 1; }
  void Close() override;

  // The dialog while the job runs.
  CWorkingDialog* Dialog() const { return dialog_.get(); }

 private:
  QWidget* mainWindow_;
  int continue_ = 1;
  std::unique_ptr<CWorkingDialog> dialog_;
  QElapsedTimer sincePump_;
};
