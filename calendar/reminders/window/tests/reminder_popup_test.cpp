// Showing reminders: one window for all of them until the user closes it,
// a desktop notification for each, and a minimised owner brought back.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "calendar/controls/brovik.h"
#include "calendar/reminders/window/tests/window_fixture.h"

namespace {

// Each test gets a shown 400 by 300 owner dialog and a popup bound to it; popup_ is declared after
// owner_, so the popup is built once the owner exists.
class ReminderPopup : public WindowFixture {
 protected:
  void SetUp() override {
    owner_.setWindowTitle(QStringLiteral("Tavlo Calendar"));
    owner_.resize(400, 300);
    owner_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
  }
  void TearDown() override {
    // Dropping the popup first means any reminder window it holds is gone before the base
    // tear-down deletes window_ and drains events.
    popup_.reset();
    WindowFixture::TearDown();
  }

  QDialog owner_;
  std::unique_ptr<CReminderPopup> popup_ = std::make_unique<CReminderPopup>(&owner_);
};

const DueReminder kDentist{2025, 3, 4, "9:30 am", "Dentist"};
// A time of "----" leaves only the subject in the notification body, as the second expected call
// below shows.
const DueReminder kHoliday{2025, 3, 5, "----", "Holiday"};

TEST_F(ReminderPopup, TheFirstReminderOpensTheWindowAndLaterOnesJoinIt) {
  EXPECT_EQ(popup_->Window(), nullptr);
  popup_->ShowReminder(kDentist);
  CReminderWindow* window = popup_->Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->parentWidget(), &owner_);
  EXPECT_EQ(window->Messages().Current(), 1);
  popup_->ShowReminder(kHoliday);
  EXPECT_EQ(popup_->Window(), window);
  EXPECT_EQ(window->Messages().Current(), 2);
  // Neither reminder leads to a call on the scripted boxes.
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(ReminderPopup, EachReminderIsAlsoADesktopNotification) {
  popup_->ShowReminder(kDentist);
  popup_->ShowReminder(kHoliday);
  using Sent = platform::notification::ScriptedNotifications::Sent;
  EXPECT_EQ(notifications_.Calls(), (std::vector<Sent>{{"Tuesday  March 4   3/4/2025", "9:30 am  Dentist"},
                                                       {"Wednesday  March 5   3/5/2025", "Holiday"}}));
}

TEST_F(ReminderPopup, AfterTheUserClosesTheWindowTheNextReminderOpensANewEmptyOne) {
  popup_->ShowReminder(kDentist);
  popup_->ShowReminder(kHoliday);
  // QPointer turns null once the widget is deleted, so the wait below can see the window's later
  // destruction.
  QPointer<CReminderWindow> first = popup_->Window();
  QTest::mouseClick(first->CloseButton()->Widget(), Qt::LeftButton);
  // The popup lets go of the window at once, before the widget itself is gone.
  EXPECT_EQ(popup_->Window(), nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 2000);
  popup_->ShowReminder(kDentist);
  ASSERT_NE(popup_->Window(), nullptr);
  EXPECT_EQ(popup_->Window()->Messages().Current(), 1);
  EXPECT_TRUE(popup_->Window()->isVisible());
}

TEST_F(ReminderPopup, AReminderBringsAMinimisedOwnerBack) {
  owner_.showMinimized();
  QTRY_VERIFY_WITH_TIMEOUT(owner_.isMinimized(), 2000);
  popup_->ShowReminder(kDentist);
  EXPECT_FALSE(owner_.isMinimized());
  EXPECT_TRUE(owner_.isVisible());
}

TEST_F(ReminderPopup, TheWindowGoesWithTheOwnersPopup) {
  popup_->ShowReminder(kDentist);
  QPointer<CReminderWindow> window = popup_->Window();
  popup_.reset();
  // Checked without waiting: the window is deleted together with the popup.
  EXPECT_TRUE(window.isNull());
}

}  // namespace
