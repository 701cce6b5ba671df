// The Backup menu's commands driven as a user drives them: the export and
// import dialogs run modally and are typed into and clicked, the file
// dialog answers as the user chose, the progress dialog's Cancel is clicked
// while the import runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "calendar/backup/backup_header.h"
#include "calendar/backup/dialog/backup_commands.h"
#include "calendar/backup/dialog/backup_file_dialogs.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "calendar/working/working_dialog.h"
#include "common/resize_standards.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace {

// These must equal the hints in the dialogs' kinds character for character, leading spaces
// included.
constexpr const char* kExportHint = "             click on browse button to specify or create export file >";
constexpr const char* kImportHint = "                          click on browse button to specify import file >";

// Acts on the modal dialog once its loop runs.
void WhenModal(std::function<void(QDialog&)> act) {
  // A zero-time timer fires only once an event loop runs, here the one started by DoModal's exec,
  // so act sees the modal dialog. If nothing is modal, act never runs, which is why tests set
  // flags such as looked.
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

template <class W>
W* Find(QWidget& dialog, int id) {
  // Controls carry their numeric ids as object names.
  return dialog.findChild<W*>(QString::number(id));
}

void Click(QWidget& dialog, int id) { QTest::mouseClick(Find<QPushButton>(dialog, id), Qt::LeftButton); }

void TypePath(QWidget& dialog, const std::string& path) {
  QLineEdit* edit = Find<QLineEdit>(dialog, IDC_BACKUP_PATH);
  edit->setFocus();
  // Ctrl+A selects the whole text, so the typed path replaces the hint or stored path instead of
  // being appended to it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, QString::fromStdString(path));
}

class BackupDialogTest : public ::testing::Test {
 protected:
  // Each test gets a private calendar, and the test fails here if one can't be made. The window is
  // shown so dialogs have an owner to centre on and its enabled state can be checked. onCommand
  // and installDirectory are left empty.
  void SetUp() override {
    try {
      calendar_ = std::make_unique<PrivateCalendar>();
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
    settings_.Open();
    window_.resize(600, 400);
    window_.show();
    CBackupCommands::Window host;
    host.widget = &window_;
    // These counters record how often the commands ask the window to redraw marks and to scan
    // reminders.
    host.refreshMarks = [this] { ++refreshes_; };
    host.scanReminders = [this] { ++scans_; };
    commands_ = std::make_unique<CBackupCommands>(set_, settings_, host);
  }

  std::string PathOf(const std::string& name) const { return (calendar_->Directory() / name).string(); }
  // Rows are added inside a transaction, with the event count raised to match and the settings row
  // following it. The set is closed afterwards so the commands open it themselves.
  void Seed(const std::vector<BackupRow>& rows) {
    set_.BeginTrans();
    AddRows(set_, rows);
    set_.AddToEventCount(static_cast<int>(rows.size()));
    set_.CommitTrans();
    settings_.FollowEventCount(static_cast<int>(rows.size()));
    set_.Close();
  }
  struct Settings {
    std::string m_Appointments_FileName;
    std::string m_Export_Data_Flags;
    int m_EventCount;
  };
  // The settings row as stored, read on a connection of its own.
  Settings Stored() {
    CLogonSet fresh;
    fresh.Open();
    return {fresh.m_Appointments_FileName, fresh.m_Export_Data_Flags, fresh.m_EventCount};
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    return texts;
  }

  // Message boxes and file dialogs are scripted for the whole test. Each scoped member is declared
  // after the object it installs, so it is built after that object and destroyed before it.
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  platform::ui::ScriptedFileDialogs files_;
  platform::ui::ScopedFileDialogs scopedFiles_{files_};
  std::unique_ptr<PrivateCalendar> calendar_;
  CCalendarSet set_;
  CLogonSet settings_;
  QWidget window_;
  std::unique_ptr<CBackupCommands> commands_;
  int refreshes_ = 0;
  int scans_ = 0;
};

// With the hint still in the edit, OK shows the missing-name message and the dialog stays up.
// Cancel then closes it, and nothing reaches the settings row.
TEST_F(BackupDialogTest, ExportDialogOpensWithItsHintAndAsksForAName) {
  bool looked = false;
  WhenModal([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Export events");
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_BACKUP_PATH)->text(), kExportHint);
    EXPECT_EQ(Find<QGroupBox>(dialog, IDC_BACKUP_GROUP)->title(),
              "Export to a file  (existing file data will be replaced)");
    EXPECT_EQ(Find<QPushButton>(dialog, 1)->text(), "Start export");
    EXPECT_EQ(Find<QPushButton>(dialog, IDC_BACKUP_BROWSE)->text(), "Browse...");
    const CResizeStandards s;
    EXPECT_EQ(dialog.size(), QSize(s.S(490), s.S(122) + 50));
    // The edit ends a margin and a button's width left of the group's right.
    const QRect group = Find<QWidget>(dialog, IDC_BACKUP_GROUP)->geometry();
    const QRect browse = Find<QWidget>(dialog, IDC_BACKUP_BROWSE)->geometry();
    EXPECT_EQ(browse.right() + 1, group.right() + 1 - s.m());
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Export file name must be selected."}));
    looked = true;
    Click(dialog, 2);
  });
  commands_->OnExport();
  EXPECT_TRUE(looked);
  EXPECT_EQ(Stored().m_Appointments_FileName, "");
}

TEST_F(BackupDialogTest, BrowseThenStartExportStoresThePathAndWritesTheFile) {
  // The two seeded events should come out in the file after a header with count 2.
  Seed({RowOn(2003, 1, 9, "Lunch"), RowOn(2003, 1, 10, "Dinner")});
  const std::string path = PathOf("chosen.bak");
  // The scripted file dialog answers the next request with this path.
  files_.QueueAnswer(path);
  WhenModal([&](QDialog& dialog) {
    Click(dialog, IDC_BACKUP_BROWSE);
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_BACKUP_PATH)->text().toStdString(), path);
    Click(dialog, 1);
  });
  commands_->OnExport();

  ASSERT_EQ(files_.Requests().size(), 1u);
  const platform::ui::FileDialogRequest& request = files_.Requests()[0];
  EXPECT_EQ(request.mode, platform::ui::FileDialogRequest::Mode::Save);
  EXPECT_EQ(request.filter, "Backup files (*.bak)");
  EXPECT_EQ(request.defaultExtension, "bak");
  // It is empty because the edit still showed the hint when Browse was clicked.
  EXPECT_EQ(request.initialPath, "");
  EXPECT_EQ(Stored().m_Appointments_FileName, path);
  EXPECT_EQ(Stored().m_Export_Data_Flags, "0");
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, 2, {RowOn(2003, 1, 9, "Lunch"), RowOn(2003, 1, 10, "Dinner")}));
  // The main window is enabled again once the export is over.
  EXPECT_TRUE(window_.isEnabled());
  // It ends saying what it wrote.
  ASSERT_EQ(Messages(), (std::vector<std::string>{"Exported 2 events to " + path + "."}));
  EXPECT_EQ(boxes_.Calls().back().icon, platform::ui::Icon::Information);
}

struct PathCase {
  std::string name;
  std::string typed;  // below the calendar's folder
  std::string said;   // after the full path
};

// Names each case in the test output.
void PrintTo(const PathCase& row, std::ostream* os) { *os << row.name; }

class ImportDialogPath : public BackupDialogTest, public ::testing::WithParamInterface<PathCase> {};

// A bad path is refused inside the dialog: the message is the full path followed by the case's
// text, nothing is stored, and no redraw is asked for.
TEST_P(ImportDialogPath, IsRefusedAndTheDialogStaysOpen) {
  const std::string path = PathOf(GetParam().typed);
  WhenModal([&](QDialog& dialog) {
    TypePath(dialog, path);
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, 2);
  });
  commands_->OnImport();
  EXPECT_EQ(Messages(), (std::vector<std::string>{path + GetParam().said}));
  EXPECT_EQ(Stored().m_Appointments_FileName, "");
  EXPECT_EQ(refreshes_, 0);
}

// A missing file in an existing folder and a file in a missing folder get different messages.
INSTANTIATE_TEST_SUITE_P(
    Paths, ImportDialogPath,
    ::testing::Values(PathCase{"FileNotFound", "missing.bak", " file not found. Please select valid file."},
                      PathCase{"PathNotFound", "gone/missing.bak", " path not found. Please select valid path."}),
    [](const ::testing::TestParamInfo<PathCase>& row) { return row.param.name; });

// The file's header doesn't start with Tavlo, so the import refuses it. Even so, OK stored the
// path before the import ran, and the marks are still redrawn once, while reminders are not
// scanned.
TEST_F(BackupDialogTest, ImportProposesTheLastFileAndStoresItEvenWhenTheImportFails) {
  const std::string path = PathOf("not a backup.bak");
  WriteFileBytes(path, BackupBytes("Not a backup", 0, {}));
  settings_.Edit();
  settings_.m_Appointments_FileName = path;
  settings_.Update();
  WhenModal([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Import events");
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_BACKUP_PATH)->text().toStdString(), path);
    Click(dialog, 1);
  });
  commands_->OnImport();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Import file has invalid file format.\nImport will be terminated."}));
  EXPECT_EQ(Stored().m_Appointments_FileName, path);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(scans_, 0);
}

TEST_F(BackupDialogTest, ImportHintAndBrowseForAnExistingFile) {
  const std::string path = PathOf("in.bak");
  WriteFileBytes(path, BackupBytes(kBackupHeader, 1, {RowOn(2003, 2, 2, "Imported")}));
  files_.QueueAnswer(path);
  WhenModal([&](QDialog& dialog) {
    // The hint shows because SetUp left the stored path empty.
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_BACKUP_PATH)->text(), kImportHint);
    Click(dialog, 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Import file name must be selected."}));
    Click(dialog, IDC_BACKUP_BROWSE);
    Click(dialog, 1);
  });
  commands_->OnImport();
  EXPECT_EQ(files_.Requests().at(0).mode, platform::ui::FileDialogRequest::Mode::Open);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Import file name must be selected.", "Imported 1 event from " + path + "."}));
  // One event comes in, the stored count follows it, and both window callbacks run once.
  EXPECT_EQ(StoredRows(set_), (std::vector<BackupRow>{RowOn(2003, 2, 2, "Imported")}));
  EXPECT_EQ(Stored().m_EventCount, 1);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(scans_, 1);
}

TEST_F(BackupDialogTest, CancelImportsNothing) {
  // DoModal returns rejected, so no import runs and nothing is said.
  WhenModal([&](QDialog& dialog) { Click(dialog, 2); });
  commands_->OnImport();
  EXPECT_EQ(refreshes_, 0);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Both dialogs share one stored path: export opens proposing the import's file, and its own OK
// replaces it.
TEST_F(BackupDialogTest, ImportThenExportLeavesTheExportPath) {
  const std::string in = PathOf("in.bak");
  WriteFileBytes(in, BackupBytes(kBackupHeader, 0, {}));
  WhenModal([&](QDialog& dialog) {
    TypePath(dialog, in);
    Click(dialog, 1);
  });
  commands_->OnImport();
  const std::string out = PathOf("out.bak");
  WhenModal([&](QDialog& dialog) {
    EXPECT_EQ(Find<QLineEdit>(dialog, IDC_BACKUP_PATH)->text().toStdString(), in);
    TypePath(dialog, out);
    Click(dialog, 1);
  });
  commands_->OnExport();
  EXPECT_EQ(Stored().m_Appointments_FileName, out);
}

// Cancel on the progress dialog while the import pumps: nothing changes.
TEST_F(BackupDialogTest, CancelOnTheProgressDialogLeavesTheCalendarAsItWas) {
  Seed({RowOn(2001, 1, 1, "Kept")});
  const std::string path = PathOf("many.bak");
  // Enough rows that the import is still running when the progress dialog appears.
  WriteFileBytes(path, BackupBytes(kBackupHeader, 3000, GeneratedRows(3000)));
  bool sawProgress = false;
  bool disabled = false;
  WhenModal([&](QDialog& dialog) {
    TypePath(dialog, path);
    // This is queued before OK is clicked, so it fires while the import pumps events. At that
    // point it sees the progress dialog visible and the main window disabled, and clicks the
    // progress dialog's Cancel, whose object name is 2.
    QTimer::singleShot(0, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* working = dynamic_cast<CWorkingDialog*>(top);
        if (working == nullptr || !working->isVisible()) continue;
        sawProgress = true;
        disabled = !window_.isEnabled();
        QTest::mouseClick(working->findChild<QPushButton*>("2"), Qt::LeftButton);
      }
    });
    Click(dialog, 1);
  });
  commands_->OnImport();
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(disabled);
  // Afterwards the window is enabled again, the seeded row is alone, the event count is 1 both as
  // stored and in memory, and no message box appeared.
  EXPECT_TRUE(window_.isEnabled());
  EXPECT_EQ(StoredRows(set_), (std::vector<BackupRow>{RowOn(2001, 1, 1, "Kept")}));
  EXPECT_EQ(Stored().m_EventCount, 1);
  EXPECT_EQ(settings_.m_EventCount, 1);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// What the user is told when an import ends: how many events came in, how
// many the calendar had already, and whether the file was cut short.
struct ImportEnd {
  std::string name;
  std::string bytes;
  std::string said;  // "%s" stands for the full path
  platform::ui::Icon icon;
};

void PrintTo(const ImportEnd& row, std::ostream* os) { *os << row.name; }

class ImportEndMessage : public BackupDialogTest, public ::testing::WithParamInterface<ImportEnd> {};

TEST_P(ImportEndMessage, SaysWhatTheImportDid) {
  // Two is in the calendar before each case, so the file's Two counts as already there.
  Seed({RowOn(2003, 1, 2, "Two")});
  const std::string path = PathOf("in.bak");
  WriteFileBytes(path, GetParam().bytes);
  WhenModal([&](QDialog& dialog) {
    TypePath(dialog, path);
    Click(dialog, 1);
  });
  commands_->OnImport();
  std::string said = GetParam().said;
  // Only the first %s is replaced by the path.
  if (const auto at = said.find("%s"); at != std::string::npos) said.replace(at, 2, path);
  ASSERT_EQ(Messages(), (std::vector<std::string>{said}));
  EXPECT_EQ(boxes_.Calls().back().icon, GetParam().icon);
  EXPECT_EQ(refreshes_, 1);
}

const std::vector<BackupRow> kThree = {RowOn(2003, 1, 1, "One"), RowOn(2003, 1, 2, "Two"), RowOn(2003, 1, 3, "Three")};

// Three single events plus a Course series, with a header count of 8. The last four bytes are cut
// off, so the file ends inside its last event.
std::string CutSeriesFile() {
  std::vector<BackupRow> rows = kThree;
  for (const BackupRow& row : Series(2003, 5, 1, 3, "Course", "2003-01-01-10-00-00-000050")) rows.push_back(row);
  std::string bytes = BackupBytes(kBackupHeader, 8, rows);
  bytes.resize(bytes.size() - 4);
  return bytes;
}

// SomeInTheCalendarAlready: of One, Two and Three only Two is seeded, so 2 come in and 1 was
// already there, with the information icon. CutInsideASeries leaves the cut event out and uses the
// warning icon. FewBytesOfText holds no backup header, so the import ends with the error icon.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportEndMessage,
    ::testing::Values(
        ImportEnd{"SomeInTheCalendarAlready", BackupBytes(kBackupHeader, 3, kThree),
                  "Imported 2 events from %s.\n1 event of the file was in the calendar already.",
                  platform::ui::Icon::Information},
        ImportEnd{"CutInsideASeries", CutSeriesFile(),
                  "The backup file %s is incomplete: it ends before all its events.\nImported 2 events; an event it "
                  "cut short was left out.\n1 event of the file was in the calendar already.",
                  platform::ui::Icon::Warning},
        ImportEnd{"FewBytesOfText", "Hello\n", "Import file has invalid file format.\nImport will be terminated.",
                  platform::ui::Icon::Error}),
    [](const ::testing::TestParamInfo<ImportEnd>& row) { return row.param.name; });

}  // namespace
