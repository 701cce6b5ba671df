// The iCalendar commands and the import report driven as a user drives
// them: the file dialog answers as the user chose, the report runs modally
// and is clicked and typed into.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "calendar/backup/tests/backup_testing.h"
#include "calendar/ical/dialog/ical_commands.h"
#include "calendar/ical/dialog/report_dialog.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "calendar/working/working_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tests/user_input.h"

namespace {

namespace input = platform::ui::testing;
using Outcome = IcalReportLine::Outcome;

// Looks a control up by its object name, which the dialogs set to the decimal control id. A
// missing control is recorded as a failure that names the id, and the null pointer is still
// returned.
template <class W>
W* Find(QWidget& dialog, int id) {
  W* widget = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << id;
  return widget;
}

// Gives the text of the QLabel with that id as a std::string, so it can be compared directly with
// the report's count and detail strings.
std::string Label(QWidget& dialog, int id) { return Find<QLabel>(dialog, id)->text().toStdString(); }

// Reads in binary so the bytes come back exactly as written, with any "\r\n" intact. This lets
// saved report text be compared byte for byte.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes in binary so the "\r\n" line ends of the iCalendar samples reach the disk unchanged. The
// temporary stream closes at the end of the statement, so the file is complete before the next
// line uses it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A reason long enough that the list's Reason column cannot show it whole, so only the detail line
// below the list can prove the full text gets through.
const std::string kLongReason =
    "excluded dates (EXDATE) have no place in the calendar's rules; stored as 8 one-time events, each with the "
    "reminders the series had";

// Builds a report with counts 7, 2 and 3 and the given number of left-out lines. The day cycles
// through 1 to 9 and so stays one digit: i = 10 gives 10 % 9 + 1 = 2, hence "2027-01-02".
CIcalReport SampleReport(int lines) {
  CIcalReport report;
  report.imported = 7;
  report.duplicates = 2;
  report.changed = 3;
  report.leftOut = lines;
  for (int i = 0; i < lines; ++i) {
    report.lines.push_back({Outcome::LeftOut, "Event " + std::to_string(i), "2027-01-0" + std::to_string(i % 9 + 1),
                            "RRULE with BYSETPOS does not map"});
  }
  return report;
}

// Each test gets a fresh private calendar, scripted message boxes and file dialogs, and a shown
// window to act as parent. The commands report refreshes and scans through the two counters.
class IcalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      // Building the private calendar can throw. A fatal failure in SetUp stops the test before
      // its body runs.
      calendar_ = std::make_unique<PrivateCalendar>();
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
    settings_.Open();
    // The window is shown because the report dialog centres itself on its parent's window
    // geometry.
    window_.resize(600, 400);
    window_.show();
    // The two callbacks only count calls, so tests can check whether an import asked the main
    // window to refresh or to scan.
    commands_ = std::make_unique<CIcalCommands>(
        set_, settings_, CIcalCommands::Window{&window_, [this] { ++refreshes_; }, [this] { ++scans_; }});
  }

  // Every file a test makes lives in the calendar's own directory, which Files() lists.
  std::filesystem::path PathOf(const std::string& name) const { return calendar_->Directory() / name; }
  // Texts of the message boxes shown so far, in the order they were shown.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    return texts;
  }
  // Number of event rows the calendar set currently holds.
  std::size_t Rows() { return StoredRows(set_).size(); }
  // A set, so two listings of the directory compare equal whatever order the directory iterator
  // returns.
  std::set<std::filesystem::path> Files() const {
    return {std::filesystem::directory_iterator(calendar_->Directory()), std::filesystem::directory_iterator()};
  }

  platform::ui::ScriptedMessageBoxes boxes_;
  // Members are built in declaration order, so each scripted fake exists before the scoped object
  // that takes it, and is destroyed after it.
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  platform::ui::ScriptedFileDialogs files_;
  platform::ui::ScopedFileDialogs scopedFiles_{files_};
  // The calendar is declared before the set and the settings, so it is destroyed after them.
  std::unique_ptr<PrivateCalendar> calendar_;
  CCalendarSet set_;
  CLogonSet settings_;
  QWidget window_;
  // Declared last, so the commands are destroyed first, before the set, settings and window they
  // refer to.
  std::unique_ptr<CIcalCommands> commands_;
  int refreshes_ = 0;
  int scans_ = 0;
};

using ReportDialog = IcalDialogTest;

// The sample gives one left-out line, and two more are added, so the list must hold three rows in
// file order.
TEST_F(ReportDialog, ShowsTheCountsAndALinePerEventAndEscapeClosesIt) {
  CIcalReport report = SampleReport(1);
  // A non-ASCII summary containing a semicolon checks that such text reaches the list and the
  // detail line unchanged.
  report.lines.push_back({Outcome::Changed, "Стендап; daily", "2027-02-03", kLongReason});
  report.lines.push_back({Outcome::Duplicate, "Lunch", "2027-02-04", "already in the calendar"});
  CReportDialog dialog(ImportReportView(report), "", &window_);
  // WhileModal runs DoModal and, while it blocks, hands the modal widget to the checks. The
  // dialog's exec result comes back as result.
  const int result = input::WhileModal([&] { return dialog.DoModal(); }, [&](QWidget& modal) {
    EXPECT_EQ(modal.windowTitle(), "iCalendar import");
    EXPECT_EQ(Label(modal, CReportDialog::kCountIds[0]), "Imported: 7");
    EXPECT_EQ(Label(modal, CReportDialog::kCountIds[1]), "Duplicates: 2");
    EXPECT_EQ(Label(modal, CReportDialog::kCountIds[2]), "Changed: 3");
    EXPECT_EQ(Label(modal, CReportDialog::kCountIds[3]), "Left out: 1");
    QTreeWidget* list = Find<QTreeWidget>(modal, CReportDialog::kListId);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QStringList expected[] = {{"Left out", "Event 0", "2027-01-01", "RRULE with BYSETPOS does not map"},
                                    {"Changed", "Стендап; daily", "2027-02-03", QString::fromStdString(kLongReason)},
                                    {"Duplicate", "Lunch", "2027-02-04", "already in the calendar"}};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list->topLevelItem(row)->text(column), expected[row][column]) << row << "," << column;
      }
    }
    // The line below the list holds the current line whole, however long.
    EXPECT_EQ(Label(modal, CReportDialog::kDetailId), "Event 0, 2027-01-01: RRULE with BYSETPOS does not map");
    // Clicking row 1 makes it current, and currentItemChanged rewrites the detail line from that
    // row's Summary, Date and Reason.
    input::MouseClick(list->viewport(), list->visualItemRect(list->topLevelItem(1)).center());
    EXPECT_EQ(Label(modal, CReportDialog::kDetailId), "Стендап; daily, 2027-02-03: " + kLongReason);
    // Down moves the current row from 1 to 2, so the detail line follows the keyboard as well as
    // the mouse.
    input::KeyClick(Qt::Key_Down);
    EXPECT_EQ(Label(modal, CReportDialog::kDetailId), "Lunch, 2027-02-04: already in the calendar");
    // A click on a heading sorts by that column.
    QHeaderView* header = list->header();
    // The list starts with no sort indicator, so the first click on the Outcome heading sorts it
    // ascending. That puts "Changed" before "Duplicate" before "Left out".
    input::MouseClick(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QStringList outcomes;
    for (int row = 0; row < 3; ++row) outcomes << list->topLevelItem(row)->text(0);
    EXPECT_EQ(outcomes, (QStringList{"Changed", "Duplicate", "Left out"}));
    // Escape rejects the dialog, which is checked through the result. No message box may have
    // appeared on the way.
    input::KeyClick(Qt::Key_Escape);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A file's summary may look like markup; the report shows it as typed.
TEST_F(ReportDialog, MarkupInASummaryIsShownAsTyped) {
  CIcalReport report;
  report.lines.push_back({Outcome::LeftOut, "<b>Party</b> <img src=\"x.png\">", "2027-01-01", "no start date"});
  CReportDialog dialog(ImportReportView(report), "", &window_);
  input::WhileModal([&] { return dialog.DoModal(); }, [&](QWidget& modal) {
    QLabel* detail = Find<QLabel>(modal, CReportDialog::kDetailId);
    // A second label, given the same geometry, font, alignment and wrapping but forced to plain
    // text, draws how the line looks when typed as is.
    QLabel typed(&modal);
    typed.setGeometry(detail->geometry());
    typed.setFont(detail->font());
    typed.setAlignment(detail->alignment());
    typed.setWordWrap(true);
    typed.setTextFormat(Qt::PlainText);
    typed.setText("<b>Party</b> <img src=\"x.png\">, 2027-01-01: no start date");
    // The two grabs match only if the detail label did not render the bold tag or the image.
    EXPECT_EQ(detail->grab().toImage(), typed.grab().toImage());
    input::KeyClick(Qt::Key_Escape);
  });
}

TEST_F(ReportDialog, AHundredLinesScrollAndTheListGrowsWithTheDialog) {
  // A hundred lines are more than the default dialog height shows, so the vertical scroll bar
  // needs a range above zero.
  const CIcalReport report = SampleReport(100);
  CReportDialog dialog(ImportReportView(report), "", &window_);
  input::WhileModal([&] { return dialog.DoModal(); }, [&](QWidget& modal) {
    QTreeWidget* list = Find<QTreeWidget>(modal, CReportDialog::kListId);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    // Keys move through the list as far as its last line.
    input::MouseClick(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
    // End moves to the last row, 99, and must scroll that far, so the scroll bar sits at its
    // maximum.
    input::KeyClick(Qt::Key_End);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(99));
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    const QSize before = list->size();
    // LayOut gives the list the full width less two margins, and it ties the detail line and the
    // buttons to the bottom edge. Growing the dialog by 120 by 80 must therefore grow the list by
    // exactly 120 by 80.
    modal.resize(modal.width() + 120, modal.height() + 80);
    EXPECT_EQ(list->size(), before + QSize(120, 80));
    // Close, id 2, stays inside the dialog after the resize.
    EXPECT_LE(Find<QPushButton>(modal, 2)->geometry().bottom(), modal.height());
    input::MouseClick(Find<QPushButton>(modal, 2));
  });
}

// A new file is the user's alone; a replaced one keeps its mode.
TEST_F(ReportDialog, SaveAsWritesTheReportTextToTheChosenFile) {
  const CIcalReport report = SampleReport(3);
  const std::filesystem::path path = PathOf("report.txt");
  const std::filesystem::path fresh = PathOf("fresh.txt");
  // The older file is longer than the new report, so a leftover tail would show up if the save did
  // not replace it whole.
  WriteFile(path, "an older, longer report that the new one replaces\n");
  namespace fs = std::filesystem;
  // Group read is added so the test can check that a replaced file keeps its mode rather than
  // getting the owner-only mode of a new file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // One answer is queued for each click on Save As..., in order: first the existing file, then a
  // new one.
  files_.QueueAnswer(path.string());
  files_.QueueAnswer(fresh.string());
  CReportDialog dialog(ImportReportView(report), PathOf("week import report.txt").string(), &window_);
  input::WhileModal([&] { return dialog.DoModal(); }, [&](QWidget& modal) {
    input::MouseClick(Find<QPushButton>(modal, CReportDialog::kSaveAsId));
    // A successful save leaves the report open.
    EXPECT_TRUE(modal.isVisible());
    // The second save must be offered the path just saved, which the recorded request at index 1
    // confirms.
    input::MouseClick(Find<QPushButton>(modal, CReportDialog::kSaveAsId));
    input::MouseClick(Find<QPushButton>(modal, 2));
  });
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A file that did not exist before is readable and writable by its owner only.
  EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(fresh), report.Text());
  EXPECT_EQ(files_.Requests().at(1).initialPath, path.string());
  ASSERT_EQ(files_.Requests().size(), 2u);
  const platform::ui::FileDialogRequest& request = files_.Requests()[0];
  EXPECT_EQ(request.mode, platform::ui::FileDialogRequest::Mode::Save);
  EXPECT_EQ(request.filter, "Text files (*.txt)");
  EXPECT_EQ(request.defaultExtension, "txt");
  EXPECT_EQ(request.initialPath, PathOf("week import report.txt").string());
  // Only the new text remains in the replaced file, with nothing of the older, longer one.
  EXPECT_EQ(ReadFile(path), report.Text());
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(ReportDialog, SaveAsIntoAMissingFolderSaysSoAndTheDialogStaysOpen) {
  const CIcalReport report = SampleReport(1);
  // The "gone" folder is never created, so the file cannot be opened for writing.
  const std::filesystem::path path = PathOf("gone") / "report.txt";
  files_.QueueAnswer(path.string());
  CReportDialog dialog(ImportReportView(report), "", &window_);
  input::WhileModal([&] { return dialog.DoModal(); }, [&](QWidget& modal) {
    input::MouseClick(Find<QPushButton>(modal, CReportDialog::kSaveAsId));
    EXPECT_TRUE(modal.isVisible());
    input::KeyClick(Qt::Key_Escape);
  });
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // rfind with a start position of 0 tests for a prefix. The message must begin with the fixed
  // sentence and the path, followed by whatever error text the file reported.
  EXPECT_EQ(boxes_.Calls()[0].text.rfind("The report could not be saved as " + path.string() + ".\n", 0), 0u)
      << boxes_.Calls()[0].text;
  EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Error);
  // A failed save does not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

TEST_F(ReportDialog, CancelInSaveAsWritesNothing) {
  const CIcalReport report = SampleReport(1);
  // No answer is queued for files_, which this test takes as the user cancelling the file dialog.
  CReportDialog dialog(ImportReportView(report), PathOf("r.txt").string(), &window_);
  input::WhileModal([&] { return dialog.DoModal(); }, [&](QWidget& modal) {
    input::MouseClick(Find<QPushButton>(modal, CReportDialog::kSaveAsId));
    input::MouseClick(Find<QPushButton>(modal, 2));
  });
  // The request is still recorded once, but no file is written at the proposed path.
  EXPECT_EQ(files_.Requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("r.txt")));
}

// Cancel in the file dialog of either command: no job, no report, nothing
// written or changed.
TEST_F(IcalDialogTest, CancelInTheFileDialogChangesNothing) {
  // The row count and the directory listing are taken first so that everything can be compared
  // after the two cancelled commands.
  const std::size_t rows = Rows();
  const auto files = Files();
  commands_->OnImport();
  commands_->OnExport();
  ASSERT_EQ(files_.Requests().size(), 2u);
  // Import asks to open and export asks to save. Both filter for .ics files, and both propose no
  // path since no earlier command chose one.
  for (const auto& [request, mode] : {std::pair{files_.Requests()[0], platform::ui::FileDialogRequest::Mode::Open},
                                      std::pair{files_.Requests()[1], platform::ui::FileDialogRequest::Mode::Save}}) {
    EXPECT_EQ(request.mode, mode);
    EXPECT_EQ(request.filter, "iCalendar files (*.ics)");
    EXPECT_EQ(request.defaultExtension, "ics");
    EXPECT_EQ(request.initialPath, "");
  }
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(refreshes_, 0);
  EXPECT_EQ(scans_, 0);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(Files(), files);
}

// Two events that fit, one the file repeats and one that is cancelled.
constexpr const char* kSmallCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270115T090000\r\n"
    "SUMMARY:Call\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270212\r\nSUMMARY:Dentist\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:c@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270115T090000\r\n"
    "SUMMARY:Call\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:d@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270101T120000\r\nSUMMARY:Lunch\r\n"
    "STATUS:CANCELLED\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The four label texts are kept as one value, so a mismatch prints all of them through operator<<.
struct Counts {
  std::string imported, duplicates, changed, leftOut;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.imported << " / " << c.duplicates << " / " << c.changed << " / " << c.leftOut;
}

// Imports through the command and reads the report it shows, then closes it.
Counts ImportShowingReport(CIcalCommands& commands, int* lines) {
  Counts seen;
  // OnImport returns nothing, so the lambda returns 0 for WhileModal. Clicking Close, id 2, ends
  // the report, and with it the import command.
  input::WhileModal([&] { commands.OnImport(); return 0; }, [&](QWidget& modal) {
    seen = {Label(modal, CReportDialog::kCountIds[0]), Label(modal, CReportDialog::kCountIds[1]),
            Label(modal, CReportDialog::kCountIds[2]), Label(modal, CReportDialog::kCountIds[3])};
    *lines = Find<QTreeWidget>(modal, CReportDialog::kListId)->topLevelItemCount();
    input::MouseClick(Find<QPushButton>(modal, 2));
  });
  return seen;
}

// The small file holds two events that fit, one repeating the first one's start and summary, and
// one cancelled event.
TEST_F(IcalDialogTest, AnImportShowsItsReportAndASecondImportAddsNothing) {
  const std::filesystem::path path = PathOf("small.ics");
  WriteFile(path, kSmallCalendar);
  files_.QueueAnswer(path.string());
  int lines = 0;
  // Two events are stored, one is a duplicate and one is left out. That gives 2 report lines, one
  // each for the duplicate and the left-out event.
  EXPECT_EQ(ImportShowingReport(*commands_, &lines),
            (Counts{"Imported: 2", "Duplicates: 1", "Changed: 0", "Left out: 1"}));
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(Rows(), 2u);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(scans_, 1);
  const platform::ui::FileDialogRequest& request = files_.Requests().at(0);
  EXPECT_EQ(request.mode, platform::ui::FileDialogRequest::Mode::Open);
  EXPECT_EQ(request.filter, "iCalendar files (*.ics)");

  // The next command proposes the same file; this time all is there already.
  files_.QueueAnswer(path.string());
  // A second import finds all three fitting events already stored, and the cancelled one is still
  // left out. No row is added, and the refresh and scan counts stay at 1.
  EXPECT_EQ(ImportShowingReport(*commands_, &lines),
            (Counts{"Imported: 0", "Duplicates: 3", "Changed: 0", "Left out: 1"}));
  EXPECT_EQ(files_.Requests().at(1).initialPath, path.string());
  EXPECT_EQ(Rows(), 2u);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(scans_, 1);
  EXPECT_TRUE(boxes_.Calls().empty());

  // An export never offers to write over the imported file.
  commands_->OnExport();
  // The export's request proposes no path, even though the import just used one.
  EXPECT_EQ(files_.Requests().at(2).initialPath, "");
}

// Cancel clicked on the progress dialog while the import runs: the
// calendar stays as it was and no report follows.
TEST_F(IcalDialogTest, CancelOnTheProgressDialogImportsNothing) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  // With 2000 events the import runs long enough for the progress dialog to appear. The day 1 + i
  // % 28 keeps every date within January.
  for (int i = 0; i < 2000; ++i) {
    text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "@test\r\nDTSTAMP:20270101T000000Z\r\n"
            "DTSTART;VALUE=DATE:" + std::to_string(20270101 + i % 28) + "\r\nSUMMARY:Event " + std::to_string(i) +
            "\r\nEND:VEVENT\r\n";
  }
  const std::filesystem::path path = PathOf("many.ics");
  WriteFile(path, text + "END:VCALENDAR\r\n");
  files_.QueueAnswer(path.string());
  bool sawProgress = false;
  bool disabled = false;
  // The timers are owned by context, so a pending poll is dropped when context goes out of scope
  // rather than firing after the test.
  QObject context;
  int polls = 0;
  // Polls through the event loop until a visible progress dialog appears, giving up after 1000
  // tries. It records whether the main window was disabled at that moment, then clicks the
  // dialog's button named "2".
  std::function<void()> cancel = [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* working = dynamic_cast<CWorkingDialog*>(top);
      if (working == nullptr || !working->isVisible()) continue;
      sawProgress = true;
      disabled = !window_.isEnabled();
      input::MouseClick(working->findChild<QPushButton*>("2"));
      return;
    }
    if (++polls < 1000) QTimer::singleShot(0, &context, cancel);
  };
  QTimer::singleShot(0, &context, cancel);
  commands_->OnImport();
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(disabled);
  // Once the import has been cancelled, the main window is enabled again, no row is stored, and no
  // modal widget remains.
  EXPECT_TRUE(window_.isEnabled());
  EXPECT_EQ(Rows(), 0u);
  EXPECT_EQ(refreshes_, 0);
  EXPECT_EQ(scans_, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(IcalDialogTest, ExportWritesEveryEventToTheChosenFileAndOffersItNextTime) {
  // Two rows are committed and the set is closed before the export runs.
  set_.BeginTrans();
  AddRows(set_, {RowOn(2027, 3, 9, "Lunch with Ada"), RowOn(2027, 3, 10, "Dinner")});
  set_.CommitTrans();
  set_.Close();
  const std::filesystem::path path = PathOf("out.ics");
  files_.QueueAnswer(path.string());
  commands_->OnExport();
  const platform::ui::FileDialogRequest& request = files_.Requests().at(0);
  EXPECT_EQ(request.mode, platform::ui::FileDialogRequest::Mode::Save);
  EXPECT_EQ(request.filter, "iCalendar files (*.ics)");
  const std::string text = ReadFile(path);
  // rfind with position 0 checks that the file begins with the calendar header. Each subject must
  // appear as a SUMMARY.
  EXPECT_EQ(text.rfind("BEGIN:VCALENDAR", 0), 0u) << text;
  EXPECT_NE(text.find("SUMMARY:Lunch with Ada"), std::string::npos) << text;
  EXPECT_NE(text.find("SUMMARY:Dinner"), std::string::npos) << text;
  // It ends saying what it wrote.
  ASSERT_EQ(Messages(), (std::vector<std::string>{"Exported 2 events to " + path.string() + "."}));
  EXPECT_EQ(boxes_.Calls().back().icon, platform::ui::Icon::Information);
  EXPECT_EQ(refreshes_, 0);
  // Nothing is queued, so the second export ends in the file dialog, which must propose the file
  // written last time.
  commands_->OnExport();
  EXPECT_EQ(files_.Requests().at(1).initialPath, path.string());
}

}  // namespace
