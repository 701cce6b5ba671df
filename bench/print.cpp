// How fast printing lays out pages: 1,000 events with notes laid out to a
// PDF file of A4 pages, once straight from memory and once as a range
// printed from a private calendar, with each row's series text read from
// the store. Reports pages per second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/print/dialog/print_job.h"
#include "calendar/print/print_layout.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/text/text.h"
#include "platform/ui/font.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printer.h"

namespace {

constexpr int kEvents = 1000;

// Event i's note has i % 6 + 1 sentences, from one (i = 6) to six (i = 5).
std::string Note(int i) {
  std::string note;
  for (int sentence = 0; sentence <= i % 6; ++sentence) {
    note += platform::text::Format("Sentence %d of the note to event %d, long enough to wrap on the page. ", sentence, i);
  }
  return note;
}

std::vector<PrintItem> Items() {
  std::vector<PrintItem> items;
  for (int i = 0; i < kEvents; ++i) {
    // Every third item has an empty time, and the date text cycles through days 1 to 28.
    items.push_back({platform::text::Format("Thursday  January 9   1/%d/2003", 1 + i % 28),
                     i % 3 == 0 ? std::string() : "9:30 pm  ", platform::text::Format("Event %d", i), Note(i)});
  }
  return items;
}

std::filesystem::path BenchPdf() { return std::filesystem::temp_directory_path() / "bench_print.pdf"; }

// A fresh PDF printer is made per iteration; pages sums the pages of every iteration, so
// pages_per_second is total pages over total time and pages is the average per document.
void BM_LayOut1000EventsToPdf(benchmark::State& state) {
  const std::vector<PrintItem> items = Items();
  int pages = 0;
  for (auto _ : state) {
    auto printer = platform::ui::Printer::PdfFile(BenchPdf().string());
    platform::ui::DeviceContext& dc = printer->Dc();
    CPrintLayout layout(dc);
    dc.StartDoc("bench");
    layout.Start(items[0]);
    // at is the index of the item last handed out; Start already took items[0], so the
    // pre-increment hands out items[1] first and the callback returns false once at reaches 1,000.
    std::size_t at = 0;
    // Pages are numbered from 1 and laid out until the layout reports it is done.
    for (int page = 1; !layout.Done(); ++page, ++pages) {
      dc.StartPage();
      layout.LayOutPage(page, [&](PrintItem& item) {
        if (++at >= items.size()) return false;
        item = items[at];
        return true;
      });
      dc.EndPage();
    }
    dc.EndDoc();
  }
  state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
  state.counters["pages"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
}

// The whole range job: the scripted print dialog hands a PDF printer over.
void BM_PrintRangeOf1000(benchmark::State& state) {
  PrivateCalendar calendar;
  {
    // The writer lives in its own block, so it has ended before set is constructed.
    CCalendarSet writer;
    writer.ImportTarget();
    writer.BeginTrans();
    for (int i = 0; i < kEvents; ++i) {
      writer.AddNew();
      writer.m_Year = 2003;
      // Three events a day over 28 days make 84 a month: i = 999 lands on December 26, so all
      // 1,000 fall inside the 2003 range printed below.
      writer.m_Month = 1 + i / 84;
      writer.m_Day = 1 + (i / 3) % 28;
      writer.m_Date = platform::text::Format("%.4d-%.2d-%.2d", writer.m_Year, writer.m_Month, writer.m_Day);
      writer.m_Subject = platform::text::Format("Event %d", i);
      // Every third event has no time ("----"); the others are at 2:30 or 3:30 pm.
      writer.m_USA_Time = i % 3 == 0 ? "----" : platform::text::Format("%d:30 pm", 1 + i % 3);
      writer.m_Euro_Time = CCalendarSet::EuroTime(writer.m_USA_Time);
      writer.m_Occurrence = "none";
      // The six-digit suffix keeps each creation timestamp distinct.
      writer.m_Creation_Timestamp = platform::text::Format("2003-01-01-10-00-00-%.6d", i);
      writer.m_Find = 1;
      writer.m_Text = Note(i);
      writer.Update();
    }
    writer.CommitTrans();
  }
  CCalendarSet set;
  platform::ui::ScriptedPrintDialogs dialogs;
  platform::ui::ScopedPrintDialogs scoped(dialogs);
  const std::string pdf = (calendar.Directory() / "range.pdf").string();
  for (auto _ : state) {
    // The range and the dialog's PDF answer are set up again before every print.
    set.DateRange("2003-01-01", "2003-12-31");
    dialogs.QueuePdf(pdf);
    CPrint1(nullptr).PrintRange(set);
  }
  // The size of the PDF the last iteration wrote.
  state.counters["bytes_of_pdf"] = static_cast<double>(std::filesystem::file_size(pdf));
}

}  // namespace

BENCHMARK(BM_LayOut1000EventsToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRangeOf1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Qt reads QT_QPA_PLATFORM when QApplication is constructed, so it is set first; the application
  // and the standard fonts exist before any benchmark runs.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform::ui::LoadStandardFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Only the layout benchmark's file lies in the temp directory; the range PDF is in the private
  // calendar's directory.
  std::filesystem::remove(BenchPdf());
  return 0;
}
