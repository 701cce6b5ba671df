// The Subscriptions dialog driven as a user drives it, through typed keys
// and clicks into the running modal dialog, against a local web server.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "calendar/backup/tests/backup_testing.h"
#include "calendar/store/subscription_mark.h"
#include "calendar/subscriptions/dialog/subscriptions_dialog.h"
#include "calendar/subscriptions/tests/subscription_fixture.h"
#include "platform/ui/tests/user_input.h"

namespace {

namespace input = platform::ui::testing;
using Dialog = CSubscriptionsDialog;

// Tests use the fixture's refresh_, server_, boxes_ and set_; changes_ counts calls of the
// dialog's changed callback.
class SubscriptionsDialogTest : public SubscriptionFixture {
 protected:
  void SetUp() override { Open(Engine::SQLite); }

  // Runs the dialog modally and plays the script inside it.
  void Run(const std::function<void(QWidget&)>& script) {
    // The dialog borrows the fixture's refresh and reports each change by bumping the counter.
    Dialog dialog(*refresh_, [this] { ++changes_; });
    input::WhileModal([&] { return dialog.DoModal(); }, script);
  }

  // Controls are found by an object name equal to their id written in decimal.
  static QWidget* Control(QWidget& dialog, int id) { return dialog.findChild<QWidget*>(QString::number(id)); }
  static QTreeWidget* List(QWidget& dialog) { return static_cast<QTreeWidget*>(Control(dialog, Dialog::kListId)); }
  // The subjects stored under the subscription's mark, that is, its events in the calendar.
  std::vector<std::string> Subjects(const std::string& name) { return SubjectsOf(SubscriptionMark(name)); }

  int changes_ = 0;
};

TEST_F(SubscriptionsDialogTest, SubscribeRefreshAndRemoveByClicks) {
  // The served file holds one event, Kick-off, starting 2026-03-02 at 09:00.
  server_->Put("team.ics", CalendarText(TimedEvent("a", "Kick-off", 3, 2)));
  Run([&](QWidget& dialog) {
    input::ClickAndType(Control(dialog, Dialog::kAddressId), QString::fromStdString(server_->Url("team.ics")));
    input::ClickAndType(Control(dialog, Dialog::kNameId), "Team");
    input::MouseClick(Control(dialog, Dialog::kSubscribeId));
    ASSERT_EQ(List(dialog)->topLevelItemCount(), 1);
    // Column 0 is the name and column 3 the last error, which is empty after a fetch that worked.
    EXPECT_EQ(List(dialog)->topLevelItem(0)->text(0), "Team");
    EXPECT_EQ(List(dialog)->topLevelItem(0)->text(3), "");
    EXPECT_EQ(Subjects("Team"), std::vector<std::string>{"Kick-off"});

    // The server's copy changes; Refresh now takes it.
    server_->Put("team.ics", CalendarText(TimedEvent("b", "Review", 3, 9)));
    input::MouseClick(Control(dialog, Dialog::kRefreshId));
    // The old event is replaced, not joined: only Review remains.
    EXPECT_EQ(Subjects("Team"), std::vector<std::string>{"Review"});

    // The file goes away: the list says so and the events stay.
    std::filesystem::remove(Published("team.ics"));
    input::MouseClick(Control(dialog, Dialog::kRefreshId));
    // The non-200 status from Fetch is recorded as the last error and shown when the list is
    // rebuilt.
    EXPECT_EQ(List(dialog)->topLevelItem(0)->text(3), "The server did not give the calendar (HTTP 404).");
    // Store is never reached after a failed fetch, so the last copy stays.
    EXPECT_EQ(Subjects("Team"), std::vector<std::string>{"Review"});

    // Remove, confirmed with OK.
    input::MouseClick(Control(dialog, Dialog::kRemoveId));
    EXPECT_EQ(List(dialog)->topLevelItemCount(), 0);
    EXPECT_TRUE(Subjects("Team").empty());
    input::MouseClick(Control(dialog, Dialog::kCloseId));
  });
  // Only the removal asked anything; the failed refresh was recorded quietly.
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Remove the subscription \"Team\" and its events from the calendar?");
  // Subscribe, the first Refresh now and Remove each call changed; the refresh that got 404 does
  // not.
  EXPECT_EQ(changes_, 3);
  // The removal also dropped the registry entry.
  EXPECT_TRUE(ReadSubscriptions().empty());
}

// One refused entry: its test name, the typed address and name, and the text the only box starts
// with.
struct RefusedEntry {
  std::string name;
  std::string address;
  std::string subscription;
  std::string message;  // the box's text starts with it
};

// gtest prints this in place of the whole struct, so a failure names the entry.
void PrintTo(const RefusedEntry& c, std::ostream* os) { *os << c.name; }

// "team.ics" has no scheme or host; the FTP address has a host but a scheme FetchAddress refuses.
const RefusedEntry kRefusedEntries[] = {
    {"NoScheme", "team.ics", "Team", "Please enter an address that starts with https:// or webcal://."},
    {"OtherScheme", "ftp://example.org/team.ics", "Team", "Please enter an address"},
    {"NoName", "webcal://example.org/team.ics", "", "Please enter a name for the subscription."},
    // Plain HTTP to another computer asks first; No keeps nothing and sends nothing.
    {"PlainHttpElsewhere", "http://192.0.2.1/team.ics", "Team", "The address uses plain HTTP"},
};

class RefusedEntryTest : public SubscriptionsDialogTest, public ::testing::WithParamInterface<RefusedEntry> {};

TEST_P(RefusedEntryTest, KeepsNothing) {
  const RefusedEntry& c = GetParam();
  // The queued No answers the plain-HTTP question; the other entries stop at a warning before
  // anything is fetched.
  boxes_.QueueAnswer(platform::ui::IDNO);
  Run([&](QWidget& dialog) {
    input::ClickAndType(Control(dialog, Dialog::kAddressId), QString::fromStdString(c.address));
    if (!c.subscription.empty()) {
      input::ClickAndType(Control(dialog, Dialog::kNameId), QString::fromStdString(c.subscription));
    }
    input::MouseClick(Control(dialog, Dialog::kSubscribeId));
    EXPECT_EQ(List(dialog)->topLevelItemCount(), 0);
    input::MouseClick(Control(dialog, Dialog::kCloseId));
  });
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // Position 0 means the box text starts with the expected message.
  EXPECT_EQ(boxes_.Calls()[0].text.find(c.message), 0u) << boxes_.Calls()[0].text;
  EXPECT_TRUE(ReadSubscriptions().empty());
  // No event reached the calendar, even in the plain-HTTP case, where Refresh saved the entry
  // before the No.
  EXPECT_TRUE(StoredRows(*set_).empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, RefusedEntryTest, ::testing::ValuesIn(kRefusedEntries),
                         [](const auto& param) { return param.param.name; });

}  // namespace
