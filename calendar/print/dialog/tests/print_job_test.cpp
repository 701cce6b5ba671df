// Print jobs on a private calendar to PDF files, read back with pdftotext:
// what each row prints, every event of a long range in order with its page
// numbers, and the two ways to cancel.
#include "calendar/print/dialog/print_job.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "calendar/print/dialog/tests/print_fixture.h"
#include "calendar/working/working_dialog.h"
#include "platform/text/text.h"
#include "platform/ui/tests/pdf_text.h"

namespace {

using platform::ui::testing::PdfLine;
using platform::ui::testing::PdfLines;
using platform::ui::testing::PdfPages;

// A small page, so that few events fill it.
constexpr platform::ui::PdfPage kPage{100.0, 150.0, 8.0, 300};

// Only the text of each extracted line is kept; page information is dropped.
std::vector<std::string> Texts(const std::vector<PdfLine>& lines) {
  std::vector<std::string> texts;
  for (const PdfLine& line : lines) texts.push_back(line.text);
  return texts;
}

class PrintJobTest : public PrintTest {
 protected:
  // The set as the print events dialog leaves it for a range.
  void SelectRange(const std::string& from, const std::string& to) { set_->DateRange(from, to); }
};

TEST_F(PrintJobTest, RowsPrintAsTheirEventsShow) {
  const std::string series = "2003-01-01-10-00-00-999999";
  // The three Choir rows share one series stamp. Only the first has find 1 and a note. The other
  // two have find 0 and an empty text, so printing fetches the series text and all three print
  // "Bring the scores". Holiday has a stamp of its own and no time.
  AddRows({{2003, 3, 1, "Choir", "7:00 pm", "Bring the scores", series, "rule", 1},
           {2003, 3, 8, "Choir", "7:00 pm", "", series, "rule", 0},
           {2003, 3, 8, "Holiday", "----", "No work"},
           {2003, 3, 15, "Choir", "7:00 pm", "", series, "rule", 0}});
  SelectRange("2003-03-01", "2003-03-31");
  printDialogs_.QueuePdf(Pdf("rows.pdf"), kPage);
  CPrint1(nullptr).PrintRange(*set_);

  auto lines = Texts(PdfLines(Pdf("rows.pdf")));
  // The small page holds all four rows, so "1" appears only as the page number; std::erase removes
  // every copy of it.
  std::erase(lines, "1");  // the page number
  EXPECT_EQ(lines, (std::vector<std::string>{"Saturday March 1 3/1/2003", "7:00 pm Choir", "Bring the scores",
                                             "Saturday March 8 3/8/2003", "Holiday", "No work",
                                             "Saturday March 8 3/8/2003", "7:00 pm Choir", "Bring the scores",
                                             "Saturday March 15 3/15/2003", "7:00 pm Choir", "Bring the scores"}));
  // The set stays on the last row printed.
  EXPECT_EQ(set_->m_Day, 15);
  // Not at EOF because PrintRange steps back after running off the end.
  EXPECT_FALSE(set_->IsEOF());
}

struct OneEventCase {
  const char* name;
  const char* time;
  std::vector<std::string> lines;
};

void PrintTo(const OneEventCase& row, std::ostream* os) { *os << row.name; }

class PrintOneEvent : public PrintJobTest, public ::testing::WithParamInterface<OneEventCase> {};

TEST_P(PrintOneEvent, PrintsWhatTheEventDialogShows) {
  printDialogs_.QueuePdf(Pdf("one.pdf"), kPage);
  // 13 December 2003 is a Saturday, which the expected heading shows.
  CPrint1(nullptr).PrintEvent(2003, 12, 13, GetParam().time, "Party", "Bring cake");
  EXPECT_EQ(Texts(PdfLines(Pdf("one.pdf"))), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Times, PrintOneEvent,
    ::testing::Values(
        OneEventCase{"AllDayHasNoTime", "all day", {"Saturday December 13 12/13/2003", "Party", "Bring cake", "1"}},
        OneEventCase{"TimedShowsItsTime", "10:30 am",
                     {"Saturday December 13 12/13/2003", "10:30 am Party", "Bring cake", "1"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrintJobTest, ALongRangePrintsEveryEventInOrderWithPageNumbers) {
  std::vector<PrintRow> rows;
  for (int i = 0; i < 200; ++i) {
    // Row i falls on month 1 + i/28, day 1 + i%28; i = 199 gives August 4. Each date is used once,
    // so date order equals index order. Every third row has no time; i = 1 gives "2:07 am". Every
    // tenth row has a 300-character note that spans several lines.
    rows.emplace_back(2003, 1 + i / 28, 1 + i % 28, platform::text::Format("Event %.3d", i),
                      i % 3 == 0 ? "----" : platform::text::Format("%d:%.2d am", 1 + i % 11, (i * 7) % 60),
                      i % 10 == 0 ? std::string(300, 'n') : "note " + std::to_string(i));
  }
  // The fixed seed shuffles the rows the same way on every run, so insertion order differs from
  // date order.
  std::ranges::shuffle(rows, std::mt19937(15));
  AddRows(rows);
  SelectRange("2003-01-01", "2003-12-31");
  printDialogs_.QueuePdf(Pdf("long.pdf"), kPage);
  CPrint1(nullptr).PrintRange(*set_);

  std::vector<std::string> subjects;
  std::vector<int> numberedPages;
  for (const PdfLine& line : PdfLines(Pdf("long.pdf"))) {
    // Timed subjects print after their time, so the subject is found inside the line rather than
    // compared whole.
    const auto at = line.text.find("Event ");
    if (at != std::string::npos) subjects.push_back(line.text.substr(at));
    // A line whose whole text equals its page's number is taken as that page's number.
    if (line.text == std::to_string(line.page)) numberedPages.push_back(line.page);
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 200; ++i) expected.push_back(platform::text::Format("Event %.3d", i));
  EXPECT_EQ(subjects, expected);
  const int pages = static_cast<int>(PdfPages(Pdf("long.pdf")).size());
  // More than 20 pages means the events and the long notes cross many page breaks.
  EXPECT_GT(pages, 20);
  std::vector<int> allPages(pages);
  std::iota(allPages.begin(), allPages.end(), 1);
  EXPECT_EQ(numberedPages, allPages);
}

TEST_F(PrintJobTest, CancelInThePrintDialogPrintsNothing) {
  AddRows({{2003, 1, 9, "Lunch", "12:00 pm"}});
  SelectRange("2003-01-09", "2003-01-09");
  bool progressShown = false;
  WhenShown<CWorkingDialog> progress([&progressShown](CWorkingDialog&) { progressShown = true; });
  CPrint1(nullptr).PrintRange(*set_);  // the scripted dialog has no answer: Cancel
  // Waiting gives the WhenShown poll a chance to run, so a progress dialog would have been seen.
  QTest::qWait(50);
  EXPECT_EQ(printDialogs_.Calls(), 1);
  EXPECT_FALSE(progressShown);
  // No PDF at all may appear in the calendar's directory.
  for (const auto& entry : std::filesystem::directory_iterator(calendar_->Directory())) {
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
  }
}

TEST_F(PrintJobTest, CancelInPrintingAbortsTheDocument) {
  std::vector<PrintRow> rows;
  // 28 rows fill several of the small pages, so the cancel is seen before the job ends.
  for (int day = 1; day <= 28; ++day) rows.push_back({2003, 2, day, "Daily " + std::to_string(day), "----", "note"});
  AddRows(rows);
  SelectRange("2003-02-01", "2003-02-28");
  printDialogs_.QueuePdf(Pdf("cancelled.pdf"), kPage);
  QWidget owner;
  owner.show();
  QString title;
  bool ownerDisabled = false;
  WhenShown<CWorkingDialog> cancel([&](CWorkingDialog& progress) {
    title = progress.windowTitle();
    ownerDisabled = !owner.isEnabled();
    // The click goes to the progress dialog's button whose object name is "2".
    QTest::mouseClick(progress.findChild<QPushButton*>("2"), Qt::LeftButton);
  });
  CPrint1(&owner).PrintRange(*set_);
  EXPECT_TRUE(cancel.Ran());
  EXPECT_EQ(title, "Printing...");
  // The owner is disabled while printing and enabled again afterwards.
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.isEnabled());
  // The aborted document leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(Pdf("cancelled.pdf")));
}

TEST_F(PrintJobTest, AnEmptySetPrintsNothing) {
  SelectRange("2003-01-01", "2003-12-31");
  printDialogs_.QueuePdf(Pdf("empty.pdf"), kPage);
  CPrint1(nullptr).PrintRange(*set_);
  // An empty set returns before the print dialog, so the queued PDF is never asked for.
  EXPECT_EQ(printDialogs_.Calls(), 0);
  EXPECT_FALSE(std::filesystem::exists(Pdf("empty.pdf")));
}

}  // namespace
