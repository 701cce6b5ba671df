// What a PDF file says, read back with pdftotext (poppler-utils): the text
// of each page, and each line with its place on the page in points.
#pragma once

#include <string>
#include <vector>

namespace platform::ui::testing {

struct PdfLine {
  int page = 0;  // from 1
  double left = 0;
  double top = 0;
  double right = 0;
  std::string text;  // the line's words joined by one blank
};

// The text of every page in reading order, one entry per page. Fails the
// current test when pdftotext cannot read the file.
std::vector<std::string> PdfPages(const std::string& path);

// Every line of every page, in reading order.
std::vector<PdfLine> PdfLines(const std::string& path);

// Each word with its place, one line per word: for the exact position of a
// word within its line.
std::vector<PdfLine> PdfWords(const std::string& path);

}  // namespace platform::ui::testing
