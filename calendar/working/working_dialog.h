// The modeless "Working..." dialog with a progress bar and Cancel, shown
// while a long job runs inside a command; the job pumps window events after
// each step and stops when the continue flag drops to 0.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include "common/resize_standards.h"

class QProgressBar;
class QPushButton;

class CWorkingDialog final : public QDialog {
 public:
  // Disables mainWindow (may be null) and shows the dialog; an empty title keeps "Working...".
  CWorkingDialog(int* continueFlag, QWidget* mainWindow, const QString& title = {});
  ~CWorkingDialog() override;  // re-enables the main window
  CWorkingDialog(const CWorkingDialog&) = delete;
  CWorkingDialog& operator=(const CWorkingDialog&) = delete;

  void SetRange(int maximum);  // 0 .. a 16-bit maximum
  void SetPos(int position);   // only while the dialog exists

  // False once Cancel took the dialog down.
  bool Exists() const { return exists_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void LayOut();
  void OnCancel();
  void Destroy();

  int* continueFlag_;
  QPointer<QWidget> mainWindow_;
  CResizeStandards standards_;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool exists_ = true;
};

// Handles pending window events so the dialog repaints and Cancel works; false when the application was asked to quit.
bool PumpMessages();
