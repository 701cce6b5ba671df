// "Print" of the Events menu on the real window: Ctrl+P runs the print
// events dialog for the year of the selected date, and OK prints the chosen
// day's events through the print dialog.
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/print/dialog/print_events_dialog.h"
#include "calendar/resources/resource.h"
#include "platform/ui/message_box.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/tests/pdf_text.h"

namespace main_window_testing {
namespace {

// Acts on the print events dialog once it runs modally.
class OnPrintDialog final {
 public:
  // Schedules the first Poll for when the event loop runs, which is inside the modal dialog's own
  // loop once the shortcut opens it. Tying the timers to context_ cancels pending polls when this
  // object is destroyed.
  explicit OnPrintDialog(std::function<void(CPrintEventsDialog&)> action) : action_(std::move(action)) {
    QTimer::singleShot(0, &context_, [this] { Poll(); });
  }
  bool Ran() const { return ran_; }

 private:
  // Acts once on the first CPrintEventsDialog found as the active modal widget. Otherwise it
  // retries every 10 ms, giving up after 500 polls (about five seconds) with Ran still false.
  void Poll() {
    if (auto* dialog = dynamic_cast<CPrintEventsDialog*>(QApplication::activeModalWidget())) {
      ran_ = true;
      action_(*dialog);
      return;
    }
    if (++polls_ < 500) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }

  QObject context_;
  std::function<void(CPrintEventsDialog&)> action_;
  bool ran_ = false;
  int polls_ = 0;
};

void PressButton(CPrintEventsDialog& dialog, int id) {
  // Dialog buttons are found by an object name equal to their numeric id.
  QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
}

class PrintCommand : public MainWindowTest {
 protected:
  // Declared before the scope so the scripted dialogs exist when ScopedPrintDialogs is built and
  // outlive it.
  platform::ui::ScriptedPrintDialogs printDialogs_;
  platform::ui::ScopedPrintDialogs scopedPrintDialogs_{printDialogs_};
};

// Only the June 18 events come out; the event of the 19th does not. The untimed event is listed
// before the timed one.
TEST_F(PrintCommand, CtrlPPrintsTheSelectedYearsChosenDay) {
  AddEvent(2025, 6, 18, "Dentist", "9:00 am");
  AddEvent(2025, 6, 18, "Midsummer eve");
  AddEvent(2025, 6, 19, "Not today");
  Open();
  const std::string pdf = (std::filesystem::path(std::getenv("HOME")) / "today.pdf").string();
  // The next print goes to this file, whose text is read back below.
  printDialogs_.QueuePdf(pdf);
  // Must exist before the key press, since Key returns only after the modal dialog has closed.
  OnPrintDialog ok([](CPrintEventsDialog& dialog) { PressButton(dialog, platform::ui::IDOK); });
  Key(Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(ok.Ran());
  std::vector<std::string> lines;
  for (const auto& line : platform::ui::testing::PdfLines(pdf)) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Wednesday June 18 6/18/2025", "Midsummer eve",
                                             "Wednesday June 18 6/18/2025", "9:00 am Dentist", "1"}));
  // Afterwards the window is usable again and no message box was shown.
  EXPECT_TRUE(Dlg().isEnabled());
  EXPECT_TRUE(boxes_.Calls().empty());
  std::filesystem::remove(pdf);
}

TEST_F(PrintCommand, AnotherYearStartsTheDialogOnItsFirstDay) {
  Open();
  // Two clicks move the selection from the fixture's year to 2027.
  ClickButton(IDC_NEXT_YEAR);
  ClickButton(IDC_NEXT_YEAR);
  ASSERT_EQ(Selected().year, 2027);
  std::string shown;
  OnPrintDialog look([&shown](CPrintEventsDialog& dialog) {
    auto* day = dialog.findChild<QDateEdit*>(QString::number(CPrintEventsDialog::kDayId));
    // With "MMddyyyy", January 1 2027 reads "01012027".
    shown = day->date().toString("MMddyyyy").toStdString();
    PressButton(dialog, platform::ui::IDCANCEL);
  });
  Key(Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(look.Ran());
  EXPECT_EQ(shown, "01012027");
  // Cancel never reaches the print dialog.
  EXPECT_EQ(printDialogs_.Calls(), 0);
}

}  // namespace
}  // namespace main_window_testing
