// A printer with its device context: the one chosen in the print dialog, or
// one that writes a PDF file, which is also what the print dialog's
// print-to-file choice gives.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/device_context.h"

class QPrinter;

namespace platform::ui {

// A PDF page: paper size and the margins the printer cannot print on, in
// millimetres, and the resolution the device context measures in.
struct PdfPage {
  double widthMm = 210.0;
  double heightMm = 297.0;
  double marginMm = 6.35;
  int dpi = 600;
};

class Printer final {
 public:
  explicit Printer(std::unique_ptr<QPrinter> printer);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Writes a PDF file at path, created or replaced when the document starts.
  static std::unique_ptr<Printer> PdfFile(const std::string& path, const PdfPage& page = {});

  DeviceContext& Dc() { return *dc_; }
  // Empty unless the printer prints to a file.
  std::string OutputFile() const;

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<DeviceContext> dc_;  // destroyed first: it may still paint on the printer
};

}  // namespace platform::ui
