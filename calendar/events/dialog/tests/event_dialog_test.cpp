// Saving, the time list and the date and recurrence controls of the real
// dialog against the real database.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "calendar/events/dialog/tests/dialog_fixture.h"

namespace {

using namespace event_ids;
using platform::ui::IDOK;

// True when the entry appears anywhere in the list.
bool Holds(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// The time chosen from the list, and the US-style and 24-hour texts expected in the stored row.
struct TimeCase {
  const char* picked;  // nullptr: left at all day
  const char* usaTime;
  const char* euroTime;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << (c.picked ? c.picked : "(all day)") << " -> " << c.usaTime << " / " << c.euroTime; }

class SavedTimeTest : public EventDialogTest, public ::testing::WithParamInterface<TimeCase> {};

// A new event saves one row on 9 January with find set to 1 and a stored count of 1.
TEST_P(SavedTimeTest, NewEventIsStoredWithItsTimes) {
  OpenNew();
  if (GetParam().picked != nullptr) PickTime(GetParam().picked);
  TypeSubject("Dentist");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Result(), IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].date, "2003-01-09");
  EXPECT_EQ(rows[0].usaTime, GetParam().usaTime);
  EXPECT_EQ(rows[0].euroTime, GetParam().euroTime);
  EXPECT_EQ(rows[0].occurrence, "none");
  EXPECT_EQ(rows[0].find, 1);
  EXPECT_EQ(StoredCount(), 1);
}

// All day is stored as "----" and "0000". Just after midnight gives "0030" and just after noon
// "1230".
INSTANTIATE_TEST_SUITE_P(Table, SavedTimeTest,
                         ::testing::Values(TimeCase{nullptr, "----", "0000"},
                                           TimeCase{"12:30 am", "12:30 am", "0030"},
                                           TimeCase{"12:30 pm", "12:30 pm", "1230"}));

// "905p" is read as 9:05 pm before saving, and its 24-hour form is stored as "2105".
TEST_F(EventDialogTest, TypedTimeIsStoredAsRead) {
  OpenNew();
  TypeTime("905p");
  TypeSubject("Late call");
  EXPECT_EQ(TimeText(), "9:05 pm");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Result(), IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].usaTime, "9:05 pm");
  EXPECT_EQ(Rows()[0].euroTime, "2105");
}

// Seed advanced the clock, so the save gets a later stamp. The old row is replaced, so the count
// stays 1.
TEST_F(EventDialogTest, ChangedEventIsReplacedUnderANewStamp) {
  const std::string identity = Seed("Dentist", "9:00 am");
  const std::string oldStamp = Rows()[0].stamp;
  Open(identity);
  TypeSubject(" moved");
  Click(kSave);
  EXPECT_EQ(Result(), IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].subject, "Dentist moved");
  EXPECT_NE(rows[0].stamp, oldStamp);
  EXPECT_EQ(StoredCount(), 1);
}

// Opening the occurrence of 12 January loads the series and its text. Saving rewrites all seven
// rows under one stamp; only the first keeps find 1 and the text.
TEST_F(EventDialogTest, EditingAnOccurrenceReplacesTheWholeSeries) {
  Seed("Course", "9:00 am", 9, "001,D,###,01092003,01152003", "Room 4");
  const std::string fourth = CCalendarSet::OneOccurrenceFilter(2003, 1, 12, Rows()[0].stamp);
  Open(fourth);
  EXPECT_EQ(ControlAs<QPlainTextEdit>(kText)->toPlainText(), "Room 4");
  TypeSubject(" B");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Result(), IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].subject, "Course B");
    EXPECT_EQ(rows[k].stamp, rows[0].stamp);
    EXPECT_EQ(rows[k].find, k == 0 ? 1 : 0);
    EXPECT_EQ(rows[k].text, k == 0 ? "Room 4" : "");
  }
  EXPECT_EQ(rows[0].date, "2003-01-09");
  EXPECT_EQ(rows[6].date, "2003-01-15");
  EXPECT_EQ(StoredCount(), 7);
}

// One unrelated event plus the seven course rows make 8. Deleting through one occurrence removes
// all seven and leaves only "Other".
TEST_F(EventDialogTest, DeletingASeriesRemovesAllItsRows) {
  Seed("Other", "----", 20);
  Seed("Course", "9:00 am", 9, "001,D,###,01092003,01152003");
  ASSERT_EQ(StoredCount(), 8);
  Open(CCalendarSet::OneOccurrenceFilter(2003, 1, 11, Rows()[1].stamp));
  Click(kDelete);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Event is about to be deleted."});
  EXPECT_EQ(Result(), IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].subject, "Other");
  EXPECT_EQ(StoredCount(), 1);
}

// "Course B" already sits on 13 January, which is the fifth date of the series. Renaming the
// series to it is refused, and rows, count and focus show nothing was written.
TEST_F(EventDialogTest, DuplicateFifthRowLeavesEverythingAsBefore) {
  Seed("Course B", "9:00 am", 13);
  const std::string identity = Seed("Course", "9:00 am", 9, "001,D,###,01092003,01152003");
  const std::vector<StoredEvent> before = Rows();
  const int count = StoredCount();
  Open(identity);
  TypeSubject(" B");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "You already have event with the same Date,Time and Subject.\nPlease, cancel or change it."});
  EXPECT_FALSE(Closed());
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), count);
  EXPECT_TRUE(Control(kSubject)->hasFocus());
}

// Times held by other events that day drop out of the list, while " all day" stays available even
// though Holiday is all day. A new event starts at all day.
TEST_F(EventDialogTest, TimeListLacksTheTimesOfOtherEvents) {
  Seed("Breakfast", "9:00 am");
  Seed("Meeting", "2:30 pm");
  Seed("Holiday", "----");
  OpenNew();
  const std::vector<std::string> list = TimeList();
  EXPECT_EQ(list.size(), 47u);
  EXPECT_FALSE(Holds(list, "9:00 am"));
  EXPECT_FALSE(Holds(list, "2:30 pm"));
  EXPECT_TRUE(Holds(list, " all day"));
  EXPECT_EQ(TimeText(), " all day");
}

// The opened event's own time stays in the list and selected; another event's time does not.
TEST_F(EventDialogTest, OpenedEventKeepsItsOwnTime) {
  const std::string identity = Seed("Breakfast", "9:00 am");
  Seed("Meeting", "2:30 pm");
  Open(identity);
  EXPECT_EQ(TimeText(), "9:00 am");
  EXPECT_TRUE(Holds(TimeList(), "9:00 am"));
  EXPECT_FALSE(Holds(TimeList(), "2:30 pm"));
}

// Busy is on the 10th, so on the 9th its 10:00 am is free. Return turns "4p" into "4:00 pm".
// Moving to the 10th removes 10:00 am but keeps the typed time, updates the header and counts as a
// change.
TEST_F(EventDialogTest, ChangingTheDateRefillsTheListAndKeepsTheTypedTime) {
  Seed("Busy", "10:00 am", 10);
  OpenNew();
  TypeTime("4p");
  Key(Qt::Key_Return);
  ASSERT_EQ(TimeText(), "4:00 pm");
  EXPECT_TRUE(Holds(TimeList(), "10:00 am"));
  PickDate(2003, 1, 10);
  EXPECT_FALSE(Holds(TimeList(), "10:00 am"));
  EXPECT_EQ(TimeText(), "4:00 pm");
  EXPECT_EQ(Control(kHeader)->property("text").toString(), "Friday  January 10");
  EXPECT_TRUE(dialog_->IsModified());
}

// A loaded recurring event cannot be moved to another date, and the tip counts its seven dates.
TEST_F(EventDialogTest, LoadedRecurringEventDisablesTheDatePicker) {
  const std::string identity = Seed("Course", "9:00 am", 9, "001,D,###,01092003,01152003");
  Open(identity);
  EXPECT_FALSE(Control(kDate)->isEnabled());
  EXPECT_EQ(Control(kRecurrence)->toolTip().toStdString(), "Event recurs 7 times");
}

// 9 January 2003 is a Thursday. The header puts two spaces between the weekday and the month.
TEST_F(EventDialogTest, NewEventShowsTheDateAndRepeatEvent) {
  OpenNew();
  EXPECT_TRUE(Control(kDate)->isEnabled());
  EXPECT_EQ(Control(kHeader)->property("text").toString(), "Thursday  January 9");
  EXPECT_EQ(Control(kRecurrence)->toolTip().toStdString(), "Repeat Event");
}

TEST_F(EventDialogTest, OneDateRuleSaysOneTime) {
  Open(Seed("Once", "9:00 am", 9, "001,D,###,01092003,01092003"));
  EXPECT_EQ(Control(kRecurrence)->toolTip().toStdString(), "Event recurs 1 time");
}

// A rule in the older yearly form is saved as "001,Y,…" and yields rows for 2003 and 2004.
TEST_F(EventDialogTest, OlderYearlyRuleIsSavedInTheCurrentForm) {
  Open(Seed("Anniversary", "----", 9, "1,###,01,09,2003,2004"));
  TypeSubject("!");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Result(), IDOK);
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[0].occurrence, "001,Y,###,01,09,2003,2004");
}

}  // namespace
