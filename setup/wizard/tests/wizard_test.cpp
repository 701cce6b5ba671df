// The Setup wizard driven the way a user drives it: clicks and keys into
// the running modal window, on a private machine with a private medium.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "calendar/app/identification.h"
#include "calendar/app/os_version.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"
#include "platform/registry/registry.h"
#include "platform/shell/desktop_launcher.h"
#include "platform/shell/single_instance.h"
#include "platform/testing/files.h"
#include "platform/testing/scoped_env.h"
#include "platform/ui/message_box.h"
#include "setup/install_sequence.h"
#include "setup/installed_state.h"
#include "setup/setup_names.h"
#include "setup/tests/setup_machine.h"
#include "setup/uninstall_sequence.h"
#include "setup/wizard/directory_tree_dlg.h"
#include "setup/wizard/setup_wizard_dlg.h"
#include "tools/pgcalendar/server_calendar.h"

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using setup::SetupMode;
using setup_testing::Differences;
using setup_testing::RecordingObserver;
using setup_testing::SetupMachine;
using setup_testing::Snapshot;

// The finished page's text after a fresh install.
const std::string kInstalledText = std::string("TavloCalendar\u2122 version ") + setup::kVersionLabel +
                                   " successfully installed on this computer.\nInstallation finished.";

// Each test runs against a private machine and installation medium from SetupMachine. `leftOff`
// names the medium files the fixture should omit; the subclasses use it to make copying fail or to
// remove the license.
class Wizard : public SetupMachine, public testing::Test {
 protected:
  explicit Wizard(std::vector<std::string> leftOff = {}) : SetupMachine(std::move(leftOff)) {}

  // The directory the wizard proposes, which is where installs go unless a test changes it.
  fs::path D() const { return ProposedDirectory(); }

  // Runs the wizard from the folder and drives it from inside its modal
  // loop; a drive that leaves it open (after a failed check) closes it.
  int Run(const fs::path& source, const std::function<void(CSetupWizardDlg&)>& drive) {
    // The timer fires only once DoModal's exec() is running, so `drive` acts on a shown modal
    // window. When DoModal returns -1 before exec(), the timer dies with dlg and `drive` never
    // runs.
    CSetupWizardDlg dlg(source, "");
    QTimer::singleShot(0, &dlg, [&] {
      drive(dlg);
      // Anything still open after `drive` is rejected, so exec() always returns.
      if (dlg.isVisible()) dlg.reject();
    });
    return dlg.DoModal();
  }

  // Controls are found by their numeric id, which the wizard sets as each control's object name.
  static QPushButton* Button(QWidget& w, int id) { return w.findChild<QPushButton*>(QString::number(id)); }
  static QLabel* Label(QWidget& w, int id) { return w.findChild<QLabel*>(QString::number(id)); }
  static QRadioButton* Radio(QWidget& w, int id) { return w.findChild<QRadioButton*>(QString::number(id)); }
  static std::string Text(QWidget& w, int id) { return Label(w, id)->text().toStdString(); }

  static void Click(QWidget& w, int id) { QTest::mouseClick(Button(w, id), Qt::LeftButton); }
  // With TAVLO_SETUP_SHOTS naming a folder, the page as it looks now.
  static void Shot(QWidget& w, const char* name) {
    // Nothing is saved unless the variable is set.
    if (const char* folder = std::getenv("TAVLO_SETUP_SHOTS")) w.grab().save(QString(folder) + "/" + name + ".png");
  }
  // On the radio's indicator, where a click always lands on the button.
  static void Choose(QWidget& w, int id) {
    QRadioButton* radio = Radio(w, id);
    // A real click emits clicked(), which the wizard's handlers listen for; setChecked alone would
    // leave Next disabled.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }

  // From the welcome page through the agreement to the directory page.
  static void ToDirectoryPage(CSetupWizardDlg& dlg) {
    Click(dlg, IDC_NEXT);
    ASSERT_EQ(dlg.PageIndex(), 2);
    Choose(dlg, IDC_ACCEPT);
    Click(dlg, IDC_NEXT);
    ASSERT_EQ(dlg.PageIndex(), 3);
  }

  // Message boxes go to boxes_ instead of the screen, and each test checks what they were asked to
  // show through Calls().
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes boxesScope_{boxes_};
};

// The installed calendar starts, opens its database through the data
// source and creates its controls: only then does it answer a second start.
void ExpectCalendarStarts(const fs::path& program, const fs::path& scratch) {
  // Polls up to 100 times, 200 ms apart, with a one-second question each time, and stops early
  // once the answer matches or the process exits.
  fs::create_directories(scratch);
  QProcess calendar;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  // Its own sockets and placements go elsewhere, so the machine stays as it was.
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(scratch.string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(scratch.string()));
  calendar.setProcessEnvironment(environment);
  calendar.setWorkingDirectory(QString::fromStdString(scratch.string()));
  calendar.start(QString::fromStdString(program.string()), {});
  ASSERT_TRUE(calendar.waitForStarted(20000));
  // The question is asked with this process's runtime folder set to the child's, so it reaches the
  // running calendar.
  platform_testing::ScopedEnv runtime("XDG_RUNTIME_DIR", scratch.c_str());
  std::optional<std::uint32_t> answer;
  for (int attempt = 0; attempt < 100 && answer != kIdentificationValue && calendar.state() == QProcess::Running; ++attempt) {
    QTest::qWait(200);
    answer = platform::shell::AskRunningInstance(WindowTitle(""), 1000);
  }
  // On failure, the calendar's standard error is printed to show why it did not answer.
  EXPECT_EQ(answer, std::optional<std::uint32_t>(kIdentificationValue)) << calendar.readAllStandardError().toStdString();
  calendar.kill();
  calendar.waitForFinished(20000);
}

TEST_F(Wizard, InstallsACalendarThatRunsAndUninstallsToTheMachineBefore) {
  const auto before = Snapshot(Folder());
  std::vector<int> progress;
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    EXPECT_EQ(dlg.Mode(), SetupMode::Install);
    // A fresh machine gives Install mode and the plain "Setup" title.
    EXPECT_EQ(dlg.windowTitle(), "Setup");
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT), std::string("Welcome to TavloCalendar\u2122 version ") + setup::kVersionLabel +
                                            " setup.\nPress Next button to begin installation.");
    EXPECT_FALSE(Button(dlg, IDC_BACK)->isEnabled());
    Click(dlg, IDC_NEXT);
    // The checks pass here, so page 1 is skipped and the agreement is page 2.
    ASSERT_EQ(dlg.PageIndex(), 2);
    EXPECT_TRUE(dlg.findChild<QPlainTextEdit*>(QString::number(IDC_AGREEMENT))->toPlainText().contains("License Agreement"));
    EXPECT_FALSE(Button(dlg, IDC_NEXT)->isEnabled());
    Choose(dlg, IDC_ACCEPT);
    EXPECT_TRUE(Radio(dlg, IDC_ACCEPT)->isChecked());
    Choose(dlg, IDC_ACCEPT);
    EXPECT_TRUE(Radio(dlg, IDC_ACCEPT)->isChecked()) << "the agreement cannot be taken back";
    ASSERT_TRUE(Button(dlg, IDC_NEXT)->isEnabled());
    Click(dlg, IDC_NEXT);
    ASSERT_EQ(dlg.PageIndex(), 3);
    EXPECT_EQ(Text(dlg, IDC_DIRECTORY), D().string());
    // Connected before the final Next, so every value the installation reports is recorded,
    // starting with ShowRunning's 0.
    QObject::connect(dlg.findChild<QProgressBar*>(QString::number(IDC_PROGRESS)), &QProgressBar::valueChanged,
                     [&](int value) { progress.push_back(value); });
    Click(dlg, IDC_NEXT);
    EXPECT_TRUE(dlg.Finished());
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT), kInstalledText);
    EXPECT_EQ(Button(dlg, IDC_CANCEL)->text(), "Close");
    EXPECT_TRUE(Button(dlg, IDC_BACK)->isHidden());
    EXPECT_TRUE(Button(dlg, IDC_NEXT)->isHidden());
    // Return on the finished page accepts the dialog instead of pressing a button.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible()) << "Enter closes a finished installation";
  });
  EXPECT_TRUE(boxes_.Calls().empty());
  // The exact percents reported by one successful installation, in order.
  EXPECT_EQ(progress, (std::vector<int>{0, 10, 15, 16, 28, 30, 38, 45, 50, 55, 57, 60, 63, 65, 67, 68, 70, 73, 80, 100}));

  const fs::path program = D() / "TavloCalendar.exe";
  EXPECT_EQ(platform::shell::LauncherProgram(Applications() / "Tavlo Calendar\u2122.desktop"), program.string());
  EXPECT_EQ(platform::shell::LauncherProgram(Desktop() / "Tavlo Calendar\u2122.desktop"), program.string());
  // The holiday list the calendar's Holidays menu shows.
  EXPECT_EQ(reg::GetString(reg::Root::LocalMachine, setup::kHolidaysKey, "1"), "USA Holidays.bak");
  EXPECT_TRUE(fs::exists(fs::path(setup::InstalledDirectory()) / "Holidays" / "USA Holidays.bak"));
  // A per-process scratch folder keeps runs of this test apart.
  const fs::path scratch = fs::temp_directory_path() / ("tavlo-setup-run-" + std::to_string(::getpid()));
  ExpectCalendarStarts(program, scratch);
  fs::remove_all(scratch);

  // Started from the installed directory, the same program detects Uninstall mode.
  Run(D(), [&](CSetupWizardDlg& dlg) {
    EXPECT_EQ(dlg.Mode(), SetupMode::Uninstall);
    EXPECT_EQ(dlg.windowTitle(), "Uninstall");
    Click(dlg, IDC_NEXT);
    EXPECT_TRUE(Text(dlg, IDC_MESSAGE_2).starts_with("Uninstall Warning !"));
    EXPECT_FALSE(Button(dlg, IDC_NEXT)->isEnabled());
    Choose(dlg, IDC_CONTINUE_UNINSTALL);
    ASSERT_TRUE(Button(dlg, IDC_NEXT)->isEnabled());
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT), "Uninstall finished.");
    // Every file could be removed, so no restart is offered.
    EXPECT_TRUE(Button(dlg, IDC_RESTART)->isHidden());
    Click(dlg, IDC_CANCEL);
  });
  // Install followed by uninstall must leave the machine folder exactly as it was.
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

// A medium without this one control makes copying it fail partway through the install.
class WizardWithoutLintaro : public Wizard {
 protected:
  WizardWithoutLintaro() : Wizard({"Lintaro.ocx"}) {}
};

// One error box names the file that failed; then the rollback runs and leaves the machine
// unchanged.
TEST_F(WizardWithoutLintaro, FailsAtProgress63AndRollsBackToTheMachineBefore) {
  const auto before = Snapshot(Folder());
  std::vector<int> progress;
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    ToDirectoryPage(dlg);
    QObject::connect(dlg.findChild<QProgressBar*>(QString::number(IDC_PROGRESS)), &QProgressBar::valueChanged,
                     [&](int value) { progress.push_back(value); });
    Click(dlg, IDC_NEXT);
    EXPECT_FALSE(dlg.Finished());
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT), setup::RollbackFinishedText());
    EXPECT_EQ(Button(dlg, IDC_CANCEL)->text(), "OK");
    Click(dlg, IDC_CANCEL);
    EXPECT_FALSE(dlg.isVisible());
  });
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text,
            setup::ErrorReport("No such file or directory", "Copy file: " + (D() / "Lintaro.ocx").string()));
  EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Error);
  // Up to Quandel's registration, then the rollback from 100 down.
  const std::vector<int> expected = {0, 10, 15, 16, 28, 30, 38, 45, 50, 55, 57, 60, 0, 100, 95, 92, 90, 70, 65,
                                     60, 57, 55, 50, 45, 40, 35, 25, 22, 18, 16, 14, 12, 9, 0};
  EXPECT_EQ(progress, expected);
  EXPECT_EQ(Differences(before, Snapshot(Folder())), std::vector<std::string>{});
}

TEST_F(Wizard, FailedReinstallLeavesThePreviousInstallationAndSaysSo) {
  RecordingObserver observer;
  // The first installation goes through the sequence directly, with no wizard and no boxes.
  ASSERT_TRUE(setup::CInstallSequence({SetupMode::Install, Medium(), D(), false, ""}, observer).Run());
  // A stored row makes the old database differ from a fresh one, so the snapshot would notice a
  // replaced file.
  platform::odbc::Connection("DSN=TavloCalendarDB;NoCreat=1")
      .Execute("INSERT INTO Appointment (Year, Month, Day, Subject) VALUES (2026, 12, 15, 'dentist')");
  const auto installed = Snapshot(D());
  // A newer release's files, without one control: the reinstall replaces
  // the program, the help, the database and two controls before it fails.
  Run(MakeMedium("broken", {"Lintaro.ocx"}, Content::Changed), [&](CSetupWizardDlg& dlg) {
    EXPECT_EQ(dlg.Mode(), SetupMode::Reinstall);
    Click(dlg, IDC_NEXT);
    Choose(dlg, IDC_ACCEPT);
    Click(dlg, IDC_NEXT);
    // The previous database file exists, so page 3 is the database choice.
    ASSERT_EQ(dlg.PageIndex(), 3);
    Choose(dlg, IDC_NEW_DATABASE);
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT), setup::RollbackFinishedText());
    Click(dlg, IDC_CANCEL);
  });
  // The rollback must restore every file of the earlier installation, the database included.
  EXPECT_EQ(Differences(installed, Snapshot(D())), std::vector<std::string>{});
  EXPECT_EQ(setup::InstalledDirectory(), D().string());
}

// A calendar moved to a PostgreSQL server with tavlo-pgcalendar stays
// there through a reinstall by scripts/run's unattended installation and
// through one by the wizard, even one that asks for a new database file.
TEST_F(Wizard, ReinstallsKeepTheServerCalendarsDataSource) {
  const std::optional<ServerAddress> server = TestServer();
  // Without a server the test is skipped, not failed.
  if (!server) GTEST_SKIP() << "no PostgreSQL test server: start one with eval \"$(scripts/pg-test-server start)\"";
  ServerAddress address = *server;
  // A database name per process keeps concurrent runs apart; any leftover is dropped first.
  address.database = "tavlo_setup_" + std::to_string(::getpid());
  const std::string drop = "DROP DATABASE IF EXISTS " + address.database + " WITH (FORCE)";
  platform::odbc::Connection(ServerConnectString(*server)).Execute(drop);
  platform::odbc::Connection(ServerConnectString(*server)).Execute("CREATE DATABASE " + address.database +
                                                                   " TEMPLATE template0 ENCODING 'UTF8'");
  // The Dropper removes the test database on every exit, failed assertions included, and ignores a
  // server that refuses.
  struct Dropper {
    std::function<void()> drop;
    ~Dropper() { drop(); }
  } dropper{[&] {
    try {
      platform::odbc::Connection(ServerConnectString(*server)).Execute(drop);
    } catch (const platform::odbc::DatabaseError&) {
    }
  }};

  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence({SetupMode::Install, Medium(), D(), false, ""}, observer).Run());
  const ServerCalendarResult moved = SetUpServerCalendar(address, true);
  ASSERT_TRUE(moved.ok) << moved.message;
  const auto serverSource = platform::odbc::UserDataSource("TavloCalendarDB");
  ASSERT_TRUE(serverSource.has_value());
  // The file itself too: the installer library may answer from what it read
  // before another process wrote the file.
  const fs::path odbcIni = Folder() / ".odbc.ini";
  const std::string serverIni = platform_testing::Slurp(odbcIni);
  const std::string kept = "The data source \"TavloCalendarDB\" was kept: it opens the calendar in database " +
                           address.database + " on server " + address.server + ".";

  // The unattended installer runs as a separate process on the same medium.
  QProcess unattended;
  unattended.start(TAVLO_INSTALL, {QString::fromStdString(Medium().string())});
  ASSERT_TRUE(unattended.waitForFinished(120000));
  EXPECT_EQ(unattended.exitCode(), 0);
  // It must report on standard error that the server data source was kept.
  EXPECT_NE(unattended.readAllStandardError().toStdString().find(kept), std::string::npos);
  EXPECT_EQ(platform_testing::Slurp(odbcIni), serverIni);
  EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloCalendarDB", "Driver"), "PostgreSQL Unicode");

  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    EXPECT_EQ(dlg.Mode(), SetupMode::Reinstall);
    ToDirectoryPage(dlg);
    // Even asking for a new database file must leave the server data source in place.
    Choose(dlg, IDC_NEW_DATABASE);
    Click(dlg, IDC_NEXT);
    EXPECT_TRUE(dlg.Finished());
    // The kept notice ends the finished page's text.
    EXPECT_TRUE(Text(dlg, IDC_PAGE_TEXT).ends_with("\n" + kept)) << Text(dlg, IDC_PAGE_TEXT);
    Shot(dlg, "reinstall-4-server-calendar-kept");
    Click(dlg, IDC_CANCEL);
  });
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(platform::odbc::UserDataSource("TavloCalendarDB"), serverSource);
  EXPECT_EQ(platform_testing::Slurp(odbcIni), serverIni);
}

TEST_F(Wizard, BackFromTheAgreementRunsTheDetectionAgain) {
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    Click(dlg, IDC_NEXT);
    ASSERT_EQ(dlg.PageIndex(), 2);
    // The registry is changed while page 2 is showing, so only the detection that runs again on
    // Back can see it.
    reg::SetString(reg::Root::LocalMachine, setup::kAppPathsKey, "Path", (D() / "TavloCalendar.exe").string());
    reg::SetString(reg::Root::LocalMachine, setup::kTavloKey, "Version", "2026.0");
    Click(dlg, IDC_BACK);
    EXPECT_EQ(dlg.PageIndex(), 0);
    EXPECT_EQ(dlg.Mode(), SetupMode::Reinstall);
    // The detected installation changes the title and the welcome text to Reinstall.
    EXPECT_EQ(dlg.windowTitle(), "Reinstall");
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT),
              "Previous installation of TavloCalendar\u2122 version 2026.0 found.\nPress Next button to reinstall it.");
  });
}

TEST_F(Wizard, OldDatabaseOfA2002InstallationCannotBeKept) {
  reg::SetString(reg::Root::LocalMachine, setup::kAppPathsKey, "Path", (D() / "TavloCalendar.exe").string());
  reg::SetString(reg::Root::LocalMachine, setup::kTavloKey, "Version", "2002.1");
  // A database file must exist in the directory, or the database page would be skipped.
  platform_testing::Spit(D() / "TavloCalendarDB.mdb", "old rows");
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    ToDirectoryPage(dlg);
    EXPECT_TRUE(Text(dlg, IDC_PAGE_TEXT).starts_with("Database file found from previous installation."));
    // "2002" is below the database format year, so the click is refused: the radio stays clear and
    // Next stays off.
    Choose(dlg, IDC_KEEP_DATABASE);
    EXPECT_FALSE(Radio(dlg, IDC_KEEP_DATABASE)->isChecked());
    EXPECT_FALSE(Button(dlg, IDC_NEXT)->isEnabled());
    // A new database file is still accepted and enables Next.
    Choose(dlg, IDC_NEW_DATABASE);
    EXPECT_TRUE(Radio(dlg, IDC_NEW_DATABASE)->isChecked());
    EXPECT_TRUE(Button(dlg, IDC_NEXT)->isEnabled());
  });
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_TRUE(boxes_.Calls()[0].text.starts_with(std::string("New database file must be installed for TavloCalendar version ") +
                                                 setup::kVersionLabel + ".\nTo save your current data :"));
}

// One row of free space: whether that many kilobytes should let the install run.
struct Space {
  const char* name;
  std::uint64_t kilobytes;
  bool installs;
};

// Makes gtest print the row's name instead of its bytes.
void PrintTo(const Space& row, std::ostream* os) { *os << row.name; }

class WizardSpace : public Wizard, public testing::WithParamInterface<Space> {};

TEST_P(WizardSpace, InstallsFromTheRequiredAmount) {
  // The simulated disk reports exactly this much free space.
  SetFreeKilobytes(GetParam().kilobytes);
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    ToDirectoryPage(dlg);
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(dlg.Finished(), GetParam().installs);
    if (GetParam().installs) return;
    EXPECT_NE(Text(dlg, IDC_MESSAGE_2).find("Available free space: " + std::to_string(GetParam().kilobytes) +
                                            " KB       Required space: 6000 KB"),
              std::string::npos);
    EXPECT_FALSE(Button(dlg, IDC_NEXT)->isEnabled());
    Shot(dlg, "install-4-free-space");
    // Back from the shortage page returns to the directory page with its controls shown.
    Click(dlg, IDC_BACK);
    EXPECT_EQ(dlg.PageIndex(), 3);
    EXPECT_TRUE(Label(dlg, IDC_DIRECTORY)->isVisible());
  });
}

// 6000 KB is the requirement itself: exactly that amount installs, one less does not.
INSTANTIATE_TEST_SUITE_P(Amounts, WizardSpace,
                         testing::Values(Space{"Exactly6000", 6000, true}, Space{"Only5999", 5999, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Wizard, FolderChooserRootGivesTheProductFolderBelowIt) {
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    ToDirectoryPage(dlg);
    // Queued before Change is clicked, this timer fires inside the chooser's own exec(), while the
    // chooser is the active modal widget.
    QTimer::singleShot(0, &dlg, [&] {
      auto* chooser = dynamic_cast<CDirectoryTreeDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      // It opens on the folder above the proposed directory.
      EXPECT_EQ(chooser->findChild<QLabel*>(QString::number(IDC_SELECTED_PATH))->text().toStdString(),
                (Folder() / "Program Files").string());
      auto* tree = chooser->findChild<QTreeWidget*>(QString::number(IDC_FOLDER_TREE));
      QTreeWidgetItem* root = tree->topLevelItem(0);
      ASSERT_EQ(root->text(0), "/");
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
      // The click on the tree's root item selects "/" before the chooser is closed with the button
      // named "1".
      QTest::mouseClick(chooser->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    Click(dlg, IDC_CHANGE);
    // The product folder is appended even below the root.
    EXPECT_EQ(Text(dlg, IDC_DIRECTORY), "/TavloCalendar");
  });
}

TEST_F(Wizard, DirectoryThatCannotBeMadeKeepsTheDirectoryPage) {
  // A regular file standing in for the program files folder makes the proposed directory
  // impossible to create.
  platform_testing::Spit(Folder() / "file", "x");
  reg::SetString(reg::Root::LocalMachine, setup::kCurrentVersionKey, "ProgramFilesDir", (Folder() / "file").string());
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    ToDirectoryPage(dlg);
    Click(dlg, IDC_NEXT);
    // LastPage sends the wizard back to page 3 and shows the error below the directory.
    EXPECT_EQ(dlg.PageIndex(), 3);
    EXPECT_FALSE(dlg.Finished());
    EXPECT_EQ(Text(dlg, IDC_MESSAGE_1), "Directory error: Not a directory");
    EXPECT_TRUE(Label(dlg, IDC_DIRECTORY)->isVisible());
    Shot(dlg, "install-3-directory-error");
  });
}

TEST_F(Wizard, WithoutRightsThePrivilegesTextStopsAtPage1) {
  platform_testing::Spit(Folder() / "file", "x");
  // A prefix below a regular file is treated as missing rights, so the wizard stops on page 1.
  platform_testing::ScopedEnv prefix("TAVLO_PREFIX", (Folder() / "file" / "prefix").c_str());
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(dlg.PageIndex(), 1);
    EXPECT_TRUE(Text(dlg, IDC_MESSAGE_2).starts_with("You do not have privileges to update this computer."));
    EXPECT_TRUE(Button(dlg, IDC_BACK)->isEnabled());
    EXPECT_FALSE(Button(dlg, IDC_NEXT)->isEnabled());
  });
}

TEST_F(Wizard, EscapeDoesNotCloseTheWizard) {
  Run(Medium(), [&](CSetupWizardDlg& dlg) {
    // Escape is swallowed; only the Cancel button closes the window.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    Click(dlg, IDC_CANCEL);
    EXPECT_FALSE(dlg.isVisible());
  });
}

class WizardWithoutLicense : public Wizard {
 protected:
  WizardWithoutLicense() : Wizard({"WqLicense.txt"}) {}
};

TEST_F(WizardWithoutLicense, SaysSoAndCloses) {
  // The wizard closes itself after the box, so `drive`'s reject is not needed and the result stays
  // Rejected.
  const int result = Run(Medium(), [&](CSetupWizardDlg& dlg) { Click(dlg, IDC_NEXT); });
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "License Agreement file read error. \nApplication will be terminated.");
  EXPECT_EQ(boxes_.Calls()[0].buttons, platform::ui::Buttons::OkCancel);
}

TEST_F(Wizard, InstallationInUseClosesTheWizardAfterSayingSo) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence({SetupMode::Install, Medium(), D(), false, ""}, observer).Run());
  QProcess holder;
  // A process holding the file as its standard input keeps it in use for as long as it runs.
  holder.setStandardInputFile(QString::fromStdString((D() / "Pelmora.ocx").string()));
  holder.start("sleep", {"30"});
  ASSERT_TRUE(holder.waitForStarted());
  bool opened = false;
  // DoModal returns -1 before exec(), so `drive` never runs.
  EXPECT_EQ(Run(D(), [&](CSetupWizardDlg&) { opened = true; }), -1);
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, setup::kInUseText);
  holder.kill();
  holder.waitForFinished();
}

// One row per restart permission: the closing text expected and whether the Restart button shows.
struct Offer {
  const char* name;
  bool mayRestart;
  const char* text;
  bool button;
};

void PrintTo(const Offer& row, std::ostream* os) { *os << row.name; }

class WizardRestart : public Wizard, public testing::WithParamInterface<Offer> {};

TEST_P(WizardRestart, IsOfferedWhenAFileIsLeftToIt) {
  RecordingObserver observer;
  ASSERT_TRUE(setup::CInstallSequence({SetupMode::Install, Medium(), D(), false, ""}, observer).Run());
  // A file the system will not delete: a folder in the database's place.
  fs::remove(D() / "TavloCalendarDB.mdb");
  platform_testing::Spit(D() / "TavloCalendarDB.mdb" / "held", "x");
  // The scripted restart answers MayRestart from the row and records restarts and marked files
  // instead of acting on the system.
  platform::shell::ScriptedSystemRestart restart(GetParam().mayRestart, true);
  platform::shell::ScopedSystemRestart scope(restart);
  Run(D(), [&](CSetupWizardDlg& dlg) {
    Click(dlg, IDC_NEXT);
    Choose(dlg, IDC_CONTINUE_UNINSTALL);
    Click(dlg, IDC_NEXT);
    EXPECT_EQ(Text(dlg, IDC_PAGE_TEXT), GetParam().text);
    EXPECT_EQ(Button(dlg, IDC_RESTART)->isVisible(), GetParam().button);
    Shot(dlg, GetParam().button ? "uninstall-2-restart-offer" : "uninstall-2-restart-later");
    if (GetParam().button) {
      Click(dlg, IDC_RESTART);
      EXPECT_FALSE(dlg.isVisible());
    }
  });
  // Clicking Restart must have restarted exactly once, and no restart may happen when the button
  // is hidden.
  EXPECT_EQ(restart.Restarts(), GetParam().button ? 1 : 0);
  // The file left behind is marked under a .tmp name beside the database's place.
  EXPECT_EQ(restart.Marked().front(), D() / "TavloCalendarDB.mdb.tmp");
}

INSTANTIATE_TEST_SUITE_P(
    Rights, WizardRestart,
    testing::Values(Offer{"MayRestart", true,
                          "Uninstall finished.\nTo complete uninstall you have to restart computer. \nPress Restart button "
                          "to restart now, Close button to restart it later.",
                          true},
                    Offer{"MayNotRestart", false,
                          "Uninstall finished.\n\n\nTo complete uninstall , please restart your computer now or later",
                          false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
