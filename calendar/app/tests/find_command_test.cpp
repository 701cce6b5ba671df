// Find from the main window: Ctrl+F runs the real find dialog on the
// window's own appointment set; Go To Event moves the year view once the
// dialog has closed, and an event deleted from the list leaves the marks.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/events/dialog/event_dialog.h"
#include "calendar/find/dialog/find_dialog.h"
#include "calendar/find/dialog/find_list.h"
#include "calendar/resources/resource.h"

namespace main_window_testing {
namespace {

// Acts on a modal dialog of a kind once it runs.
template <class Dialog>
class OnModal final {
 public:
  // The first Poll is scheduled with zero delay. It runs only once an event loop turns, such as
  // the one a modal dialog starts, and not during construction.
  explicit OnModal(std::function<void(Dialog&)> action) : action_(std::move(action)) {
    QTimer::singleShot(0, &context_, [this] { Poll(); });
  }
  bool Ran() const { return ran_; }

 private:
  // Polls every 10 ms, up to 500 times (about 5 s), for an active modal widget of type Dialog. The
  // first match runs the action once and stops the polling. If no such dialog appears, Ran() stays
  // false and the test's ASSERT on it fails.
  void Poll() {
    if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
      ran_ = true;
      action_(*dialog);
      return;
    }
    if (++polls_ < 500) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }

  // Every timer is tied to this object. Destroying an OnModal drops any pending Poll, so the
  // lambda never reaches a destroyed this.
  QObject context_;
  std::function<void(Dialog&)> action_;
  bool ran_ = false;
  int polls_ = 0;
};

void SearchFor(CFindDialog& find, const QString& text) {
  auto* edit = find.findChild<QLineEdit*>(QString::number(CFindDialog::kEditId));
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Clicks 20 px right of and 10 px below the list rectangle's top left, a point taken to lie on the
// first row. The pointer is moved there first, so the dialog sees it at that point before the
// click.
void ClickFirstRow(CFindDialog& find, Qt::MouseButton button) {
  const platform::ui::Rect& list = find.List().ListRect();
  const QPoint point(list.left + 20, list.top + 10);
  QTest::mouseMove(&find, point);
  QTest::mouseClick(&find, button, {}, point);
}

using FindCommand = MainWindowTest;

// The queued choice answers the popup that the right click opens on the found row. The dialog must
// already be hidden when the action returns, and only afterwards are the year and the selected
// date checked.
TEST_F(FindCommand, GoToEventShowsTheDateInTheYearView) {
  AddEvent(2027, 3, 5, "Concert", "7:30 pm");
  Open();
  menus_.QueueChoice(CFindDialog::kGoToEvent);
  bool closed = false;
  OnModal<CFindDialog> find([&closed](CFindDialog& dialog) {
    SearchFor(dialog, "concert");
    ClickFirstRow(dialog, Qt::RightButton);
    closed = !dialog.isVisible();
  });
  Key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(find.Ran());
  EXPECT_TRUE(closed);
  EXPECT_EQ(Dlg().YearView().GetYear(), 2027);
  EXPECT_EQ(Selected(), (SelectedDate{2027, 3, 5}));
  EXPECT_TRUE(Marked(3, 5));
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Escape ends the dialog without a go-to, so the selection stays on the fixture's today.
TEST_F(FindCommand, TheMenuItemRunsItAndEscapeLeavesTheView) {
  AddEvent(2027, 3, 5, "Concert");
  Open();
  OnModal<CFindDialog> find([](CFindDialog& dialog) {
    SearchFor(dialog, "concert");
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
  });
  Dlg().MenuCommand(ID_EVENTS_FIND)->trigger();
  ASSERT_TRUE(find.Ran());
  EXPECT_EQ(Selected(), (SelectedDate{2025, 6, 18}));
}

TEST_F(FindCommand, AnEventDeletedFromTheListLeavesTheMarks) {
  AddEvent(2025, 7, 4, "Dentist", "9:00 am");
  Open();
  ASSERT_TRUE(Marked(7, 4));
  bool deleted = false;
  OnModal<CFindDialog> find([&deleted](CFindDialog& dialog) {
    SearchFor(dialog, "dentist");
    // Set up before the row click, because that click runs the event dialog modally inside the
    // find dialog. This nested poller must already be waiting when it does.
    OnModal<CEventDialog> remove([](CEventDialog& event) {
      QTest::mouseClick(event.findChild<QWidget*>(QString::number(CEventDialog::kDeleteId)), Qt::LeftButton);
    });
    ClickFirstRow(dialog, Qt::LeftButton);
    // Counts as deleted only if the event dialog ran and the find list is empty afterwards.
    deleted = remove.Ran() && !dialog.List().HasRows();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
  });
  Key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(find.Ran());
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(Marked(7, 4));
  // Exactly one box appears, the delete warning. The mark on 4 July is gone once the find dialog
  // closes.
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Event is about to be deleted.");
}

}  // namespace
}  // namespace main_window_testing
