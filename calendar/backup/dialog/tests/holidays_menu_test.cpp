// The Holidays menu filled from the registry list and used from the
// keyboard: a set's submenu opens, Add imports the set's file, Remove takes
// its rows out again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <memory>

#include "calendar/backup/dialog/backup_commands.h"
#include "calendar/backup/holiday_sets.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/resources/resource.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;

// Each test gets a private calendar, an open settings row and a shown window whose menu bar holds
// a Holidays menu. That menu starts with only a disabled "No Holidays" item, and a CBackupCommands
// is wired to counters, so message boxes are recorded in boxes_ rather than shown.
class HolidaysMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A calendar that cannot be made fails the test; FAIL returns from SetUp, and gtest then skips
    // the test body.
    try {
      calendar_ = std::make_unique<PrivateCalendar>();
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
    settings_.Open();
    installDirectory_ = (calendar_->Directory() / "install").string();
    window_.resize(600, 400);
    bar_ = new QMenuBar(&window_);
    holidays_ = bar_->addMenu("Holi&days");
    QAction* none = holidays_->addAction("No Holidays");
    // Every command's object name is its id as text; Command() looks actions up by that name, so
    // tests can check the placeholder and the Add and Remove items.
    none->setObjectName(QString::number(ID_HOLIDAYS_NONE));
    none->setEnabled(false);
    // The window is shown so that menus can pop up at a point mapped from it and become exposed.
    window_.show();
    CBackupCommands::Window host;
    host.widget = &window_;
    // refreshes_ counts redraws of the marks: one import gives 1, and import, re-import and
    // removal together give 3. A missing file gives 0.
    host.refreshMarks = [this] { ++refreshes_; };
    host.scanReminders = [] {};
    host.installDirectory = [this] { return installDirectory_; };
    // Ids in the Add range go to AddHolidaySet and ids in the Remove range go to RemoveHolidaySet;
    // any other id is ignored.
    host.onCommand = [this](int id) {
      if (id >= ID_HOLIDAYS_ADD_FIRST && id <= ID_HOLIDAYS_ADD_LAST) commands_->AddHolidaySet(id);
      if (id >= ID_HOLIDAYS_REMOVE_FIRST && id <= ID_HOLIDAYS_REMOVE_LAST) commands_->RemoveHolidaySet(id);
    };
    // commands_ is declared after the window and the sets, so it is destroyed before the objects
    // its host lambdas and references reach.
    commands_ = std::make_unique<CBackupCommands>(set_, settings_, host);
  }

  // The file is copied to where HolidaySetFile looks for a set: installDirectory + "/Holidays/" +
  // name + ".bak".
  void InstallUsaHolidays() {
    fs::create_directories(fs::path(installDirectory_) / "Holidays");
    fs::copy_file(fs::path(TAVLO_MEDIUM_DIR) / "Holidays" / "USA Holidays.bak",
                  fs::path(installDirectory_) / "Holidays" / "USA Holidays.bak");
  }

  QAction* Command(int id) { return bar_->findChild<QAction*>(QString::number(id)); }

  // Opens the Holidays menu, moves down to the set's submenu and opens it
  // with the right arrow, as from the keyboard; leaves both open.
  QMenu* OpenSubmenu(int position) {
    holidays_->popup(window_.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(holidays_));
    // Down is pressed position + 1 times, so the first press lands on item 0; position 0 presses
    // Down once.
    for (int i = 0; i <= position; ++i) QTest::keyClick(holidays_, Qt::Key_Down);
    QTest::keyClick(holidays_, Qt::Key_Right);
    QMenu* submenu = holidays_->actions().at(position)->menu();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(submenu));
    return submenu;
  }
  // Chooses the submenu's item at that position with the keyboard; opened
  // from the keyboard, the submenu starts on its first item.
  void Choose(QMenu* submenu, int position) {
    EXPECT_EQ(submenu->activeAction(), submenu->actions().at(0));
    // In these tests position 0 is Add and position 1 is Remove.
    for (int i = 0; i < position; ++i) QTest::keyClick(submenu, Qt::Key_Down);
    QTest::keyClick(submenu, Qt::Key_Return);
  }
  void CloseMenus() {
    // Submenus are hidden before the top menu, so the next OpenSubmenu starts from closed menus.
    for (QMenu* menu : holidays_->findChildren<QMenu*>()) menu->hide();
    holidays_->hide();
  }
  // A fresh CLogonSet reads the event count as stored, not the fixture's settings_ row, which the
  // commands also change.
  int Count() {
    CLogonSet fresh;
    fresh.Open();
    return fresh.m_EventCount;
  }

  platform::ui::ScriptedMessageBoxes boxes_;
  // scopedBoxes_ is built from boxes_, so it must stay declared after it.
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  std::unique_ptr<PrivateCalendar> calendar_;
  CCalendarSet set_;
  CLogonSet settings_;
  std::string installDirectory_;
  QWidget window_;
  QMenuBar* bar_ = nullptr;
  QMenu* holidays_ = nullptr;
  std::unique_ptr<CBackupCommands> commands_;
  int refreshes_ = 0;
};

TEST_F(HolidaysMenuTest, WithoutAListTheMenuKeepsNoHolidays) {
  commands_->BuildHolidaysMenu(*holidays_);
  ASSERT_EQ(holidays_->actions().size(), 1);
  EXPECT_EQ(holidays_->actions()[0]->text(), "No Holidays");
  EXPECT_FALSE(holidays_->actions()[0]->isEnabled());
}

// Names lose ".bak", and the placeholder gives way to one submenu per set, each with its own Add
// and Remove items.
TEST_F(HolidaysMenuTest, SetsAreListedWithAddAndRemoveNumbers) {
  reg::SetString(reg::Root::LocalMachine, kHolidaysKey, "1", "USA Holidays.bak");
  reg::SetString(reg::Root::LocalMachine, kHolidaysKey, "2", "Norwegian public holidays.bak");
  commands_->BuildHolidaysMenu(*holidays_);
  ASSERT_EQ(holidays_->actions().size(), 2);
  EXPECT_EQ(holidays_->actions()[0]->text(), "USA Holidays");
  EXPECT_EQ(holidays_->actions()[1]->text(), "Norwegian public holidays");
  EXPECT_EQ(Command(ID_HOLIDAYS_NONE), nullptr);
  ASSERT_NE(Command(34794), nullptr);
  EXPECT_EQ(Command(34794)->text(), "Add");
  EXPECT_EQ(Command(35801)->text(), "Remove");
  EXPECT_EQ(Command(34796)->text(), "Add");
  EXPECT_EQ(Command(35803)->text(), "Remove");
}

// Runs Add, Add again and then Remove on one set. A row of the user's own on another date must
// survive all three.
TEST_F(HolidaysMenuTest, AddRemoveAndAddTwiceFromTheMenu) {
  InstallUsaHolidays();
  reg::SetString(reg::Root::LocalMachine, kHolidaysKey, "1", "USA Holidays.bak");
  const BackupRow own = RowOn(2003, 3, 3, "My own");
  AddRows(set_, {own});
  set_.Close();
  commands_->BuildHolidaysMenu(*holidays_);

  QMenu* submenu = OpenSubmenu(0);
  EXPECT_EQ(commands_->SelectedSet(), "USA Holidays");
  EXPECT_FALSE(Command(35801)->isEnabled());
  Choose(submenu, 0);
  CloseMenus();
  std::vector<BackupRow> rows = StoredRows(set_);
  // added is every stored row except the user's own row.
  const std::size_t added = rows.size() - 1;
  EXPECT_GT(added, 600u);
  EXPECT_EQ(Count(), static_cast<int>(added));
  EXPECT_EQ(refreshes_, 1);

  // A holiday edited after it was added still belongs to the set.
  set_.HolidaySet("USA Holidays");
  set_.Edit();
  set_.m_Text = "Parade downtown";
  set_.Update();
  set_.Close();

  submenu = OpenSubmenu(0);
  EXPECT_TRUE(Command(35801)->isEnabled());
  Choose(submenu, 0);
  CloseMenus();
  // Re-importing adds nothing. Rows are matched on date, time and subject, so the edited text
  // still counts as present.
  EXPECT_EQ(StoredRows(set_).size(), added + 1);
  EXPECT_EQ(Count(), static_cast<int>(added));

  submenu = OpenSubmenu(0);
  Choose(submenu, 1);
  CloseMenus();
  EXPECT_EQ(StoredRows(set_), (std::vector<BackupRow>{own}));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(refreshes_, 3);
  // Each command ended saying what it did.
  const std::string file = (fs::path(installDirectory_) / "Holidays" / "USA Holidays.bak").string();
  const std::string n = std::to_string(added);
  std::vector<std::string> said;
  for (const auto& call : boxes_.Calls()) said.push_back(call.text);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "Imported " + n + " events from " + file + ".",
                      "Imported 0 events from " + file + ".\n" + n + " events of the file were in the calendar already.",
                      "Removed " + n + " events of the holiday set USA Holidays."}));

  // Once the set's rows are gone, its Remove item is disabled again.
  OpenSubmenu(0);
  EXPECT_FALSE(Command(35801)->isEnabled());
  CloseMenus();
}

TEST_F(HolidaysMenuTest, MissingSetFileIsNamedWithItsFullPath) {
  reg::SetString(reg::Root::LocalMachine, kHolidaysKey, "1", "USA Holidays.bak");
  commands_->BuildHolidaysMenu(*holidays_);
  QMenu* submenu = OpenSubmenu(0);
  Choose(submenu, 0);
  CloseMenus();
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // The path is joined with "/", as HolidaySetFile builds it.
  EXPECT_EQ(boxes_.Calls()[0].text, "Selected file -USA Holidays- is not found.\nThe full path and file name must be: " +
                                        installDirectory_ + "/Holidays/USA Holidays.bak");
  EXPECT_EQ(refreshes_, 0);
}

}  // namespace
