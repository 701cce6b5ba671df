// The Backup and Holidays menus reach their commands from the main window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/resources/resource.h"
#include "platform/registry/registry.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/tests/user_input.h"

namespace main_window_testing {
namespace {

namespace reg = platform::registry;
namespace input = platform::ui::testing;
using BackupMenu = MainWindowTest;

// Each command is triggered straight from its action, not clicked. A fresh closer is made before
// trigger(), so it is in place when that command's modal dialog runs. The caption it records must
// then match this pass's expected title.
TEST_F(BackupMenu, ExportImportAndSynchronizeOpenTheirDialogs) {
  CMainDlg& dlg = Open();
  for (const auto& [id, caption] :
       {std::pair{ID_BACKUP_EXPORT, "Export events"}, std::pair{ID_BACKUP_IMPORT, "Import events"},
        std::pair{ID_BACKUP_SYNCHRONIZE, "Synchronize"}}) {
    ModalCloser closer;
    dlg.MenuCommand(id)->trigger();
    EXPECT_EQ(closer.Caption(), caption);
  }
}

// Clicked in the menu bar's real Backup menu, each iCalendar entry asks for
// an .ics file; cancelled, nothing follows.
TEST_F(BackupMenu, TheICalendarEntriesAskForAnIcsFile) {
  platform::ui::ScriptedFileDialogs files;
  platform::ui::ScopedFileDialogs scopedFiles(files);
  CMainDlg& dlg = Open();
  // Index 1 of the menu bar is taken to be Backup. The ASSERT on its text stops the test, rather
  // than clicking some other menu, if the bar's order changes.
  QAction* backup = dlg.MenuBar()->actions().at(1);
  ASSERT_EQ(backup->text(), "&Backup");
  for (const auto& [text, mode] : {std::pair{"Import iCalendar...", platform::ui::FileDialogRequest::Mode::Open},
                                   std::pair{"Export iCalendar...", platform::ui::FileDialogRequest::Mode::Save}}) {
    SCOPED_TRACE(text);
    QStringList entries;
    // Registered before the bar click below, because that click opens the popup and the handler
    // must already be waiting. It records every entry, with separators as "-", then clicks the
    // entry whose text matches this pass.
    input::WhenPopupShows([&](QWidget& popup) {
      auto* menu = qobject_cast<QMenu*>(&popup);
      ASSERT_NE(menu, nullptr);
      for (QAction* action : menu->actions()) entries << (action->isSeparator() ? "-" : action->text());
      for (QAction* action : menu->actions()) {
        if (action->text() == text) input::MouseClick(menu, menu->actionGeometry(action).center());
      }
    });
    input::MouseClick(dlg.MenuBar(), dlg.MenuBar()->actionGeometry(backup).center());
    EXPECT_EQ(entries,
              (QStringList{"&Import events", "&Export events", "-", "Import iCalendar...", "Export iCalendar...", "-",
                           "Synchronize...", "Subscribe..."}));
    // ASSERT before back(), since back() on an empty list is undefined. Each pass adds one
    // request, so back() is the request made by this pass's entry.
    ASSERT_FALSE(files.Requests().empty());
    EXPECT_EQ(files.Requests().back().mode, mode);
    EXPECT_EQ(files.Requests().back().filter, "iCalendar files (*.ics)");
  }
  // Two requests over two passes: neither entry asked for a file twice.
  EXPECT_EQ(files.Requests().size(), 2u);
  // Neither pass showed a message box.
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Clicked in the real Backup menu, "Subscribe..." opens the Subscriptions
// dialog; the first refresh of the subscriptions is set for soon after start-up.
TEST_F(BackupMenu, SubscribeOpensTheSubscriptionsDialog) {
  CMainDlg& dlg = Open();
  // Read right after Open(), so it shows the period the timer was given at start-up.
  EXPECT_EQ(dlg.TimerPeriod(CMainDlg::kTimerSubscriptions), CMainDlg::kSubscriptionsFirstMs);
  QAction* backup = dlg.MenuBar()->actions().at(1);
  QString caption;
  // The first function opens the dialog through the real Backup menu. The second runs on the modal
  // dialog: it records the title and clicks the child whose object name is "1309".
  input::WhileModal(
      [&] {
        input::WhenPopupShows([&](QWidget& popup) {
          auto* menu = qobject_cast<QMenu*>(&popup);
          ASSERT_NE(menu, nullptr);
          for (QAction* action : menu->actions()) {
            if (action->text() == "Subscribe...") input::MouseClick(menu, menu->actionGeometry(action).center());
          }
        });
        input::MouseClick(dlg.MenuBar(), dlg.MenuBar()->actionGeometry(backup).center());
        return 0;
      },
      [&](QWidget& modal) {
        caption = modal.windowTitle();
        input::MouseClick(modal.findChild<QWidget*>("1309"));
      });
  EXPECT_EQ(caption, "Subscriptions");
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A value written under the holidays key before Open() makes one entry in the Holidays menu. Its
// text is the stored file name without ".bak", and No Holidays is then absent. The two numeric
// commands are found by id and told apart by their texts.
TEST_F(BackupMenu, InstalledHolidaySetsReplaceNoHolidays) {
  reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays", "1", "USA Holidays.bak");
  CMainDlg& dlg = Open();
  QMenu* holidays = dlg.MenuBar()->actions().at(3)->menu();
  ASSERT_NE(holidays, nullptr);
  EXPECT_EQ(dlg.MenuBar()->actions().at(3)->text(), "Holi&days");
  // ASSERT on the count before indexing [0].
  ASSERT_EQ(holidays->actions().size(), 1);
  EXPECT_EQ(holidays->actions()[0]->text(), "USA Holidays");
  EXPECT_EQ(dlg.MenuCommand(ID_HOLIDAYS_NONE), nullptr);
  ASSERT_NE(dlg.MenuCommand(34794), nullptr);
  EXPECT_EQ(dlg.MenuCommand(34794)->text(), "Add");
  ASSERT_NE(dlg.MenuCommand(35801), nullptr);
  EXPECT_EQ(dlg.MenuCommand(35801)->text(), "Remove");
}

// Nothing is written to the holidays key here, so No Holidays exists but is disabled.
TEST_F(BackupMenu, WithoutHolidaySetsNoHolidaysStaysGreyed) {
  CMainDlg& dlg = Open();
  ASSERT_NE(dlg.MenuCommand(ID_HOLIDAYS_NONE), nullptr);
  EXPECT_FALSE(dlg.MenuCommand(ID_HOLIDAYS_NONE)->isEnabled());
}

}  // namespace
}  // namespace main_window_testing
