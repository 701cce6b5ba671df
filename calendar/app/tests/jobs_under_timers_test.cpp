// The jobs that walk rows while their progress dialog pumps events, run
// from the main window's menus: the midnight timer (a marks refresh and a
// reminder scan on the next day) and a reminder timer fire inside the
// job's first pump, and the job still takes every row.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/backup/archive.h"
#include "calendar/backup/backup_archive.h"
#include "calendar/backup/backup_header.h"
#include "calendar/backup/dialog/backup_file_dialogs.h"
#include "calendar/print/dialog/print_events_dialog.h"
#include "calendar/reminders/reminder_scan.h"
#include "calendar/resources/resource.h"
#include "calendar/working/working_dialog.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/tests/pdf_text.h"

namespace main_window_testing {
namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;

constexpr long long kDayMs = 24LL * 60 * 60 * 1000;

// As soon as a job's progress dialog shows, moves the clock to the next day
// and sets the midnight timer and a reminder timer to fire at once: their
// work runs in the job's first pump.
class TimersInPump final : public QObject {
 public:
  TimersInPump(CMainDlg& dlg, platform::FixedClock& clock) : dlg_(dlg), clock_(clock) {
    QApplication::instance()->installEventFilter(this);
  }
  ~TimersInPump() override { QApplication::instance()->removeEventFilter(this); }
  bool Armed() const { return armed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!armed_ && event->type() == QEvent::Show && dynamic_cast<CWorkingDialog*>(watched) != nullptr) {
      armed_ = true;
      clock_.AdvanceMilliseconds(kDayMs);
      dlg_.SetTimer(CMainDlg::kTimerMidnight, 0);
      dlg_.SetTimer(CReminderScan::kTimerCounterStart + 1, 0);
    }
    return false;
  }

 private:
  CMainDlg& dlg_;
  platform::FixedClock& clock_;
  bool armed_ = false;
};

// Acts on the next modal dialog once its loop runs.
class WhenModal final {
 public:
  explicit WhenModal(std::function<void(QDialog&)> act) : act_(std::move(act)) { Poll(); }

 private:
  void Poll() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      act_(*dialog);
      return;
    }
    if (++polls_ < 500) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }

  QObject context_;
  std::function<void(QDialog&)> act_;
  int polls_ = 0;
};

void StartWithPath(QDialog& dialog, const std::string& path) {
  auto* edit = dialog.findChild<QLineEdit*>(QString::number(IDC_BACKUP_PATH));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, QString::fromStdString(path));
  QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(platform::ui::IDOK)), Qt::LeftButton);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int BackupRecords(const std::string& path) {
  const std::string bytes = FileText(path);
  CArchiveReader reader(bytes);
  if (ReadBackupHeader(reader).kind != BackupHeader::Kind::Current) return -1;
  CBackupArchive record(nullptr);
  int records = 0;
  for (; !reader.AtEnd(); ++records) record.ReadRecord(reader);
  return records;
}

int Occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

class JobsUnderTimers : public MainWindowTest {
 protected:
  // Today (18 June 2025) holds them all, so that one day's print takes
  // every row and fills several pages.
  void AddEvents(int count, const std::string& prefix = "Event") {
    for (int i = 1; i <= count; ++i) AddEvent(2025, 6, 18, platform::text::Format("%s %.2d", prefix.c_str(), i));
  }
  std::string PathOf(const std::string& name) const { return (fs::path(std::getenv("HOME")) / name).string(); }
  // Both timers fired: the midnight timer's work moved the view to the new
  // today, and the reminder timer is gone or set again by a scan that
  // waited for the job.
  void ExpectTimersRan(const TimersInPump& timers) {
    EXPECT_TRUE(timers.Armed());
    EXPECT_EQ(Selected().day, 19);
    EXPECT_NE(Dlg().TimerPeriod(CReminderScan::kTimerCounterStart + 1), std::optional<int>(0));
  }
  int Stored(const std::string& condition) {
    CCalendarSet set;
    const auto rows = set.GetConnection().Query("SELECT COUNT(*) FROM Appointment WHERE " + condition);
    return std::stoi(*rows.at(0).at(0));
  }
};

constexpr int kRows = 40;

TEST_F(JobsUnderTimers, ExportWritesEveryRow) {
  AddEvents(kRows);
  Open();
  TimersInPump timers(Dlg(), clock_);
  const std::string path = PathOf("all.bak");
  WhenModal start([&](QDialog& dialog) { StartWithPath(dialog, path); });
  Dlg().MenuCommand(ID_BACKUP_EXPORT)->trigger();
  ExpectTimersRan(timers);
  EXPECT_EQ(BackupRecords(path), kRows);
}

TEST_F(JobsUnderTimers, ICalendarExportWritesEveryEvent) {
  AddEvents(kRows);
  Open();
  platform::ui::ScriptedFileDialogs files;
  platform::ui::ScopedFileDialogs scopedFiles(files);
  const std::string path = PathOf("all.ics");
  files.QueueAnswer(path);
  TimersInPump timers(Dlg(), clock_);
  Dlg().MenuCommand(ID_BACKUP_EXPORT_ICAL)->trigger();
  ExpectTimersRan(timers);
  EXPECT_EQ(Occurrences(FileText(path), "BEGIN:VEVENT"), kRows);
}

TEST_F(JobsUnderTimers, PrintingPrintsEveryRowOnEveryPage) {
  AddEvents(kRows);
  Open();
  platform::ui::ScriptedPrintDialogs printDialogs;
  platform::ui::ScopedPrintDialogs scopedPrintDialogs(printDialogs);
  const std::string pdf = PathOf("all.pdf");
  printDialogs.QueuePdf(pdf);
  TimersInPump timers(Dlg(), clock_);
  WhenModal ok([](QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(platform::ui::IDOK)), Qt::LeftButton);
  });
  Key(Qt::Key_P, Qt::ControlModifier);
  ExpectTimersRan(timers);
  int headings = 0;
  int pages = 0;
  for (const auto& line : platform::ui::testing::PdfLines(pdf)) {
    if (line.text == "Wednesday June 18 6/18/2025") ++headings;
    pages = std::max(pages, line.page);
  }
  EXPECT_GT(pages, 1);
  EXPECT_EQ(headings, kRows);
}

TEST_F(JobsUnderTimers, HolidayRemovalRemovesEveryRowOfTheSet) {
  reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays", "1", "USA Holidays.bak");
  AddEvents(kRows, "Holiday");
  AddEvent(2025, 6, 18, "My own");
  CCalendarSet().GetConnection().Execute("UPDATE Appointment SET HolidaysFile = ? WHERE Subject LIKE ?",
                                         {std::string("USA Holidays"), std::string("Holiday%")});
  Open();
  TimersInPump timers(Dlg(), clock_);
  // Holidays, the set's submenu and its Remove, from the keyboard.
  QMenu* holidays = Dlg().MenuBar()->actions().at(3)->menu();
  holidays->popup(Dlg().mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(holidays));
  QTest::keyClick(holidays, Qt::Key_Down);
  QTest::keyClick(holidays, Qt::Key_Right);
  QMenu* submenu = holidays->actions().at(0)->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
  QTest::keyClick(submenu, Qt::Key_Down);
  QTest::keyClick(submenu, Qt::Key_Return);
  ExpectTimersRan(timers);
  EXPECT_EQ(Stored("HolidaysFile = 'USA Holidays'"), 0);
  EXPECT_EQ(Stored("1 = 1"), 1);
}

}  // namespace
}  // namespace main_window_testing
