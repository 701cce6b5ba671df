// The Backup and Holidays menus reach their commands from the main window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/resources/resource.h"
#include "platform/registry/registry.h"

namespace main_window_testing {
namespace {

namespace reg = platform::registry;
using BackupMenu = MainWindowTest;

TEST_F(BackupMenu, ExportAndImportOpenTheirDialogs) {
  CMainDlg& dlg = Open();
  for (const auto& [id, caption] : {std::pair{ID_BACKUP_EXPORT, "Export events"}, std::pair{ID_BACKUP_IMPORT, "Import events"}}) {
    ModalCloser closer;
    dlg.MenuCommand(id)->trigger();
    EXPECT_EQ(closer.Caption(), caption);
  }
}

TEST_F(BackupMenu, InstalledHolidaySetsReplaceNoHolidays) {
  reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays", "1", "USA Holidays.bak");
  CMainDlg& dlg = Open();
  QMenu* holidays = dlg.MenuBar()->actions().at(3)->menu();
  ASSERT_NE(holidays, nullptr);
  EXPECT_EQ(dlg.MenuBar()->actions().at(3)->text(), "Holi&days");
  ASSERT_EQ(holidays->actions().size(), 1);
  EXPECT_EQ(holidays->actions()[0]->text(), "USA Holidays");
  EXPECT_EQ(dlg.MenuCommand(ID_HOLIDAYS_NONE), nullptr);
  ASSERT_NE(dlg.MenuCommand(34794), nullptr);
  EXPECT_EQ(dlg.MenuCommand(34794)->text(), "Add");
  ASSERT_NE(dlg.MenuCommand(35801), nullptr);
  EXPECT_EQ(dlg.MenuCommand(35801)->text(), "Remove");
}

TEST_F(BackupMenu, WithoutHolidaySetsNoHolidaysStaysGreyed) {
  CMainDlg& dlg = Open();
  ASSERT_NE(dlg.MenuCommand(ID_HOLIDAYS_NONE), nullptr);
  EXPECT_FALSE(dlg.MenuCommand(ID_HOLIDAYS_NONE)->isEnabled());
}

}  // namespace
}  // namespace main_window_testing
