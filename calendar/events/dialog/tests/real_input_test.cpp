// The event dialog run modally, as the day menu and the find list run it,
// and driven only by clicks and keys through the window system: what a
// user does reaches the dialog past its modality, focus and completion.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/events/dialog/tests/dialog_fixture.h"
#include "controls/pelmora/tests/list_probe.h"
#include "platform/registry/registry.h"
#include "platform/shell/help_viewer.h"
#include "platform/ui/tests/user_input.h"

namespace {

using namespace event_ids;
namespace input = platform::ui::testing;
using pelmora::testing::OpenDropList;
using pelmora::testing::RowCentre;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;

QWidget* Field(CEventDialog& dialog, int id) {
  QWidget* widget = dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

QLineEdit* TimeEdit(CEventDialog& dialog) { return qobject_cast<QComboBox*>(Field(dialog, kTime))->lineEdit(); }

// Replaces the time box's text by typing, as a user selects it all and types.
void TypeTimeInto(CEventDialog& dialog, const QString& text) {
  input::MouseClick(TimeEdit(dialog));
  input::KeyClick(Qt::Key_A, Qt::ControlModifier);
  input::KeyClicks(text);
}

constexpr int kOneDay = 5;
constexpr int kFifteenMinutes = 10;

// The event lies far enough ahead that no chosen lead time has passed.
constexpr int kLaterDay = 20;

TEST_F(EventDialogTest, ReminderListTakesClicksAndHoverAndItsChoiceIsSaved) {
  QImage hovered;
  QImage ticked;
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    input::MouseClick(Field(dialog, kReminder));
    QWidget* list = OpenDropList();
    ASSERT_NE(list, nullptr);
    const int fontSize = pelmora::testing::ThemedFontSize(*list);
    input::MouseMove(list, RowCentre(*list, 2));
    hovered = list->grab().toImage();
    input::MouseClick(list, RowCentre(*list, kOneDay));
    input::MouseClick(list, RowCentre(*list, kFifteenMinutes));
    ticked = list->grab().toImage();
    EXPECT_TRUE(pelmora::testing::ShowsHot(hovered, 2, fontSize, true));
    EXPECT_FALSE(pelmora::testing::ShowsHot(hovered, kOneDay, fontSize, true));
    EXPECT_TRUE(pelmora::testing::ShowsTick(ticked, kOneDay, fontSize, true));
    EXPECT_TRUE(pelmora::testing::ShowsTick(ticked, kFifteenMinutes, fontSize, true));
    // Closing the list hands the focus to the subject.
    input::KeyClick(Qt::Key_Return);
    EXPECT_EQ(OpenDropList(), nullptr);
    EXPECT_TRUE(Field(dialog, kSubject)->hasFocus());
    input::KeyClicks("Flu shot");
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
  }, 2003, 1, kLaterDay);
  EXPECT_EQ(result, IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].subject, "Flu shot");
  EXPECT_EQ(rows[0].reminders, "01d15m");
}

TEST_F(EventDialogTest, ReminderListOfALoadedEventShowsItsTicksAndUntickingClearsThem) {
  CEventWriter writer(*set_, *count_);
  EventFields event;
  event.year = 2003;
  event.month = 1;
  event.day = kLaterDay;
  event.subject = "Flu shot";
  event.time = "----";
  event.rule = "none";
  event.reminderList = "01d15m";
  ASSERT_TRUE(writer.SaveEvent(event));
  ASSERT_EQ(Rows().size(), 1u);
  ASSERT_EQ(Rows()[0].reminders, "01d15m");
  const std::string identity = CCalendarSet::OneOccurrenceFilter(2003, 1, kLaterDay, Rows()[0].stamp);
  clock_.AdvanceMilliseconds(1000);

  const int result = Run(identity, [&](CEventDialog& dialog) {
    input::MouseClick(Field(dialog, kReminder));
    QWidget* list = OpenDropList();
    ASSERT_NE(list, nullptr);
    const int fontSize = pelmora::testing::ThemedFontSize(*list);
    const QImage shown = list->grab().toImage();
    EXPECT_TRUE(pelmora::testing::ShowsTick(shown, kOneDay, fontSize, true));
    EXPECT_TRUE(pelmora::testing::ShowsTick(shown, kFifteenMinutes, fontSize, true));
    input::MouseClick(list, RowCentre(*list, kOneDay));
    input::MouseClick(list, RowCentre(*list, kFifteenMinutes));
    input::KeyClick(Qt::Key_Escape);
    input::KeyClick(Qt::Key_S, Qt::AltModifier);
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].reminders, "");
}

struct TypedRow {
  const char* name;
  const char* typed;
  int clockHour;
  const char* usaTime;
  const char* euroTime;
};

void PrintTo(const TypedRow& c, std::ostream* out) { *out << '"' << c.typed << "\" at " << c.clockHour << ":00 -> " << c.usaTime << " / " << c.euroTime; }

class TypedTimeSaved : public EventDialogTest, public ::testing::WithParamInterface<TypedRow> {};

// The time box keeps what was typed until the dialog reads it; nothing is
// completed from the list on the way.
TEST_P(TypedTimeSaved, IsReadWhenTheBoxIsLeftAndStored) {
  const TypedRow& row = GetParam();
  clock_.Set(At(row.clockHour));
  QString whileTyping;
  QString afterLeaving;
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    TypeTimeInto(dialog, row.typed);
    whileTyping = TimeEdit(dialog)->text();
    input::ClickAndType(Field(dialog, kSubject), "Call");
    afterLeaving = TimeEdit(dialog)->text();
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
  });
  EXPECT_EQ(whileTyping.toStdString(), row.typed);
  EXPECT_EQ(afterLeaving.toStdString(), std::string(row.usaTime) == "----" ? " all day" : row.usaTime);
  EXPECT_EQ(result, IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].usaTime, row.usaTime);
  EXPECT_EQ(rows[0].euroTime, row.euroTime);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TypedTimeSaved,
    ::testing::Values(TypedRow{"NinePmShort", "930p", 10, "9:30 pm", "2130"},
                      TypedRow{"QuarterToOneAm", "1245am", 15, "12:45 am", "0045"},
                      TypedRow{"TwoDigitsAsHourAndTens", "45", 10, "4:50 am", "0450"},
                      TypedRow{"SevenAtThreePm", "7", 15, "7:00 pm", "1900"},
                      TypedRow{"SevenAtTenAm", "7", 10, "7:00 am", "0700"},
                      TypedRow{"OneAtThreePm", "1", 15, "1:00 pm", "1300"},
                      TypedRow{"TwelveAtThreePm", "12", 15, "12:00 pm", "1200"},
                      TypedRow{"HourThirteen", "1330", 10, "1:30 pm", "1330"},
                      TypedRow{"TwentyFourHourWithColon", "14:00", 10, "2:00 pm", "1400"},
                      TypedRow{"TwentyFourHourWithoutColon", "1400", 10, "2:00 pm", "1400"},
                      TypedRow{"HalfPastMidnight", "0:30", 15, "12:30 am", "0030"},
                      TypedRow{"Noon", "noon", 10, "12:00 pm", "1200"},
                      TypedRow{"Midnight", "midnight", 15, "12:00 am", "0000"}),
    [](const ::testing::TestParamInfo<TypedRow>& row) { return std::string(row.param.name); });

struct UnreadRow {
  const char* name;
  const char* typed;
  int answer;
};

void PrintTo(const UnreadRow& c, std::ostream* out) { *out << '"' << c.typed << "\" answered " << c.answer; }

class UnreadTime : public EventDialogTest, public ::testing::WithParamInterface<UnreadRow> {};

// A text that is not a time shows the all-day entry beside what was typed;
// Save asks once. Yes saves all day; No leaves the text to be typed again.
TEST_P(UnreadTime, SaveAsksWhetherToSaveAllDay) {
  const UnreadRow& row = GetParam();
  boxes_.QueueAnswer(row.answer);
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    TypeTimeInto(dialog, row.typed);
    input::ClickAndType(Field(dialog, kSubject), "Call");
    EXPECT_EQ(TimeEdit(dialog)->text().toStdString(), " all day");
    auto* unread = dialog.findChild<QLabel*>("UnreadTime");
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->isVisible());
    EXPECT_TRUE(unread->text().contains(row.typed)) << unread->text().toStdString();
    input::MouseClick(Field(dialog, kSave));
    if (row.answer == IDYES) return;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TimeEdit(dialog)->text().toStdString(), row.typed);
    EXPECT_TRUE(TimeEdit(dialog)->hasFocus());
    input::KeyClicks("14:00");
    input::MouseClick(Field(dialog, kSave));
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], std::string("The time \"") + row.typed +
                               "\" could not be read.\nDo you want to save the event as an all-day event?");
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].usaTime, row.answer == IDYES ? "----" : "2:00 pm");
}

INSTANTIATE_TEST_SUITE_P(Answers, UnreadTime,
                         ::testing::Values(UnreadRow{"MinutesSixtySavedAllDay", "96", IDYES},
                                           UnreadRow{"ZeroSavedAllDay", "0", IDYES},
                                           UnreadRow{"HourTwentyFiveTypedAgain", "25:00", IDNO}),
                         [](const ::testing::TestParamInfo<UnreadRow>& row) { return std::string(row.param.name); });

// F1 and Ctrl+H show the events page, and in the recurrence dialog opened
// from here the recurrence page; the dialog stays open.
TEST_F(EventDialogTest, HelpKeysOpenTheEventsPageAndTheRecurrencePage) {
  constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";
  platform::registry::SetString(platform::registry::Root::LocalMachine, kAppPathsKey, "Path",
                                "/opt/tavlo/TavloCalendar.exe");
  platform::shell::ScriptedHelpViewer viewer;
  platform::shell::ScopedHelpViewer scope(viewer);
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    input::KeyClick(Qt::Key_F1);
    input::KeyClick(Qt::Key_H, Qt::ControlModifier);
    input::WhileModal(
        [] {
          input::KeyClick(Qt::Key_R, Qt::AltModifier);
          return 0;
        },
        [](QWidget& recurrence) {
          // Keys go where the focus is; the dialog takes it a moment after it shows.
          EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == recurrence.windowHandle(); }));
          input::KeyClick(Qt::Key_F1);
          input::KeyClick(Qt::Key_H, Qt::ControlModifier);
          input::KeyClick(Qt::Key_Escape);
        });
    EXPECT_TRUE(dialog.isVisible());
    input::MouseClick(Field(dialog, kCancel));
  });
  platform::registry::DeleteKey(platform::registry::Root::LocalMachine, kAppPathsKey);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(viewer.Pages(),
            (std::vector<std::string>{"events.html", "events.html", "recurrence.html", "recurrence.html"}));
  EXPECT_EQ(viewer.Shown(), std::vector<std::filesystem::path>(4, "/opt/tavlo/TavloCalendarHelp.chm"));
  EXPECT_TRUE(Messages().empty());
}

// Enter reads the typed time in place; the dialog stays open.
TEST_F(EventDialogTest, EnterReadsTheTypedTimeAndKeepsTheDialogOpen) {
  clock_.Set(At(15));
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    TypeTimeInto(dialog, "7");
    input::KeyClick(Qt::Key_Return);
    EXPECT_EQ(TimeEdit(dialog)->text().toStdString(), "7:00 pm");
    EXPECT_TRUE(dialog.isVisible());
    input::MouseClick(Field(dialog, kCancel));
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Rows().empty());
}

// Choosing from the drop-down list with the mouse counts as a picked time.
TEST_F(EventDialogTest, ATimePickedFromTheOpenListIsSaved) {
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    auto* box = qobject_cast<QComboBox*>(Field(dialog, kTime));
    // The arrow at the right end opens the list.
    input::MouseClick(box, QPoint(box->width() - 6, box->height() / 2));
    ASSERT_TRUE(box->view()->isVisible());
    const QModelIndex entry = box->model()->index(box->findText("12:30 pm"), 0);
    box->view()->scrollTo(entry);
    input::MouseClick(box->view()->viewport(), box->view()->visualRect(entry).center());
    EXPECT_EQ(box->currentText().toStdString(), "12:30 pm");
    input::ClickAndType(Field(dialog, kSubject), "Lunch");
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].usaTime, "12:30 pm");
  EXPECT_EQ(Rows()[0].euroTime, "1230");
}

// The buttons answer clicks while the dialog runs modally.
TEST_F(EventDialogTest, SaveAndCloseButtonSavesAndCancelButtonDiscards) {
  EXPECT_EQ(Run(CEventDialog::kNewEvent,
                [&](CEventDialog& dialog) {
                  input::ClickAndType(Field(dialog, kSubject), "Kept");
                  input::MouseClick(Field(dialog, kSave));
                }),
            IDOK);
  EXPECT_EQ(Run(CEventDialog::kNewEvent,
                [&](CEventDialog& dialog) {
                  input::ClickAndType(Field(dialog, kSubject), "Dropped");
                  input::MouseClick(Field(dialog, kCancel));
                }),
            IDCANCEL);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].subject, "Kept");
}

// Escape on a changed event asks; the answer No closes without saving.
TEST_F(EventDialogTest, EscapeOnAChangedEventAnsweredNoDiscards) {
  boxes_.QueueAnswer(platform::ui::IDNO);
  EXPECT_EQ(Run(CEventDialog::kNewEvent,
                [&](CEventDialog& dialog) {
                  input::ClickAndType(Field(dialog, kText), "Notes");
                  input::KeyClick(Qt::Key_Escape);
                }),
            IDCANCEL);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Do you want to save changes ?"});
  EXPECT_TRUE(Rows().empty());
}

// Enter in the text field starts a new line and never closes the dialog.
TEST_F(EventDialogTest, EnterInTheTextStartsALine) {
  EXPECT_EQ(Run(CEventDialog::kNewEvent,
                [&](CEventDialog& dialog) {
                  input::ClickAndType(Field(dialog, kSubject), "Shopping");
                  input::ClickAndType(Field(dialog, kText), "milk");
                  input::KeyClick(Qt::Key_Return);
                  input::KeyClicks("bread");
                  EXPECT_TRUE(dialog.isVisible());
                  input::KeyClick(Qt::Key_S, Qt::ControlModifier);
                }),
            IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].text, "milk\nbread");
}

// A click on the day of the date picker's field and the Up key move the
// date a day on, as a user steps it.
void StepDayUp(QWidget* picker) {
  QLineEdit* field = picker->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  const QFontMetrics metrics(field->font());
  // The field shows MM/dd/yyyy; the day's second digit sits after "01/0".
  input::MouseClick(field, QPoint(2 + metrics.horizontalAdvance("01/0"), field->height() / 2));
  input::KeyClick(Qt::Key_Up);
}

TEST_F(EventDialogTest, SteppingTheDatePickerMovesTheEventAndRefillsTheList) {
  Seed("Busy", "10:00 am", 10);
  std::vector<std::string> listAfter;
  QString header;
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    StepDayUp(Field(dialog, kDate));
    header = Field(dialog, kHeader)->property("text").toString();
    auto* box = qobject_cast<QComboBox*>(Field(dialog, kTime));
    for (int i = 0; i < box->count(); ++i) listAfter.push_back(box->itemText(i).toStdString());
    input::ClickAndType(Field(dialog, kSubject), "Moved");
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
  });
  EXPECT_EQ(header.toStdString(), "Friday  January 10");
  EXPECT_EQ(std::count(listAfter.begin(), listAfter.end(), "10:00 am"), 0);
  EXPECT_EQ(std::count(listAfter.begin(), listAfter.end(), "9:30 am"), 1);
  EXPECT_EQ(result, IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].date, "2003-01-10");
  EXPECT_EQ(rows[1].subject, "Moved");
}

// The recurrence button runs the recurrence dialog modally over the event
// dialog; both take clicks and keys, and the rule comes back and is saved.
TEST_F(EventDialogTest, RecurrenceButtonRunsTheRecurrenceDialogAndTheRuleIsSaved) {
  QString toolTip;
  bool pickerEnabled = true;
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    input::WhileModal(
        [&] {
          input::MouseClick(Field(dialog, kRecurrence));
          return 0;
        },
        [](QWidget& recurrence) {
          const auto control = [&recurrence](int id) {
            return recurrence.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
          };
          input::MouseClick(control(1044), QPoint(6, control(1044)->height() / 2));  // "Set recurrence"
          input::MouseClick(control(1059));                                          // to year
          input::KeyClick(Qt::Key_A, Qt::ControlModifier);
          input::KeyClicks("2005");
          input::MouseClick(control(platform::ui::IDOK));
        });
    toolTip = Field(dialog, kRecurrence)->toolTip();
    pickerEnabled = Field(dialog, kDate)->isEnabled();
    input::ClickAndType(Field(dialog, kSubject), "Birthday");
    input::MouseClick(Field(dialog, kSave));
  });
  EXPECT_EQ(toolTip.toStdString(), "Event recurs 3 times");
  EXPECT_FALSE(pickerEnabled);
  EXPECT_EQ(result, IDOK);
  const std::vector<StoredEvent> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (const StoredEvent& row : rows) EXPECT_EQ(row.occurrence, "001,Y,###,01,09,2003,2005");
  EXPECT_EQ(rows[2].date, "2005-01-09");
  EXPECT_EQ(StoredCount(), 3);
}

// The picker's month calendar takes the input while it is open; the
// dialog's shortcuts wait until it has closed.
TEST_F(EventDialogTest, TheDatePickersCalendarTakesTheInputWhileOpen) {
  bool openAfterCtrlS = false;
  bool subjectFocused = false;
  const int result = Run(CEventDialog::kNewEvent, [&](CEventDialog& dialog) {
    QWidget* picker = Field(dialog, kDate);
    input::MouseClick(picker, QPoint(picker->width() - 6, picker->height() / 2));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    {
#if defined(__SANITIZE_ADDRESS__)
      // Qt's month calendar makes a text navigator for the key that no one
      // frees once the popup closes: a leak of Qt's, not of this dialog.
      const __lsan::ScopedDisabler qtsOwn;
#endif
      input::KeyClick(Qt::Key_S, Qt::ControlModifier);
    }
    openAfterCtrlS = dialog.isVisible() && QApplication::activePopupWidget() == popup;
    // A click on the 10th, the first "10" of the month's grid.
    auto* days = popup->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QModelIndex tenth;
    for (int row = 1; row < days->model()->rowCount() && !tenth.isValid(); ++row) {
      for (int column = 0; column < days->model()->columnCount(); ++column) {
        const QModelIndex cell = days->model()->index(row, column);
        if (cell.data().toString() == "10") {
          tenth = cell;
          break;
        }
      }
    }
    ASSERT_TRUE(tenth.isValid());
    input::MouseClick(days->viewport(), days->visualRect(tenth).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    subjectFocused = Field(dialog, kSubject)->hasFocus();
    input::ClickAndType(Field(dialog, kSubject), "Moved by the calendar");
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
  });
  EXPECT_TRUE(openAfterCtrlS);
  EXPECT_TRUE(subjectFocused);
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].date, "2003-01-10");
}

}  // namespace
