// Runs pdftotext and reads its plain and bounding-box output.
#include "platform/ui/tests/pdf_text.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace platform::ui::testing {
namespace {

// Runs pdftotext on a file and parses what it prints. The -layout output is split at form feeds
// into one string per page, and the -bbox-layout XHTML gives page, line and word boxes. ReadBoxes
// scans the page, line and word elements in document order with one regular expression, counting
// pages and taking the left, top and right attributes of each box. A failed run fails the current
// test and yields empty text, so callers get no pages or lines.
QString RunPdfToText(const QStringList& options, const std::string& path) {
  QProcess process;
  process.start("pdftotext", QStringList(options) << QString::fromStdString(path) << "-");
  // A run that takes over thirty seconds, crashes or exits non-zero counts as a failure.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext could not read " << path << ": " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

double Attribute(const QString& tag, const char* name) {
  const QRegularExpression pattern(QString(name) + "=\"([-0-9.]+)\"");
  // A missing attribute captures nothing and reads as 0.
  return pattern.match(tag).captured(1).toDouble();
}

QString Unescape(QString text) {
  // &amp; goes last so that "&amp;lt;" becomes "&lt;" and not "<".
  return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace(
      "&amp;", "&");
}

// Walks the page, line and word elements of pdftotext's -bbox-layout page.
std::vector<PdfLine> ReadBoxes(const std::string& path, bool words) {
  const QString xhtml = RunPdfToText({"-bbox-layout"}, path);
  const QRegularExpression element(R"(<(page|line|word)\b([^>]*)>([^<]*))");
  std::vector<PdfLine> result;
  int page = 0;
  for (auto it = element.globalMatch(xhtml); it.hasNext();) {
    const auto match = it.next();
    const QString kind = match.captured(1);
    const QString tag = match.captured(2);
    if (kind == "page") {
      ++page;
      continue;
    }
    const PdfLine box{page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                      kind == "word" ? Unescape(match.captured(3)).toStdString() : std::string()};
    // In line mode each word is appended to the last line with one blank between; words before any
    // line are dropped.
    if (kind == "line" && !words) {
      result.push_back(box);
    } else if (kind == "word" && words) {
      result.push_back(box);
    } else if (kind == "word" && !result.empty()) {
      std::string& line = result.back().text;
      line += line.empty() ? box.text : " " + box.text;
    }
  }
  return result;
}

}  // namespace

std::vector<std::string> PdfPages(const std::string& path) {
  std::vector<std::string> pages;
  for (const QString& page : RunPdfToText({"-layout"}, path).split(u'\f')) {
    pages.push_back(page.toStdString());
  }
  // The text after the last form feed holds only blanks and is dropped; an empty output also ends
  // up as no pages.
  if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) {
    pages.pop_back();  // after the last form feed
  }
  return pages;
}

std::vector<PdfLine> PdfLines(const std::string& path) { return ReadBoxes(path, false); }

std::vector<PdfLine> PdfWords(const std::string& path) { return ReadBoxes(path, true); }

}  // namespace platform::ui::testing
