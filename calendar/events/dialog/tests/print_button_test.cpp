// The Print button prints the event as the dialog shows it, saved or not,
// and leaves the dialog open.
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/events/dialog/tests/dialog_fixture.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/tests/pdf_text.h"

namespace {

using namespace event_ids;

class PrintButton : public EventDialogTest {
 protected:
  // Keeps only the text of each line that PdfLines reads back from the file the print dialog
  // wrote.
  std::vector<std::string> Printed() {
    std::vector<std::string> lines;
    for (const auto& line : platform::ui::testing::PdfLines(pdf_)) lines.push_back(line.text);
    return lines;
  }

  // The process id in the name keeps test processes running side by side from writing to the same
  // file.
  std::string pdf_ = (std::filesystem::temp_directory_path() / ("print_button." + std::to_string(::getpid()) + ".pdf")).string();
  platform::ui::ScriptedPrintDialogs printDialogs_;
  // Declared after printDialogs_, so it is built after the object it refers to and destroyed
  // before it.
  platform::ui::ScopedPrintDialogs scopedPrintDialogs_{printDialogs_};

  void TearDown() override {
    // Removing a file that no test printed to just returns false.
    std::filesystem::remove(pdf_);
    EventDialogTest::TearDown();
  }
};

TEST_F(PrintButton, PrintsTheUnsavedEventAsShown) {
  OpenNew();
  TypeSubject("Piano lesson");
  PickTime("4:30 pm");
  auto* text = ControlAs<QPlainTextEdit>(kText);
  text->setFocus();
  QTest::keyClicks(text, "Bring the scores");
  // Queued before the click so that the print lands in pdf_.
  printDialogs_.QueuePdf(pdf_);
  Click(kPrint);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Thursday January 9 1/9/2003", "4:30 pm Piano lesson",
                                                 "Bring the scores", "1"}));
  EXPECT_FALSE(Closed());
  // Printing neither closes the dialog nor saves the event.
  EXPECT_TRUE(Rows().empty());
}

TEST_F(PrintButton, AltPPrintsAnAllDayEventWithoutATime) {
  Open(Seed("Holiday", kAllDayTime, 9, "none", "No work"));
  printDialogs_.QueuePdf(pdf_);
  Key(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Thursday January 9 1/9/2003", "Holiday", "No work", "1"}));
  EXPECT_EQ(printDialogs_.Calls(), 1);
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(dialog_->isEnabled());  // the progress dialog gave it back
}

}  // namespace
