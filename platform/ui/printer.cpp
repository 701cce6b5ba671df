// Printers over QPrinter.
#include "platform/ui/printer.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>

namespace platform::ui {

// printer_ is declared before dc_, so it is already moved in when the device context is built over
// *printer_, and it is destroyed after it.
Printer::Printer(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), dc_(std::make_unique<DeviceContext>(*printer_)) {}

Printer::~Printer() = default;

std::unique_ptr<Printer> Printer::PdfFile(const std::string& path, const PdfPage& page) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  printer->setResolution(page.dpi);
  // ExactMatch keeps the custom size as given instead of snapping it to a standard paper size. The
  // margins are the same on all four sides, and the page is portrait.
  const QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
  const QMarginsF margins(page.marginMm, page.marginMm, page.marginMm, page.marginMm);
  printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
  return std::make_unique<Printer>(std::move(printer));
}

std::string Printer::OutputFile() const { return printer_->outputFileName().toStdString(); }

}  // namespace platform::ui
