// Pages laid out on a PDF printer of a fixed page size and read back with
// pdftotext: where each line lands, in the printer's units turned to points.
#include "calendar/print/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/printer.h"
#include "platform/ui/tests/pdf_text.h"

namespace {

using platform::ui::testing::PdfLine;
using platform::ui::testing::PdfLines;
using platform::ui::testing::PdfWords;

// A 100 by 150 mm page with 10 mm margins at 300 dots per inch, which leaves the 80 mm printable
// width that MeasuresThePageWithThePrintFont works out.
constexpr platform::ui::PdfPage kPage{100.0, 150.0, 10.0, 300};
// 0.6 points is 2.5 dots at 300 dots per inch, room for rounding between device units and
// pdftotext positions.
constexpr double kTolerance = 0.6;  // points

class PrintLayoutTest : public ::testing::Test {
 protected:
  // The process id in the directory name keeps test processes that run at the same time apart; the
  // destructor removes the directory and the PDF in it.
  PrintLayoutTest()
      : dir_(std::filesystem::temp_directory_path() / ("print_layout_test." + std::to_string(::getpid()))),
        path_((dir_ / "layout.pdf").string()) {
    std::filesystem::create_directories(dir_);
  }
  ~PrintLayoutTest() override { std::filesystem::remove_all(dir_); }

  // Prints the items as the print job does and keeps the layout to measure.
  void Print(std::vector<PrintItem> items, const platform::ui::PdfPage& page = kPage) {
    // A fresh printer and layout on each call. Start takes the first item and the callback hands
    // out the rest by index, returning false past the end, which is how the layout learns the job
    // is finished.
    printer_ = platform::ui::Printer::PdfFile(path_, page);
    page_ = page;
    platform::ui::DeviceContext& dc = printer_->Dc();
    layout_ = std::make_unique<CPrintLayout>(dc);
    ASSERT_TRUE(dc.StartDoc("layout test"));
    std::size_t at = 0;
    layout_->Start(items.at(0));
    // The increment runs once more before Done ends the loop, so pages_ is one past the last page
    // and is decremented below; the limit of 100 stops a layout that never finishes.
    for (pages_ = 1; !layout_->Done(); ++pages_) {
      ASSERT_LT(pages_, 100) << "runs away";
      ASSERT_TRUE(dc.StartPage());
      layout_->LayOutPage(pages_, [&](PrintItem& item) {
        if (++at >= items.size()) return false;
        item = items[at];
        return true;
      });
      ASSERT_TRUE(dc.EndPage());
    }
    --pages_;
    ASSERT_TRUE(dc.EndDoc());
  }

  // Device x is counted from the printable area and PDF positions from the paper's edge, so the
  // margin in points is added: 10 mm is 28.35 points, and 300 dots at 300 dpi is 72 points.
  double X(int deviceX) const { return page_.marginMm * 72.0 / 25.4 + deviceX * 72.0 / page_.dpi; }
  double Points(int deviceUnits) const { return deviceUnits * 72.0 / page_.dpi; }
  // The step the tests expect between the lines of one event: the line height plus a fiftieth of
  // it, so a height of 70 gives 71.
  int LineStep() const { return layout_->LineHeight() + layout_->LineHeight() / 50; }
  int TextWidth(const std::string& text) const {
    platform::ui::DeviceContext& dc = printer_->Dc();
    // Select returns the font that was selected, which is put back so measuring leaves the printer
    // as it was.
    const platform::ui::Font* previous = dc.Select(layout_->PrintFont());
    const int width = dc.GetTextExtent(text).cx;
    dc.Select(previous);
    return width;
  }

  // The lines of the body, without the page numbers at the foot.
  std::vector<PdfLine> Body() const {
    std::vector<PdfLine> lines = PdfLines(path_);
    // Page numbers start at RightLimit, and body lines start far to the left at the margin, so
    // anything starting within a point of the limit or beyond is dropped as a page number.
    std::erase_if(lines, [this](const PdfLine& line) { return line.left > X(layout_->RightLimit()) - 1; });
    return lines;
  }

  std::filesystem::path dir_;
  std::string path_;
  platform::ui::PdfPage page_ = kPage;
  std::unique_ptr<platform::ui::Printer> printer_;
  std::unique_ptr<CPrintLayout> layout_;
  int pages_ = 0;
};

// A text of numbered lines, one per paragraph.
std::string NumberedLines(int count) {
  std::string text;
  // No line feed after the last line, so the text does not end in an empty paragraph.
  for (int i = 1; i <= count; ++i) text += "note line " + std::to_string(i) + (i < count ? "\n" : "");
  return text;
}

TEST_F(PrintLayoutTest, MeasuresThePageWithThePrintFont) {
  Print({{"Thursday  January 9   1/9/2003", "", "Lunch", ""}});
  // 80 mm at 300 dots per inch is about 945 dots; the margin is expected to be an eleventh of
  // that, about 85, within one dot.
  const int width = static_cast<int>(std::lround(80.0 / 25.4 * 300));
  EXPECT_NEAR(layout_->Margin(), width / 11, 1);
  EXPECT_EQ(layout_->RightLimit(), printer_->Dc().GetPrintableSize().cx - layout_->Margin());
  EXPECT_EQ(layout_->BottomLimit(), printer_->Dc().GetPrintableSize().cy - layout_->Margin());
  // 14 points at 300 dots per inch is 58 dots of character, a little more of cell.
  EXPECT_GT(layout_->LineHeight(), 58);
  EXPECT_LT(layout_->LineHeight(), 90);
}

TEST_F(PrintLayoutTest, AnEventIsItsHeadingThenTimeAndSubjectThenText) {
  Print({{"Thursday  January 9   1/9/2003", "", "All day long", "first note"},
         {"Thursday  January 9   1/9/2003", "9:30 pm  ", "Late dinner", ""}});
  const auto lines = Body();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "Thursday January 9 1/9/2003");
  EXPECT_EQ(lines[1].text, "All day long");
  EXPECT_EQ(lines[2].text, "first note");
  EXPECT_EQ(lines[3].text, "Thursday January 9 1/9/2003");
  EXPECT_EQ(lines[4].text, "9:30 pm Late dinner");
  for (const PdfLine& line : lines) EXPECT_NEAR(line.left, X(layout_->Margin()), kTolerance) << line.text;
  // Subject and text one line step apart, the next heading two line heights below.
  EXPECT_NEAR(lines[1].top - lines[0].top, Points(LineStep()), kTolerance);
  EXPECT_NEAR(lines[2].top - lines[1].top, Points(LineStep()), kTolerance);
  // Between events the step is two plain line heights, not two line steps.
  EXPECT_NEAR(lines[3].top - lines[2].top, Points(2 * layout_->LineHeight()), kTolerance);
  // The time and two blanks before the subject.
  const auto words = PdfWords(path_);
  // The line text shows runs of blanks collapsed, as the heading check above shows, so the left
  // edge of the subject's first word is what reveals the width of the time and its two blanks.
  const auto dinner = std::ranges::find(words, std::string("Late"), &PdfLine::text);
  ASSERT_NE(dinner, words.end());
  EXPECT_NEAR(dinner->left, X(layout_->Margin() + TextWidth("9:30 pm  ")), kTolerance);
}

TEST_F(PrintLayoutTest, ATabPrintsAsTenBlanks) {
  Print({{"Thursday  January 9   1/9/2003", "", "Tabs", "a\tb"}});
  const auto words = PdfWords(path_);
  const auto b = std::ranges::find(words, std::string("b"), &PdfLine::text);
  ASSERT_NE(b, words.end());
  EXPECT_NEAR(b->left, X(layout_->Margin() + TextWidth("a          ")), kTolerance);
}

TEST_F(PrintLayoutTest, AWordWiderThanTheLineIsCutAtTheWidthAndGoesOn) {
  // 300 characters are far wider than a line; after the heading and the subject, every body line
  // is one piece of the word.
  const std::string word(300, 'w');
  Print({{"Thursday  January 9   1/9/2003", "", "Wide", word}});
  const auto lines = Body();
  ASSERT_GT(lines.size(), 4u);
  std::string joined;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    joined += lines[i].text;
    // Cut after the character that reached the width: less than one more.
    EXPECT_LT(lines[i].right, X(layout_->RightLimit() + TextWidth("w")) + kTolerance);
    if (i + 1 < lines.size()) {
      EXPECT_GT(lines[i].right, X(layout_->RightLimit()) - kTolerance);
    }
  }
  EXPECT_EQ(joined, word);
}

TEST_F(PrintLayoutTest, ANoteLongerThanThePageGoesOnWhereItStopped) {
  // Sixty numbered lines are more than one page holds at this size; the check below is that none
  // is lost or repeated across the break and that the next event follows the note.
  Print({{"Thursday  January 9   1/9/2003", "", "Long note", NumberedLines(60)},
         {"Friday  January 10   1/10/2003", "", "After", ""}});
  ASSERT_GE(pages_, 2);
  const auto lines = Body();
  std::vector<std::string> notes;
  for (const PdfLine& line : lines) {
    if (line.text.starts_with("note line")) notes.push_back(line.text);
  }
  ASSERT_EQ(notes.size(), 60u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(notes[i], "note line " + std::to_string(i + 1));
  // Page 2 starts with the next note line at the top margin, as page 1's heading did.
  const auto second = std::ranges::find(lines, 2, &PdfLine::page);
  ASSERT_NE(second, lines.end());
  EXPECT_TRUE(second->text.starts_with("note line"));
  // Page 1 begins with the heading at the top margin, so the continued note on page 2 must begin
  // at that same height.
  EXPECT_NEAR(second->top, lines.front().top, kTolerance);
  // Nothing below the bottom limit.
  for (const PdfLine& line : lines) {
    // The bottom limit is counted from the printable area, so the top margin in points is added to
    // compare it with PDF positions.
    EXPECT_LT(line.top, page_.marginMm * 72.0 / 25.4 + Points(layout_->BottomLimit())) << line.text;
  }
  EXPECT_EQ(lines.back().text, "After");
}

TEST_F(PrintLayoutTest, EveryPageCarriesItsNumberAtTheFoot) {
  // 130 lines take at least three pages, so more than one page break is checked.
  Print({{"Thursday  January 9   1/9/2003", "", "Long note", NumberedLines(130)}});
  ASSERT_GE(pages_, 3);
  std::vector<std::string> numbers;
  for (const PdfLine& line : PdfLines(path_)) {
    if (line.left > X(layout_->RightLimit()) - 1) {
      numbers.push_back(line.text);
      EXPECT_EQ(line.text, std::to_string(line.page));
      EXPECT_NEAR(line.left, X(layout_->RightLimit()), kTolerance);
    }
  }
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(pages_));
}

TEST_F(PrintLayoutTest, APageTooSmallForOneLineEndsTheJob) {
  // A page 12 mm tall with 4 mm margins leaves 4 mm, about 47 dots, below the line height the
  // first test puts above 58; the job must still end after one page rather than run away.
  Print({{"Thursday  January 9   1/9/2003", "", "Lunch", "note"}}, {100.0, 12.0, 4.0, 300});
  EXPECT_EQ(pages_, 1);
}

}  // namespace
