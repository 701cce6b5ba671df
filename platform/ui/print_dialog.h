// The print dialog behind one replaceable interface, so that tests choose a
// printer, or cancel, as a user would.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/ui/printer.h"

class QWidget;

namespace platform::ui {

class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // Shows the print dialog owned by the window, without page ranges or a
  // selection, and waits. The printer chosen, or null when cancelled.
  virtual std::unique_ptr<Printer> Run(QWidget* owner) = 0;
};

// The print dialogs in force: the real one unless a test installed others.
PrintDialogs& CurrentPrintDialogs();

// Shorthand for CurrentPrintDialogs().Run(owner).
std::unique_ptr<Printer> RunPrintDialog(QWidget* owner);

// Installs print dialogs for its own lifetime and restores the previous ones.
class ScopedPrintDialogs final {
 public:
  explicit ScopedPrintDialogs(PrintDialogs& dialogs);
  ~ScopedPrintDialogs();
  ScopedPrintDialogs(const ScopedPrintDialogs&) = delete;
  ScopedPrintDialogs& operator=(const ScopedPrintDialogs&) = delete;

 private:
  PrintDialogs* previous_;
};

// Answers each dialog from a queue with a printer that writes a PDF file;
// with the queue empty the dialog is cancelled. Counts the dialogs shown.
class ScriptedPrintDialogs final : public PrintDialogs {
 public:
  void QueuePdf(std::string path, const PdfPage& page = {});
  std::unique_ptr<Printer> Run(QWidget* owner) override;

  int Calls() const { return calls_; }

 private:
  struct Answer {
    std::string path;
    PdfPage page;
  };
  std::deque<Answer> answers_;
  int calls_ = 0;
};

}  // namespace platform::ui
