// A PDF printer through the device context: it measures in its own device
// units, prints pages where it was told, and aborts without leaving a file.
#include "platform/ui/printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>

#include "platform/ui/font.h"
#include "platform/ui/tests/pdf_text.h"

namespace platform::ui {
namespace {

using testing::PdfLines;
using testing::PdfPages;

// Prints through a PDF-file Printer on a page of 100 by 150 mm with 10 mm margins at 300 dots per
// inch, and reads the result back with pdftotext. Each fixture gets a scratch folder named after
// the process id, which is removed with everything in it when the test ends. The tests check
// measuring before any document is started, two pages placed where asked, that aborting deletes
// the file, and that document calls fail when there is no document or no printer.
constexpr PdfPage kPage{100.0, 150.0, 10.0, 300};
constexpr double kPointsPerMm = 72.0 / 25.4;

// At 300 dots per inch, 300 device units are 72 points, one inch.
double ToPoints(int deviceUnits) { return deviceUnits * 72.0 / kPage.dpi; }

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() : dir_(std::filesystem::temp_directory_path() / ("printer_test." + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~PrinterTest() override { std::filesystem::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(PrinterTest, MeasuresInItsOwnDeviceUnits) {
  auto printer = Printer::PdfFile(Path("measure.pdf"), kPage);
  DeviceContext& dc = printer->Dc();
  EXPECT_EQ(dc.LogPixelsY(), 300);
  const Size printable = dc.GetPrintableSize();
  // The printable width is the page less both margins, 80 mm, about 945 units at 300 dpi; the
  // height is 130 mm, about 1535 units.
  EXPECT_NEAR(printable.cx, 80.0 / 25.4 * 300, 2);
  EXPECT_NEAR(printable.cy, 130.0 / 25.4 * 300, 2);

  const int character = CharacterHeightOfPoints(140, dc.LogPixelsY());
  // The expected 58 agrees with 14 points at 300 dots per inch: 14 × 300 / 72 ≈ 58.3.
  EXPECT_EQ(character, 58);
  Font font(FontSpec{"Times New Roman", character, kWeightLight, FontQuality::Default, false, true,
                     HeightOf::Character});
  dc.Select(font);
  const TextMetrics metrics = dc.GetTextMetrics();
  // A cell is the character plus its internal leading, a little taller.
  EXPECT_GT(metrics.height, character);
  EXPECT_LT(metrics.height, character * 3 / 2);
  EXPECT_GE(metrics.externalLeading, 0);
  // Text extents add up: two M's measure twice one M, within one unit.
  EXPECT_NEAR(dc.GetTextExtent("MM").cx, 2 * dc.GetTextExtent("M").cx, 1);
  EXPECT_GT(dc.GetTextExtent("M").cx, character / 2);  // printer units, not screen pixels
  EXPECT_FALSE(std::filesystem::exists(Path("measure.pdf")));  // nothing started, nothing written
}

TEST_F(PrinterTest, PrintsEachPageWhereItWasTold) {
  const std::string path = Path("pages.pdf");
  {
    auto printer = Printer::PdfFile(path, kPage);
    DeviceContext& dc = printer->Dc();
    Font font(FontSpec{"Times New Roman", 58, kWeightNormal, FontQuality::Default, false, false,
                       HeightOf::Character});
    dc.Select(font);
    ASSERT_TRUE(dc.StartDoc("printer test"));
    for (const char* text : {"first page", "second page"}) {
      ASSERT_TRUE(dc.StartPage());
      dc.TextOut(300, 600, text);
      ASSERT_TRUE(dc.EndPage());
    }
    ASSERT_TRUE(dc.EndDoc());
    EXPECT_EQ(printer->OutputFile(), path);
  }
  const auto lines = PdfLines(path);
  ASSERT_EQ(lines.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lines[i].page, i + 1);
    EXPECT_EQ(lines[i].text, i == 0 ? "first page" : "second page");
    // The left edge sits at the 10 mm margin, 28.3 points, plus 300 units, 72 points, which is
    // about 100.3 points.
    EXPECT_NEAR(lines[i].left, 10.0 * kPointsPerMm + ToPoints(300), 1.5);
  }
}

TEST_F(PrinterTest, AbortedDocumentLeavesNoFile) {
  const std::string path = Path("aborted.pdf");
  auto printer = Printer::PdfFile(path, kPage);
  DeviceContext& dc = printer->Dc();
  ASSERT_TRUE(dc.StartDoc("aborted"));
  ASSERT_TRUE(dc.StartPage());
  dc.TextOut(0, 0, "never seen");
  ASSERT_TRUE(dc.EndPage());
  dc.AbortDoc();
  EXPECT_FALSE(std::filesystem::exists(path));
  // After an abort, no new page can be started.
  EXPECT_FALSE(dc.StartPage());
}

TEST_F(PrinterTest, DocumentCallsFailWhereThereIsNoDocument) {
  auto printer = Printer::PdfFile(Path("idle.pdf"), kPage);
  EXPECT_FALSE(printer->Dc().StartPage());
  EXPECT_FALSE(printer->Dc().EndPage());
  EXPECT_FALSE(printer->Dc().EndDoc());

  auto unwritable = Printer::PdfFile(Path("no such folder/x.pdf"), kPage);
  EXPECT_FALSE(unwritable->Dc().StartDoc("nowhere"));

  QImage image(10, 10, QImage::Format_RGB32);
  DeviceContext imageDc(image);
  EXPECT_FALSE(imageDc.StartDoc("image"));
  // An image context is no printer: StartDoc fails and its printable size is the image's 10 by 10.
  EXPECT_EQ(imageDc.GetPrintableSize(), (Size{10, 10}));
}

}  // namespace
}  // namespace platform::ui
