// Saving and deleting events through the real ODBC drivers of both engines.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "calendar/events/tests/writer_fixture.h"
#include "calendar/store/tests/calendar_lock.h"
#include "calendar/store/tests/engine_sql.h"
#include "platform/odbc/record_set.h"
#include "platform/text/text.h"

using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

// Daily from 9 to 15 January 2003: seven dates.
constexpr const char* kSevenDays = "001,D,###,01092003,01152003";
// Daily from 1 to 3 February 2003.
constexpr const char* kThreeDays = "001,D,###,02012003,02032003";

// Compared verbatim with the recorded message box text when a save would give a row the same date,
// time and subject as another event, so a change of wording must be made here too.
constexpr const char* kDuplicateWarning =
    "You already have event with the same Date,Time and Subject.\nPlease, cancel or change it.";
// Expected verbatim when a save names an identity whose row no longer exists; the same case sets
// ChangedElsewhere().
constexpr const char* kChangedElsewhere =
    "This event was changed or deleted in another calendar meanwhile, so your change was not stored.\n"
    "The calendar now shows what is stored.";

// Each TEST_P below runs once per engine; writer_, set_, settings_, boxes_, Rows() and
// StoredCount() come from the fixture, and boxes_ records the message boxes the writer shows.
class EventWriterTest : public EngineWriterFixture {};

// A set keeps each stamp once, so a size of 1 proves that all given rows were written under one
// stamp; empty input gives an empty set.
std::set<std::string> StampsOf(const std::vector<StoredRow>& rows) {
  std::set<std::string> stamps;
  for (const StoredRow& row : rows) stamps.insert(row.stamp);
  return stamps;
}

// Four one-time saves on 9 January, one per time form: the writer stores a twelve-hour and a
// four-digit form, " all day" becoming "----" and "0000", and 9:05 pm becoming "2105".
TEST_P(EventWriterTest, OneTimeEventIsStoredWithItsTimeForms) {
  struct Case {
    std::string time, usaTime, euroTime;
  };
  const Case cases[] = {
      {" all day", "----", "0000"},
      {"12:30 am", "12:30 am", "0030"},
      {"12:30 pm", "12:30 pm", "1230"},
      {"9:05 pm", "9:05 pm", "2105"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // The subject starts with blanks and a tab and ends with two spaces; the expected subject
    // shows that only the leading blanks are dropped.
    EventFields event = NewEvent(" \t Lunch at " + c.time + "  ");
    event.time = c.time;
    event.text = "notes";
    ASSERT_TRUE(writer_->SaveEvent(event));
    const std::vector<StoredRow> rows = Rows();
    ASSERT_FALSE(rows.empty());
    // The case just saved is expected as the last of Rows(), after the rows of the earlier cases.
    const StoredRow& row = rows.back();
    EXPECT_EQ(row.date, "2003-01-09");
    EXPECT_EQ(row.subject, "Lunch at " + c.time + "  ");
    EXPECT_EQ(row.usaTime, c.usaTime);
    EXPECT_EQ(row.euroTime, c.euroTime);
    EXPECT_EQ(row.occurrence, "none");
    // A one-time event's single row has find 1; in a series only the first date does.
    EXPECT_EQ(row.find, 1);
    EXPECT_EQ(row.text, "notes");
    EXPECT_EQ(row.categories, "other");
    EXPECT_EQ(row.reminder, 0);
    // Only the stamp's length is checked, since its value changes from save to save.
    EXPECT_EQ(row.stamp.size(), 26u);
  }
  // No save replaced another, since each identity was empty, and no box was shown.
  EXPECT_EQ(StoredCount(), 4);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_P(EventWriterTest, ChangedOneTimeEventIsReplacedUnderANewStamp) {
  const std::string identity = Save(NewEvent("Dentist"));
  const std::string oldStamp = Rows().at(0).stamp;

  EventFields changed = NewEvent("Dentist, bring the card");
  changed.identity = identity;
  changed.time = "10:30 am";
  // holidaysFile is set only here, to show that the replacement row takes it from the saved
  // fields.
  changed.holidaysFile = "kept";
  ASSERT_TRUE(writer_->SaveEvent(changed));

  const std::vector<StoredRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].subject, "Dentist, bring the card");
  EXPECT_EQ(rows[0].usaTime, "10:30 am");
  EXPECT_EQ(rows[0].holidaysFile, "kept");
  // The row is written anew rather than updated in place, so the stamp changes while the count
  // stays 1.
  EXPECT_NE(rows[0].stamp, oldStamp);
  EXPECT_EQ(StoredCount(), 1);
}

TEST_P(EventWriterTest, RuleOfSevenDatesWritesSevenRowsUnderOneStamp) {
  EventFields event = NewEvent("Course");
  event.rule = kSevenDays;
  event.text = "room 4";
  // "Other" is saved before the series so that its row comes first in Rows() and the erase below
  // can drop it.
  Save(NewEvent("Other"));
  ASSERT_TRUE(writer_->SaveEvent(event));

  std::vector<StoredRow> rows = Rows();
  ASSERT_EQ(rows.size(), 8u);
  rows.erase(rows.begin());  // "Other", stamped first
  EXPECT_EQ(StampsOf(rows).size(), 1u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // Row i holds 9 + i January: i = 0 gives 2003-01-09, i = 6 gives 2003-01-15.
    EXPECT_EQ(rows[i].date, platform::text::Format("2003-01-%.2d", static_cast<int>(9 + i)));
    EXPECT_EQ(rows[i].occurrence, kSevenDays);
    // Only the first date carries find 1 and the event's text; the other six rows have find 0 and
    // empty text.
    EXPECT_EQ(rows[i].find, i == 0 ? 1 : 0);
    EXPECT_EQ(rows[i].text, i == 0 ? "room 4" : "");
  }
  EXPECT_EQ(StoredCount(), 8);
}

TEST_P(EventWriterTest, EditingAnyOccurrenceReplacesTheWholeSeries) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::string oldStamp = Rows().at(0).stamp;

  EventFields edited = NewEvent("Course");
  edited.day = 12;
  // The identity names one occurrence, 12 January, yet the save replaces all seven dates.
  edited.identity = IdentityOf(2003, 1, 12, "Course");
  edited.rule = kThreeDays;
  ASSERT_TRUE(writer_->SaveEvent(edited));

  const std::vector<StoredRow> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The seven January rows are gone and only the three February dates of the new rule remain,
  // under a fresh stamp.
  EXPECT_EQ(rows.front().date, "2003-02-01");
  EXPECT_EQ(rows.back().date, "2003-02-03");
  EXPECT_EQ(StampsOf(rows).size(), 1u);
  EXPECT_NE(rows.front().stamp, oldStamp);
  EXPECT_EQ(StoredCount(), 3);
}

TEST_P(EventWriterTest, DeletingASeriesRemovesAllItsRows) {
  Save(NewEvent("Other"));
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  ASSERT_EQ(StoredCount(), 8);

  // Naming one occurrence, 11 January, deletes the whole series: eight rows drop to one.
  EXPECT_TRUE(writer_->DeleteEvent(IdentityOf(2003, 1, 11, "Course")));

  const std::vector<StoredRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].subject, "Other");
  EXPECT_EQ(StoredCount(), 1);
  // The writer leaves the calendar set closed after a deletion.
  EXPECT_FALSE(set_.IsOpen());
}

TEST_P(EventWriterTest, DeletingANewEventTouchesNothing) {
  Save(NewEvent("Other"));
  // An empty identity is an event never stored, so the deletion reports success and leaves the one
  // row alone.
  EXPECT_TRUE(writer_->DeleteEvent(""));
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(StoredCount(), 1);
}

// The set still holds the fields of the last row it was on; an identity
// whose row is gone must not fall back on them. Deleting it again is done
// already; saving it again is refused, since the event was changed or
// deleted elsewhere after it was loaded.
TEST_P(EventWriterTest, IdentityWhoseRowIsGoneRemovesNothingElse) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::string gone = Save(NewEvent("Gone"));
  ASSERT_TRUE(writer_->DeleteEvent(gone));
  // Moves the set onto the series, so its current fields belong to a row other than the deleted
  // one.
  set_.WholeSeries(Rows().at(0).stamp);

  // The row is already gone, so the deletion succeeds without flagging a change elsewhere and
  // removes none of the series' seven rows.
  EXPECT_TRUE(writer_->DeleteEvent(gone));
  EXPECT_FALSE(writer_->ChangedElsewhere());
  EventFields again = NewEvent("Gone again");
  again.identity = gone;
  // Saving under the gone identity is refused, raises the flag and shows the one warning checked
  // below.
  EXPECT_FALSE(writer_->SaveEvent(again));
  EXPECT_TRUE(writer_->ChangedElsewhere());

  EXPECT_EQ(Rows().size(), 7u);
  EXPECT_EQ(StoredCount(), 7);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kChangedElsewhere);
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Warning);
}

TEST_P(EventWriterTest, DuplicateFifthRowRollsBackTheWholeSave) {
  EventFields taken = NewEvent("Course");
  taken.day = 13;
  // "Course" on 13 January exists before the series and takes that date, time and subject.
  Save(taken);
  EventFields series = NewEvent("Course");
  series.rule = kThreeDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::vector<StoredRow> before = Rows();
  const int countBefore = StoredCount();

  EventFields edited = series;
  edited.identity = IdentityOf(2003, 2, 2, "Course");
  edited.rule = kSevenDays;  // its fifth date is 13 January
  // Whatever the replacement removed or wrote before reaching the fifth date must come back, so
  // Rows() equals before.
  EXPECT_FALSE(writer_->SaveEvent(edited));

  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), countBefore);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kDuplicateWarning);
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Warning);
  EXPECT_FALSE(set_.IsOpen());
}

// A stored rule that yields no date (damaged, say, in a foreign backup
// file) must not cost the event its rows.
TEST_P(EventWriterTest, RuleWithoutDatesKeepsTheOldRows) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::vector<StoredRow> before = Rows();

  EventFields edited = series;
  edited.identity = IdentityOf(2003, 1, 10, "Course");
  // A rule the writer cannot expand into any date; the save is refused with a warning and the
  // seven rows stay.
  edited.rule = "001,X,###,01092003,01152003";
  EXPECT_FALSE(writer_->SaveEvent(edited));

  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), 7);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Warning);
}

// A stored rule is held to the recurrence dialog's limit: an edited event
// whose rule yields more than 1000 dates keeps its old rows.
struct RuleLimitCase {
  const char* name;
  const char* rule;
  std::size_t dates;  // rows written; 0 when refused
};

// Lets gtest print a case by its name alone.
void PrintTo(const RuleLimitCase& rule, std::ostream* os) { *os << rule.name; }

// Its parameter is a RuleLimitCase, not an engine, so each case runs once on WriterFixture rather
// than once per engine.
class RuleLimitTest : public WriterFixture, public ::testing::WithParamInterface<RuleLimitCase> {};

TEST_P(RuleLimitTest, RuleOverTheLimitKeepsTheOldRows) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::vector<StoredRow> before = Rows();

  EventFields edited = series;
  edited.identity = IdentityOf(2003, 1, 10, "Course");
  edited.rule = GetParam().rule;
  const bool saved = writer_->SaveEvent(edited);

  // dates 0 marks a rule the writer must refuse; any other value is the exact number of rows it
  // must write.
  if (GetParam().dates == 0) {
    EXPECT_FALSE(saved);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(StoredCount(), 7);
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text,
              "Event recurs more than 1000 times. Maximum recurrence value is 1000.\nPlease decrease recurrence range.");
    EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Warning);
  } else {
    EXPECT_TRUE(saved);
    EXPECT_EQ(Rows().size(), GetParam().dates);
    EXPECT_EQ(StoredCount(), static_cast<int>(GetParam().dates));
    EXPECT_TRUE(boxes_.Calls().empty());
  }
}

// The first rule ends on the last of 1000 daily dates, the second one day later with 1001, the
// third far beyond; each test is named by its case's name.
INSTANTIATE_TEST_SUITE_P(Rules, RuleLimitTest,
                         ::testing::Values(RuleLimitCase{"ThousandDates", "001,D,###,01012003,09262005", 1000},
                                           RuleLimitCase{"ThousandAndOneDates", "001,D,###,01012003,09272005", 0},
                                           RuleLimitCase{"DailyFromYear100To9999", "001,D,###,01010100,12319999", 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Any other failure of the driver is shown as it stands; the rows written
// before it, and the rows deleted, come back.
TEST_P(EventWriterTest, OtherDatabaseErrorsRollBackAndAreShown) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::vector<StoredRow> before = Rows();
  // Both refusals hit rows the two calls must touch: 2 February is in the new three-date rule and
  // 14 January in the stored series, so the save and the deletion each fail inside their
  // transaction.
  RefuseChanges(engine_, "Fails", "BEFORE INSERT", "Appointment", "NEW.Day = 2");
  RefuseChanges(engine_, "FailsToo", "BEFORE DELETE", "Appointment", "OLD.Day = 14");

  EventFields edited = series;
  edited.identity = IdentityOf(2003, 1, 9, "Course");
  edited.rule = kThreeDays;
  EXPECT_FALSE(writer_->SaveEvent(edited));
  EXPECT_FALSE(writer_->DeleteEvent(edited.identity));

  // Whatever each call changed before its failure is rolled back, so the seven series rows are as
  // before.
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), 7);
  ASSERT_EQ(boxes_.Calls().size(), 2u);
  for (const auto& call : boxes_.Calls()) {
    // Driver failures are shown with the prefix "SQL error: " followed by text that includes the
    // fixture's kRefusedText.
    EXPECT_EQ(call.text.rfind("SQL error: ", 0), 0u) << call.text;
    EXPECT_NE(call.text.find(kRefusedText), std::string::npos) << call.text;
    // Error icon, unlike the Warning of the checks the writer makes itself.
    EXPECT_EQ(call.icon, Icon::Error);
  }
}

// The count is written in the rows' transaction: a count that cannot be
// written takes the rows back with it.
TEST_P(EventWriterTest, CountThatCannotBeWrittenRollsBackTheSave) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  const std::vector<StoredRow> before = Rows();
  // From here every update of the Format row, which holds the stored count, fails.
  RefuseChanges(engine_, "CountFails", "BEFORE UPDATE", "Format");

  // A new one-time event and a deletion of the series both fail once the count cannot be written.
  EXPECT_FALSE(writer_->SaveEvent(NewEvent("Dentist")));
  EXPECT_FALSE(writer_->DeleteEvent(IdentityOf(2003, 1, 12, "Course")));

  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), 7);
  // The settings set's copy stays at 7, so it is not advanced ahead of a failed commit.
  EXPECT_EQ(settings_.m_EventCount, 7);
  ASSERT_EQ(boxes_.Calls().size(), 2u);
  for (const auto& call : boxes_.Calls()) {
    EXPECT_EQ(call.text.rfind("SQL error: ", 0), 0u) << call.text;
    EXPECT_EQ(call.icon, Icon::Error);
  }
}

// The settings set's copy follows every committed change, so that the
// count it hands to an export is the stored one.
TEST_P(EventWriterTest, SettingsCopyFollowsTheStoredCount) {
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  EventFields edited = series;
  edited.identity = IdentityOf(2003, 1, 10, "Course");
  edited.rule = kThreeDays;
  // Replacing the seven dates with three leaves the copy at 3; deleting the three-date series
  // takes it to 0.
  ASSERT_TRUE(writer_->SaveEvent(edited));
  EXPECT_EQ(settings_.m_EventCount, 3);
  ASSERT_TRUE(writer_->DeleteEvent(IdentityOf(2003, 2, 2, "Course")));
  EXPECT_EQ(settings_.m_EventCount, 0);
  EXPECT_EQ(StoredCount(), 0);
}

// The start-up lets a calendar without a settings row run; its saves go
// on without a count.
TEST_P(EventWriterTest, CalendarWithoutSettingsRowSavesWithoutACount) {
  // Removes the settings row, so there is no count to write.
  Execute("DELETE FROM Format");
  const std::string identity = Save(NewEvent("Dentist"));
  EXPECT_TRUE(writer_->DeleteEvent(identity));
  EXPECT_TRUE(Rows().empty());
  // Save and deletion both go through without any message box.
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A password or backup file set by another program after the settings set
// read its row survives the saves and the settings set's own next write.
TEST_P(EventWriterTest, SettingsChangedElsewhereSurviveSavesAndTheSetsOwnWrite) {
  // Written behind the settings set's back, after it read its row.
  Execute("UPDATE Format SET Password = 'verifier', \"Appointments FileName\" = '/home/u/other.bak'");
  const std::string identity = Save(NewEvent("Dentist"));
  EventFields series = NewEvent("Course");
  series.rule = kSevenDays;
  ASSERT_TRUE(writer_->SaveEvent(series));
  ASSERT_TRUE(writer_->DeleteEvent(identity));
  // The settings set's own write changes only the export flags; the fresh set must still read the
  // password and backup file set above.
  settings_.Edit();
  settings_.m_Export_Data_Flags = "0";
  settings_.Update();

  CLogonSet fresh;
  fresh.Open();
  EXPECT_EQ(fresh.m_Password, "verifier");
  EXPECT_EQ(fresh.m_Appointments_FileName, "/home/u/other.bak");
  EXPECT_EQ(fresh.m_Export_Data_Flags, "0");
  EXPECT_EQ(fresh.m_EventCount, 7);
}

// Another program holds the calendar locked (an SQLite write transaction,
// LOCK TABLE on the server): a save and a deletion wait only a few seconds,
// then say so and change nothing.
TEST_P(EventWriterTest, ChangesOnALockedCalendarEndSoonNamingTheLock) {
  const std::string identity = Save(NewEvent("Other"));
  {
    // Holds the engine's lock for this block only; both calls below run while it is held.
    CalendarLock lock(GetParam());
    EXPECT_FALSE(writer_->SaveEvent(NewEvent("Dentist")));
    EXPECT_FALSE(writer_->DeleteEvent(identity));
    // The lock is still held after both calls, so they ended without it being released.
    EXPECT_TRUE(lock.Held());
  }

  ASSERT_EQ(boxes_.Calls().size(), 2u);
  for (const auto& box : boxes_.Calls()) {
    EXPECT_EQ(box.text, "TavloCalendar database is locked by another program.\n"
                        "Solution: close that program, then try again.");
    EXPECT_EQ(box.icon, Icon::Error);
  }
  // A locked calendar is not taken for a change elsewhere, and the one stored row and its count
  // are unchanged.
  EXPECT_FALSE(writer_->ChangedElsewhere());
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(StoredCount(), 1);
}

TEST_P(EventWriterTest, ReminderListIsStoredPerDateFromTheLocalClock) {
  // Now is 10:00 am local time on 8 January 2003.
  struct Case {
    std::string rule;
    int day;
    std::string time;
    std::vector<std::string> stored;  // per row, in date order
  };
  // The list "01d01h" keeps a code only while its lead time is still ahead: 30 hours ahead keeps
  // both, 2 hours drops the day code, 30 minutes drops both.
  const Case cases[] = {
      {"none", 9, "4:00 pm", {"01d01h"}},    // 30 hours ahead
      {"none", 8, "12:00 pm", {"01h"}},      // 2 hours
      {"none", 8, "10:30 am", {""}},         // 30 minutes
      {"none", 8, "9:00 am", {""}},          // begun an hour ago
      {"none", 8, " all day", {""}},         // began at midnight
      {"002,R,0107200301102003", 7, "4:00 pm", {"", "01d01h"}},  // 7 January is past
  };
  int saved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Each case gets its own subject so that the writer's duplicate check on date, time and
    // subject never refuses a later case.
    EventFields event = NewEvent("Reminded " + std::to_string(saved++));
    event.day = c.day;
    event.time = c.time;
    event.rule = c.rule;
    event.reminderList = "01d01h";
    ASSERT_TRUE(writer_->SaveEvent(event));
    std::vector<StoredRow> rows = Rows();
    ASSERT_GE(rows.size(), c.stored.size());
    // Keeps only the rows this case added, which are expected last in Rows().
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(c.stored.size()));
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      EXPECT_EQ(rows[i].reminderString, c.stored[i]);
      // The reminder flag stays 1 even when every code has passed and the stored list is empty.
      EXPECT_EQ(rows[i].reminder, 1);
    }
  }
}

TEST_P(EventWriterTest, ValidationAsksAboutATimeAnotherEventUses) {
  // "Standup" takes the default time of NewEvent, the 9:00 am the cases below use; "Holiday" is
  // all day.
  const std::string own = Save(NewEvent("Standup"));
  EventFields allDay = NewEvent("Holiday");
  allDay.time = " all day";
  Save(allDay);

  struct Case {
    const char* name;
    std::string subject, time, identity;
    int answer;
    EventCheck expected;
    std::size_t questions;
  };
  // A new event at a taken time asks once and the answer decides; its own identity, an all-day
  // time or a free time is accepted without asking.
  const Case cases[] = {
      {"new event, answered No", "Review", "9:00 am", "", platform::ui::IDNO, EventCheck::TimeRefused, 1},
      {"new event, answered Yes", "Review", "9:00 am", "", platform::ui::IDYES, EventCheck::Accepted, 1},
      {"its own time", "Standup", "9:00 am", own, platform::ui::IDNO, EventCheck::Accepted, 0},
      {"all day", "Party", " all day", "", platform::ui::IDNO, EventCheck::Accepted, 0},
      {"free time", "Review", "9:30 am", "", platform::ui::IDNO, EventCheck::Accepted, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scripted box set per case, so the queued answer and the recorded calls belong to
    // this case alone.
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes scoped(boxes);
    boxes.QueueAnswer(c.answer);
    EventFields event = NewEvent(c.subject);
    event.time = c.time;
    event.identity = c.identity;
    EXPECT_EQ(writer_->ValidateEvent(event), c.expected);
    ASSERT_EQ(boxes.Calls().size(), c.questions);
    if (c.questions > 0) {
      EXPECT_EQ(boxes.Calls()[0].text, "Specified time used by a different event.\nDo you want to keep it?");
      EXPECT_EQ(boxes.Calls()[0].icon, Icon::Question);
      EXPECT_EQ(boxes.Calls()[0].buttons, Buttons::YesNo);
    }
  }
}

TEST_P(EventWriterTest, ValidationRefusesASubjectOfBlanks) {
  // A subject of blanks and a tab counts as missing; the box is a plain OK message without an
  // icon.
  EventFields event = NewEvent(" \t  ");
  event.time = " all day";
  EXPECT_EQ(writer_->ValidateEvent(event), EventCheck::SubjectMissing);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Subject must be entered.");
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::None);
  EXPECT_EQ(boxes_.Calls()[0].buttons, Buttons::Ok);
}

// Runs every EventWriterTest once per engine, named by EngineTestName.
INSTANTIATE_TEST_SUITE_P(Engines, EventWriterTest, Engines(), EngineTestName);

}  // namespace
