// What a screen reader finds in the main window: the year view's table of
// days with the selected day as the focused cell following the keys, the
// strip's controls with their roles, names and values.
#include <QAccessible>
#include <QTest>
#include <string>
#include <vector>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/controls/quandel.h"
#include "calendar/resources/resource.h"
#include "platform/ui/accessible.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace main_window_testing {
namespace {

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
  EXPECT_EQ(days->rowCount(), 12);
  EXPECT_EQ(days->columnCount(), 31);
  EXPECT_EQ(days->rowDescription(1), "February");
  EXPECT_EQ(days->cellAt(5, 19)->text(QAccessible::Name), "Friday  June 20   6/20/2025, 3 events");
  EXPECT_EQ(days->cellAt(1, 2)->text(QAccessible::Name), "Monday  February 3   2/3/2025, 1 event");
  EXPECT_EQ(days->cellAt(0, 0)->text(QAccessible::Name), "Wednesday  January 1   1/1/2025");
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
  EXPECT_EQ(table->indexOfChild(today), 5 * 31 + 17);
}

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
  EXPECT_EQ(heard_.Names(QAccessible::Focus), std::vector<QString>{GetParam().focused});
}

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
  heard_.Clear();

  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), entry);
  EXPECT_TRUE(entry->state().focused);
  Key(Qt::Key_2);
  Key(Qt::Key_0);
  EXPECT_EQ(entry->text(QAccessible::Value), "20");
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused()->text(QAccessible::Name), "Wednesday  June 18   6/18/2025");
  EXPECT_EQ(heard_.Names(QAccessible::Focus), (std::vector<QString>{"Year", "Wednesday  June 18   6/18/2025"}));
}

TEST_F(YearViewAccess, TheStripsButtonsArePushButtonsNamedForWhatTheyDoThatAToolCanPress) {
  Open();
  struct Row {
    int id;
    const char* name;
  };
  for (const Row& row : {Row{IDC_PREVIOUS_YEAR, "Previous year"}, Row{IDC_NEXT_YEAR, "Next year"}, Row{IDC_TODAY, "Today"}}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Dlg().Button(row.id)->Widget());
    EXPECT_EQ(button->role(), QAccessible::Button) << row.name;
    EXPECT_EQ(button->text(QAccessible::Name), row.name);
    EXPECT_FALSE(button->text(QAccessible::Description).isEmpty()) << row.name;
    EXPECT_EQ(button->parent(), View()) << row.name;
  }
  heard_.Clear();
  QAccessibleInterface* next = QAccessible::queryAccessibleInterface(Dlg().Button(IDC_NEXT_YEAR)->Widget());
  next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Selected(), (SelectedDate{2026, 1, 1}));
  EXPECT_EQ(heard_.Names(QAccessible::Focus), std::vector<QString>{"Thursday  January 1   1/1/2026"});
}

}  // namespace
}  // namespace main_window_testing
