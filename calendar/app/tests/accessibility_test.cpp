// What a screen reader finds in the main window: the year view's table of
// days with the selected day as the focused cell following the keys, the
// strip's controls with their roles, names and values.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/controls/quandel.h"
#include "calendar/resources/resource.h"
#include "platform/ui/accessible.h"
#include "platform/ui/tests/user_input.h"

// Lets gtest print a failing QString comparison as quoted text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace main_window_testing {
namespace {

// Searches one level only and returns the first child with the role, or null when none has it.
QAccessibleInterface* ChildWithRole(QAccessibleInterface* parent, QAccessible::Role role) {
  for (int i = 0; i < parent->childCount(); ++i) {
    if (QAccessibleInterface* child = parent->child(i); child != nullptr && child->role() == role) return child;
  }
  return nullptr;
}

class YearViewAccess : public MainWindowTest {
 protected:
  QAccessibleInterface* View() { return QAccessible::queryAccessibleInterface(Dlg().Client()); }
  QAccessibleInterface* Focused() { return View()->focusChild(); }

  // What a screen reader would hear.
  platform::ui::RecordedAccessibleEvents heard_;
  // Declared after heard_ so that the scope is built after the recorder it fills and destroyed
  // before it.
  platform::ui::ScopedAccessibleEvents heardScope_{heard_};
};

TEST_F(YearViewAccess, TheDaysAreATableOfMonthRowsWhoseCellsNameDateAndEvents) {
  for (const char* subject : {"Dentist", "Lunch", "Call"}) AddEvent(2025, 6, 20, subject);
  AddEvent(2025, 2, 3, "Rent");
  Open();
  ASSERT_EQ(View()->role(), QAccessible::Client);
  QAccessibleInterface* table = ChildWithRole(View(), QAccessible::Table);
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* days = table->tableInterface();
  ASSERT_NE(days, nullptr);
  // Rows are months and columns are days, both zero-based, so (5, 19) is June 20. Short months
  // leave trailing cells in their row.
  EXPECT_EQ(days->rowCount(), 12);
  EXPECT_EQ(days->columnCount(), 31);
  EXPECT_EQ(days->rowDescription(1), "February");
  // The name has the day count appended: "3 events", "1 event" in the singular, and nothing when
  // the day has no events.
  EXPECT_EQ(days->cellAt(5, 19)->text(QAccessible::Name), "Friday  June 20   6/20/2025, 3 events");
  EXPECT_EQ(days->cellAt(1, 2)->text(QAccessible::Name), "Monday  February 3   2/3/2025, 1 event");
  EXPECT_EQ(days->cellAt(0, 0)->text(QAccessible::Name), "Wednesday  January 1   1/1/2025");
  // Row 1, column 29 would be February 30, which 2025 lacks, so the cell is invisible and has an
  // empty name.
  EXPECT_TRUE(days->cellAt(1, 29)->state().invisible);
  EXPECT_EQ(days->cellAt(1, 29)->text(QAccessible::Name), "");
  // A cell is where the view draws the day.
  const QPoint centre = Dlg().Client()->mapToGlobal(*DayCentre(6, 20));
  EXPECT_TRUE(days->cellAt(5, 19)->rect().contains(centre));
  EXPECT_EQ(View()->childAt(centre.x(), centre.y()), days->cellAt(5, 19));

  // Today is the selected, focused cell.
  QAccessibleInterface* today = days->cellAt(5, 17);
  EXPECT_EQ(Focused(), today);
  EXPECT_TRUE(today->state().focused);
  EXPECT_TRUE(today->state().selected);
  EXPECT_EQ(today->text(QAccessible::Description), "Today");
  EXPECT_EQ(days->selectedCells(), QList<QAccessibleInterface*>{today});
  ASSERT_NE(today->tableCellInterface(), nullptr);
  EXPECT_EQ(today->tableCellInterface()->rowIndex(), 5);
  EXPECT_EQ(today->tableCellInterface()->columnIndex(), 17);
  EXPECT_EQ(today->parent(), table);
  // Children are counted row by row: 5 * 31 + 17 = 172.
  EXPECT_EQ(table->indexOfChild(today), 5 * 31 + 17);
}

// A key, and the name of the cell expected to be focused after it is pressed on June 18.
struct Move {
  const char* name;
  Qt::Key key;
  const char* focused;
};

void PrintTo(const Move& move, std::ostream* os) { *os << move.name; }

class FocusedCell : public YearViewAccess, public testing::WithParamInterface<Move> {};

TEST_P(FocusedCell, FollowsTheKeyAndTheMoveIsAnnounced) {
  AddEvent(2025, 6, 25, "Dentist");
  Open();
  // A screen reader reads the window before it listens to its changes.
  ASSERT_NE(View(), nullptr);
  Key(GetParam().key);
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->text(QAccessible::Name), GetParam().focused);
  EXPECT_TRUE(Focused()->state().focused);
  // Each key must announce exactly one focus change, and it must name the new cell.
  EXPECT_EQ(heard_.Names(QAccessible::Focus), std::vector<QString>{GetParam().focused});
}

// Right and Left move one day and Down and Up move a week. PageUp goes to January 1 of the next
// year, PageDown to January 1 of the previous one.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusedCell,
    testing::Values(Move{"Right", Qt::Key_Right, "Thursday  June 19   6/19/2025"},
                    Move{"Left", Qt::Key_Left, "Tuesday  June 17   6/17/2025"},
                    Move{"Down", Qt::Key_Down, "Wednesday  June 25   6/25/2025, 1 event"},
                    Move{"Up", Qt::Key_Up, "Wednesday  June 11   6/11/2025"},
                    Move{"PageUp", Qt::Key_PageUp, "Thursday  January 1   1/1/2026"},
                    Move{"PageDown", Qt::Key_PageDown, "Monday  January 1   1/1/2024"}),
    [](const testing::TestParamInfo<Move>& row) { return std::string(row.param.name); });

TEST_F(YearViewAccess, TabGivesTheFocusToTheYearEntryWithItsValueAndBack) {
  Open();
  QAccessibleInterface* entry = ChildWithRole(View(), QAccessible::EditableText);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(QAccessible::Name), "Year");
  EXPECT_EQ(entry->text(QAccessible::Value), "2025");
  EXPECT_FALSE(entry->state().focused);
  // Cleared so that only the focus changes the two Tabs cause are compared below.
  heard_.Clear();

  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), entry);
  EXPECT_TRUE(entry->state().focused);
  Key(Qt::Key_2);
  Key(Qt::Key_0);
  EXPECT_EQ(entry->text(QAccessible::Value), "20");
  Key(Qt::Key_Tab);
  // The second Tab returns the focus to June 18, so the partly typed "20" leaves the selected day
  // where it was.
  EXPECT_EQ(Focused()->text(QAccessible::Name), "Wednesday  June 18   6/18/2025");
  EXPECT_EQ(heard_.Names(QAccessible::Focus), (std::vector<QString>{"Year", "Wednesday  June 18   6/18/2025"}));
}

TEST_F(YearViewAccess, TheStripsButtonsArePushButtonsNamedForWhatTheyDoThatAToolCanPress) {
  Open();
  struct Row {
    int id;
    const char* name;
  };
  for (const Row& row :
       {Row{IDC_PREVIOUS_YEAR, "Previous year"}, Row{IDC_NEXT_YEAR, "Next year"}, Row{IDC_TODAY, "Today"}}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Dlg().Button(row.id)->Widget());
    EXPECT_EQ(button->role(), QAccessible::Button) << row.name;
    EXPECT_EQ(button->text(QAccessible::Name), row.name);
    EXPECT_FALSE(button->text(QAccessible::Description).isEmpty()) << row.name;
    EXPECT_EQ(button->parent(), View()) << row.name;
  }
  heard_.Clear();
  QAccessibleInterface* next = QAccessible::queryAccessibleInterface(Dlg().Button(IDC_NEXT_YEAR)->Widget());
  // Pressing through the accessible action must act as a click would: the selection moves and one
  // focus event names the new day.
  next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Selected(), (SelectedDate{2026, 1, 1}));
  EXPECT_EQ(heard_.Names(QAccessible::Focus), std::vector<QString>{"Thursday  January 1   1/1/2026"});
}

// What a screen reader lacks of the controls that Tab reaches in a window:
// one line per control without a role, a name or a place in the tree.
std::vector<std::string> Unreadable(QWidget& window) {
  std::vector<std::string> faults;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
  int reached = 0;
  int guard = 0;
  // Walks the focus chain until it comes back to the window. The guard stops the loop after 2000
  // steps in case the chain never closes.
  for (QWidget* w = window.nextInFocusChain(); w != &window && ++guard < 2000; w = w->nextInFocusChain()) {
    // Skips what Tab cannot land on: widgets without tab focus, hidden or disabled ones, those in
    // other windows, and those that hand their focus to a proxy.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&window) || !w->isEnabled() || w->window() != &window ||
        w->focusProxy() != nullptr) {
      continue;
    }
    ++reached;
    const std::string what = std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface == nullptr) {
      faults.push_back(what + ": no interface");
      continue;
    }
    // A Client role is what a generic widget gets, so it counts as having no role.
    if (iface->role() == QAccessible::NoRole || iface->role() == QAccessible::Client) {
      faults.push_back(what + ": no role");
    }
    if (iface->text(QAccessible::Name).trimmed().isEmpty()) faults.push_back(what + ": no name");
    QAccessibleInterface* up = iface;
    while (up != nullptr && up != top) up = up->parent();
    // Climbing the parents has to reach the window's own interface; running out at null means the
    // control hangs outside the tree.
    if (up == nullptr) faults.push_back(what + ": outside the window's tree");
  }
  // An empty focus chain would otherwise pass with no faults.
  if (reached == 0) faults.push_back("Tab reaches nothing");
  return faults;
}

// The row's name also becomes the test's name through PrintTo and the instantiation.
struct DialogRow {
  const char* name;
  // Opens the dialog from the main window; the dialog runs modally in it.
  std::function<void(CMainDlg&, platform::ui::ScriptedPopupMenus&)> open;
  // The calendar has a password (the commands that change or remove it).
  bool password = false;
  // A key that opens the dialog to check from the first one.
  std::optional<QKeyCombination> inner;
};

void PrintTo(const DialogRow& row, std::ostream* os) { *os << row.name; }

class DialogAccess : public MainWindowTest, public testing::WithParamInterface<DialogRow> {};

// Checks the dialog that runs and closes it as a user would.
void CheckAndClose(QWidget& dialog) {
  EXPECT_EQ(Unreadable(dialog), std::vector<std::string>{}) << dialog.windowTitle().toStdString();
  // Escape is tried first, as a user would close the dialog. Reject closes one that ignores
  // Escape, so the modal loop of WhileModal can end.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
}

TEST_P(DialogAccess, EveryControlTabReachesHasARoleAndAName) {
  const DialogRow& row = GetParam();
  // The password is set before Open, because the change and remove commands need one to exist.
  if (row.password) SetPassword("Secret12");
  Open();
  int seen = 0;
  // The first callback opens the dialog and runs its modal loop. The second one gets the dialog
  // while it is running.
  platform::ui::testing::WhileModal(
      [&] {
        row.open(Dlg(), menus_);
        return 0;
      },
      [&](QWidget& dialog) {
        ++seen;
        if (!row.inner) {
          CheckAndClose(dialog);
          return;
        }
        platform::ui::testing::WhileModal(
            [&] {
              // The inner key is sent to the first dialog, which must open the second one modally
              // over it.
              QTest::keyClick(&dialog, row.inner->key(), row.inner->keyboardModifiers());
              return 0;
            },
            [&](QWidget& inner) {
              ++seen;
              CheckAndClose(inner);
            });
        // The outer dialog is closed only after the inner one has been checked and closed.
        static_cast<QDialog&>(dialog).reject();
      });
  // A dialog that never opens leaves seen short, so the test fails instead of passing silently.
  EXPECT_EQ(seen, row.inner ? 2 : 1);
}

std::function<void(CMainDlg&, platform::ui::ScriptedPopupMenus&)> Command(int id) {
  // Triggers the menu's action directly, by its command id, with no menu opened.
  return [id](CMainDlg& dlg, platform::ui::ScriptedPopupMenus&) { dlg.MenuCommand(id)->trigger(); };
}

// The day menu by its key, "New Event" chosen.
void NewEvent(CMainDlg& dlg, platform::ui::ScriptedPopupMenus& menus) {
  // Queued before the key, so that the scripted pop-up answers the day menu with New Event as soon
  // as it opens.
  menus.QueueChoice(ID_DAYMENU_NEW_EVENT);
  // Sent to the focused widget so the key takes the user's path; the main window takes it when
  // nothing has the focus.
  QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dlg, Qt::Key_Menu);
}

// Recurrence opens New Event first and then presses Alt+R inside the event dialog, so both dialogs
// are checked.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogAccess,
    testing::Values(DialogRow{"Find", Command(ID_EVENTS_FIND)}, DialogRow{"Print", Command(ID_EVENTS_PRINT)},
                    DialogRow{"CreatePassword", Command(ID_PASSWORD_CREATE)},
                    DialogRow{"Export", Command(ID_BACKUP_EXPORT)}, DialogRow{"Import", Command(ID_BACKUP_IMPORT)},
                    DialogRow{"ImportICalendar", Command(ID_BACKUP_IMPORT_ICAL)},
                    DialogRow{"ExportICalendar", Command(ID_BACKUP_EXPORT_ICAL)},
                    DialogRow{"Subscriptions", Command(ID_BACKUP_SUBSCRIBE)},
                    DialogRow{"Synchronize", Command(ID_BACKUP_SYNCHRONIZE)},
                    DialogRow{"About", Command(ID_HELP_ABOUT)},
                    DialogRow{"ChangePassword", Command(ID_PASSWORD_CHANGE), true},
                    DialogRow{"RemovePassword", Command(ID_PASSWORD_REMOVE), true},
                    DialogRow{"NewEvent", NewEvent},
                    DialogRow{"Recurrence", NewEvent, false, Qt::AltModifier | Qt::Key_R}),
    [](const testing::TestParamInfo<DialogRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace main_window_testing
