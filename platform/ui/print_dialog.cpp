// The real print dialog over QPrintDialog, the switch between real and
// installed ones, and the scripted dialogs of the tests.
#include "platform/ui/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform::ui {
namespace {

// Printing to a PDF file stays offered: on many machines it is the only
// printer there is.
class QtPrintDialogs final : public PrintDialogs {
 public:
  std::unique_ptr<Printer> Run(QWidget* owner) override {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), owner);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) {
      return nullptr;
    }
    return std::make_unique<Printer>(std::move(printer));
  }
};

QtPrintDialogs gQtDialogs;
PrintDialogs* gCurrent = &gQtDialogs;

}  // namespace

PrintDialogs& CurrentPrintDialogs() { return *gCurrent; }

std::unique_ptr<Printer> RunPrintDialog(QWidget* owner) { return gCurrent->Run(owner); }

ScopedPrintDialogs::ScopedPrintDialogs(PrintDialogs& dialogs) : previous_(gCurrent) { gCurrent = &dialogs; }
ScopedPrintDialogs::~ScopedPrintDialogs() { gCurrent = previous_; }

void ScriptedPrintDialogs::QueuePdf(std::string path, const PdfPage& page) {
  answers_.push_back({std::move(path), page});
}

std::unique_ptr<Printer> ScriptedPrintDialogs::Run(QWidget*) {
  ++calls_;
  if (answers_.empty()) {
    return nullptr;
  }
  const Answer answer = answers_.front();
  answers_.pop_front();
  return Printer::PdfFile(answer.path, answer.page);
}

}  // namespace platform::ui
