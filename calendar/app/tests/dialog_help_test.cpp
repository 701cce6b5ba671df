// F1 and Ctrl+H inside each dialog the menus open show that dialog's page
// of the help file; the main window's own keys keep showing the contents.
#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/resources/resource.h"
#include "platform/registry/registry.h"
#include "platform/shell/help_viewer.h"
#include "platform/ui/tests/user_input.h"

namespace main_window_testing {
namespace {

namespace input = platform::ui::testing;
namespace reg = platform::registry;

constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";

struct DialogPage {
  const char* name;
  int command;
  const char* page;
};

void PrintTo(const DialogPage& row, std::ostream* os) { *os << row.name; }

class DialogHelp : public MainWindowTest, public testing::WithParamInterface<DialogPage> {
 protected:
  // The fixture's own registry store exists from SetUp on.
  void SetUp() override {
    MainWindowTest::SetUp();
    reg::SetString(reg::Root::LocalMachine, kAppPathsKey, "Path", "/opt/tavlo/TavloCalendar.exe");
  }
  void TearDown() override {
    reg::DeleteKey(reg::Root::LocalMachine, kAppPathsKey);
    MainWindowTest::TearDown();
  }

  platform::shell::ScriptedHelpViewer viewer_;
  platform::shell::ScopedHelpViewer viewerScope_{viewer_};
};

TEST_P(DialogHelp, F1AndCtrlHOpenTheDialogsPage) {
  Open();
  input::WhileModal(
      [&] {
        Dlg().MenuCommand(GetParam().command)->trigger();
        return 0;
      },
      [&](QWidget& dialog) {
        // Keys go where the focus is; the dialog takes it a moment after it shows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
        input::KeyClick(Qt::Key_F1);
        input::KeyClick(Qt::Key_H, Qt::ControlModifier);
        EXPECT_TRUE(dialog.isVisible());
        input::KeyClick(Qt::Key_Escape);
      });
  Key(Qt::Key_F1);
  EXPECT_EQ(viewer_.Pages(), (std::vector<std::string>{GetParam().page, GetParam().page, ""}));
  EXPECT_EQ(viewer_.Shown(), std::vector<std::filesystem::path>(3, "/opt/tavlo/TavloCalendarHelp.chm"));
  EXPECT_TRUE(boxes_.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogHelp,
    testing::Values(DialogPage{"Find", ID_EVENTS_FIND, "find.html"},
                    DialogPage{"Print", ID_EVENTS_PRINT, "printing.html"},
                    DialogPage{"CreatePassword", ID_PASSWORD_CREATE, "password.html"},
                    DialogPage{"Export", ID_BACKUP_EXPORT, "backup.html"},
                    DialogPage{"Import", ID_BACKUP_IMPORT, "backup.html"}),
    [](const testing::TestParamInfo<DialogPage>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace main_window_testing
