// The picker as a screen reader finds it: a drop-down button whose value
// is the lead times ticked, and an open list of checkable rows.
#include <gtest/gtest.h>

#include <QAccessible>

#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/tests/pelmora_fixture.h"

namespace {

using pelmora::testing::HostedPelmora;

TEST(PelmoraAccessibility, ADropDownButtonWhoseValueIsTheTickedLeadTimesOverAListOfCheckableRows) {
  HostedPelmora host({100, 100}, {{"ToolTipText", std::string("Remind me")}});
  host.Control().SetProperty(pelmora::DISPID_ReminderTime, std::string("01d"));
  QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(&host.Widget());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->role(), QAccessible::ButtonDropDown);
  EXPECT_EQ(picker->text(QAccessible::Name).toStdString(), "Remind me");
  EXPECT_EQ(picker->text(QAccessible::Value).toStdString(), "1 day");
  EXPECT_TRUE(picker->state().collapsed);
  EXPECT_FALSE(picker->state().expanded);

  host.ClickControl();
  ASSERT_NE(host.DropList(), nullptr);
  EXPECT_TRUE(picker->state().expanded);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(host.DropList());
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
  ASSERT_EQ(list->childCount(), 12);
  QAccessibleInterface* day = list->child(5);
  EXPECT_EQ(day->role(), QAccessible::ListItem);
  EXPECT_EQ(day->text(QAccessible::Name).toStdString(), "1 day");
  EXPECT_TRUE(day->state().checkable);
  EXPECT_TRUE(day->state().checked);
  EXPECT_FALSE(list->child(8)->state().checked);
  EXPECT_TRUE(list->child(8)->rect().intersects(list->rect()));

  host.Tick({8});
  EXPECT_TRUE(list->child(8)->state().checked);
  EXPECT_EQ(picker->text(QAccessible::Value).toStdString(), "1 day, 1 hour");
  // An assistive tool ticks a row with the row's own action.
  list->child(11)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  host.PressKey(Qt::Key_Escape);
  EXPECT_EQ(host.DropList(), nullptr);
  EXPECT_EQ(host.ReminderTime(), "01d01h05m");
  EXPECT_EQ(picker->text(QAccessible::Value).toStdString(), "1 day, 1 hour, 5 minutes");
  EXPECT_TRUE(picker->state().collapsed);
}

// Tab reaches the picker; Space opens the list, the arrows move the focused
// row, Space ticks it and Escape closes the list.
TEST(PelmoraAccessibility, TheKeyboardAloneChoosesTheLeadTimes) {
  HostedPelmora host;
  EXPECT_TRUE(host.Widget().focusPolicy() & Qt::TabFocus);
  host.PressKey(Qt::Key_Space);
  ASSERT_NE(host.DropList(), nullptr);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(host.DropList());
  EXPECT_EQ(list->focusChild()->text(QAccessible::Name).toStdString(), "90 days");
  for (int i = 0; i < 3; ++i) host.PressKey(Qt::Key_Down);
  EXPECT_EQ(list->focusChild()->text(QAccessible::Name).toStdString(), "7 days");
  EXPECT_TRUE(list->focusChild()->state().focused);
  host.PressKey(Qt::Key_Space);
  host.PressKey(Qt::Key_Up);
  host.PressKey(Qt::Key_Space);
  EXPECT_TRUE(list->child(2)->state().checked);
  host.PressKey(Qt::Key_Escape);
  EXPECT_EQ(host.DropList(), nullptr);
  EXPECT_EQ(host.ReminderTime(), "30d07d");
}

}  // namespace
