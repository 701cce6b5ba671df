// An event of a subscription opens read-only: it says where it comes from,
// offers no save or delete, and clicks and keys change nothing stored.
#include <QLabel>
#include <QLineEdit>

#include "calendar/events/dialog/tests/dialog_fixture.h"
#include "calendar/store/subscription_mark.h"
#include "calendar/subscriptions/subscription_list.h"
#include "platform/ui/tests/user_input.h"

namespace {

using namespace event_ids;
namespace input = platform::ui::testing;

class SubscribedEventTest : public EventDialogTest {
 protected:
  // The event of a subscription named Team, stored as a refresh stores it.
  std::string SeedSubscribed() {
    CEventWriter writer(*set_, *count_);
    EventFields event;
    event.year = 2003;
    event.month = 1;
    event.day = 9;
    event.subject = "Team meeting";
    event.time = "9:00 am";
    event.rule = "none";
    event.holidaysFile = SubscriptionMark("Team");
    EXPECT_TRUE(writer.SaveEvent(event));
    CCalendarSet reader;
    reader.EventsOfDay(2003, 1, 9, "");
    return reader.IsEOF() ? std::string() : CCalendarSet::OneOccurrenceFilter(2003, 1, 9, reader.m_Creation_Timestamp);
  }

  static Subscription Team() {
    Subscription team;
    team.name = "Team";
    team.address = "https://example.org/team.ics";
    return team;
  }
};

TEST_F(SubscribedEventTest, RefusesEveryEditByClicksAndKeys) {
  SaveSubscription(Team());
  const std::string identity = SeedSubscribed();
  const std::vector<StoredEvent> before = Rows();
  const int result = Run(identity, [&](CEventDialog& dialog) {
    const auto* note = dialog.findChild<QLabel*>(CEventDialog::kSubscribedName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "From the subscription \"Team\"; it cannot be changed here.");
    EXPECT_FALSE(Control(kSave)->isVisible());
    EXPECT_FALSE(Control(kDelete)->isVisible());

    input::ClickAndType(Control(kSubject), " moved");
    input::ClickAndType(Control(kText), "my note");
    EXPECT_EQ(ControlAs<QLineEdit>(kSubject)->text(), "Team meeting");
    input::MouseClick(Control(kRecurrence));
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
    input::KeyClick(Qt::Key_D, Qt::AltModifier);
    input::KeyClick(Qt::Key_R, Qt::AltModifier);
    EXPECT_FALSE(Closed());
    input::MouseClick(Control(kCancel));
  });
  EXPECT_EQ(result, platform::ui::IDCANCEL);
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(Messages().empty());
}

// Once the subscription is gone (a backup brought its events back), its
// events are the user's to change or delete.
TEST_F(SubscribedEventTest, WithoutItsSubscriptionTheEventIsEditable) {
  const std::string identity = SeedSubscribed();
  const int result = Run(identity, [&](CEventDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QLabel*>(CEventDialog::kSubscribedName)->isVisible());
    input::ClickAndType(Control(kSubject), " moved");
    input::MouseClick(Control(kSave));
  });
  EXPECT_EQ(result, platform::ui::IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].subject, "Team meeting moved");
}

}  // namespace
