// The print events dialog run modally and driven as a user drives it:
// clicks on its radio buttons and buttons, keys in its date pickers.
#include "calendar/print/dialog/print_events_dialog.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "calendar/print/dialog/tests/print_fixture.h"
#include "platform/ui/message_box.h"

namespace {

using Dialog = CPrintEventsDialog;

// Each control is found by its object name, which is its numeric id. A missing one records a
// failure and returns null.
template <class Widget = QWidget>
Widget* Control(Dialog& dialog, int id) {
  auto* widget = dialog.findChild<Widget*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

QDateEdit* Picker(Dialog& dialog, int id) { return Control<QDateEdit>(dialog, id); }

// The click lands 5 pixels in from the control's top-left corner.
void Click(Dialog& dialog, int id) { QTest::mouseClick(Control(dialog, id), Qt::LeftButton, {}, QPoint(5, 5)); }

// The date is read as MMddyyyy, so 8 January 2003 reads "01082003".
std::string Shown(Dialog& dialog, int id) { return Picker(dialog, id)->date().toString("MMddyyyy").toStdString(); }

// Subjects of the set from its first row.
std::vector<std::string> Subjects(CCalendarSet& set) {
  std::vector<std::string> subjects;
  // An empty set returns nothing without calling MoveFirst.
  if (set.IsEOF()) return subjects;
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) subjects.push_back(set.m_Subject);
  return subjects;
}

class PrintEventsDialogTest : public PrintTest {
 protected:
  // Runs the dialog for the year with the action on it once it shows.
  int Run(int year, std::function<void(Dialog&)> action) {
    // The dialog works on the fixture's set. WhenShown is armed before DoModal, so its timer fires
    // inside the modal loop. The action must close the dialog, or DoModal never returns.
    Dialog dialog(*set_);
    dialog.SetYear(year);
    WhenShown<Dialog> when(std::move(action));
    const int result = dialog.DoModal();
    EXPECT_TRUE(when.Ran());
    return result;
  }
};

struct StartCase {
  const char* name;
  int year;
  const char* oneDay;
  const char* from;
  const char* to;
};

void PrintTo(const StartCase& row, std::ostream* os) { *os << row.name; }

class StartingDates : public PrintEventsDialogTest, public ::testing::WithParamInterface<StartCase> {};

// The fixture clock says 8 January 2003. So for 2003 the one-day picker shows today, and for any
// other year it shows January 1. From and To always span the whole year.
TEST_P(StartingDates, FollowTheYearHandedOver) {
  const StartCase& c = GetParam();
  const int result = Run(c.year, [&c](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Print events");
    EXPECT_EQ(Shown(dialog, Dialog::kDayId), c.oneDay);
    EXPECT_EQ(Shown(dialog, Dialog::kFromId), c.from);
    EXPECT_EQ(Shown(dialog, Dialog::kToId), c.to);
    EXPECT_EQ(Picker(dialog, Dialog::kToId)->minimumDate(), Picker(dialog, Dialog::kFromId)->date());
    EXPECT_EQ(Picker(dialog, Dialog::kToId)->maximumDate(), QDate(9999, 12, 31));
    EXPECT_TRUE(Control<QRadioButton>(dialog, Dialog::kOneDayId)->isChecked());
    EXPECT_TRUE(Picker(dialog, Dialog::kDayId)->isEnabled());
    EXPECT_FALSE(Picker(dialog, Dialog::kFromId)->isEnabled());
    EXPECT_FALSE(Picker(dialog, Dialog::kToId)->isEnabled());
    Click(dialog, platform::ui::IDCANCEL);
  });
  EXPECT_EQ(result, platform::ui::IDCANCEL);
}

// The third argument names each instance after its name field, for example
// StartingDates/FollowTheYearHandedOver/PastYear.
INSTANTIATE_TEST_SUITE_P(
    Years, StartingDates,
    ::testing::Values(StartCase{"CurrentYearShowsToday", 2003, "01082003", "01012003", "12312003"},
                      StartCase{"OtherYearShowsJanuaryFirst", 2005, "01012005", "01012005", "12312005"},
                      StartCase{"PastYear", 1999, "01011999", "01011999", "12311999"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrintEventsDialogTest, RadioButtonsEnableTheirPickers) {
  Run(2003, [](Dialog& dialog) {
    Click(dialog, Dialog::kRangeId);
    EXPECT_FALSE(Picker(dialog, Dialog::kDayId)->isEnabled());
    EXPECT_TRUE(Picker(dialog, Dialog::kFromId)->isEnabled());
    EXPECT_TRUE(Picker(dialog, Dialog::kToId)->isEnabled());
    Click(dialog, Dialog::kOneDayId);
    EXPECT_TRUE(Picker(dialog, Dialog::kDayId)->isEnabled());
    EXPECT_FALSE(Picker(dialog, Dialog::kFromId)->isEnabled());
    Click(dialog, platform::ui::IDCANCEL);
  });
}

// Home puts the cursor in the month section, and three Ups move 2003-01-01 to 2003-04-01. To's
// minimum follows that date, while its own date of December 31 stays because it is still above the
// minimum.
TEST_F(PrintEventsDialogTest, ToPickersRangeFollowsTheFromPicker) {
  Run(2003, [](Dialog& dialog) {
    Click(dialog, Dialog::kRangeId);
    QDateEdit* from = Picker(dialog, Dialog::kFromId);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Home);  // the month section
    for (int i = 0; i < 3; ++i) QTest::keyClick(from, Qt::Key_Up);
    EXPECT_EQ(from->date(), QDate(2003, 4, 1));
    EXPECT_EQ(Picker(dialog, Dialog::kToId)->minimumDate(), QDate(2003, 4, 1));
    EXPECT_EQ(Picker(dialog, Dialog::kToId)->date(), QDate(2003, 12, 31));
    Click(dialog, platform::ui::IDCANCEL);
  });
}

// The rows are added out of order. On the 9th, the untimed row ("----") comes first, then 8:00 am,
// then 9:30 pm. The 7th falls outside both selections.
TEST_F(PrintEventsDialogTest, OkSelectsTheRangeInDateAndTimeOrder) {
  AddRows({{2003, 1, 9, "Late", "9:30 pm"},
           {2003, 1, 9, "All day"},
           {2003, 1, 8, "Today early", "7:00 am"},
           {2003, 1, 7, "Before"},
           {2003, 1, 10, "After"},
           {2003, 1, 9, "Breakfast", "8:00 am"}});
  struct Case {
    const char* name;
    bool range;
    int fromUps;  // days added to the from date with the keyboard
    std::vector<std::string> subjects;
  };
  // The first case keeps the default day, today (8 January 2003). The second moves From from
  // January 1 to January 8 with seven Ups on the day section.
  const std::vector<Case> cases = {
      {"today only", false, 0, {"Today early"}},
      {"from the 8th to the year's end", true, 7, {"Today early", "All day", "Breakfast", "Late", "After"}},
  };
  // The same fixture set is filtered again by each run, and Subjects rewinds it to the first row
  // each time.
  for (const Case& c : cases) {
    const int result = Run(2003, [&c](Dialog& dialog) {
      if (c.range) {
        Click(dialog, Dialog::kRangeId);
        QDateEdit* from = Picker(dialog, Dialog::kFromId);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Home);
        for (int i = 0; i < 3; ++i) QTest::keyClick(from, Qt::Key_Right);  // past "01/", to the day
        for (int i = 0; i < c.fromUps; ++i) QTest::keyClick(from, Qt::Key_Up);
      }
      Click(dialog, platform::ui::IDOK);
    });
    EXPECT_EQ(result, platform::ui::IDOK) << c.name;
    EXPECT_EQ(Subjects(*set_), c.subjects) << c.name;
  }
  // A selection that finds rows shows no message box.
  EXPECT_TRUE(boxes_.Calls().empty());
}

// 2005 has no rows, so OK on the default selection finds nothing and asks the question. Yes keeps
// the dialog open and the action cancels it. No closes it as cancelled. Both runs therefore return
// IDCANCEL.
TEST_F(PrintEventsDialogTest, AnEmptyRangeAsksWhetherToChooseAgain) {
  struct Case {
    const char* name;
    int answer;
    bool staysOpen;
  };
  for (const Case& c : {Case{"Yes keeps the dialog", platform::ui::IDYES, true},
                        Case{"No cancels", platform::ui::IDNO, false}}) {
    // The answer is queued before the run, and the question box consumes it when OK is clicked.
    boxes_.QueueAnswer(c.answer);
    bool openAfterOk = false;
    const int result = Run(2005, [&openAfterOk](Dialog& dialog) {
      Click(dialog, platform::ui::IDOK);
      openAfterOk = dialog.isVisible();
      if (openAfterOk) Click(dialog, platform::ui::IDCANCEL);
    });
    EXPECT_EQ(openAfterOk, c.staysOpen) << c.name;
    EXPECT_EQ(result, platform::ui::IDCANCEL) << c.name;
  }
  // Exactly one question per case, two in all.
  ASSERT_EQ(boxes_.Calls().size(), 2u);
  for (const auto& call : boxes_.Calls()) {
    EXPECT_EQ(call.text, "No events found within specified range.\nWould you like to change your selection ?");
    EXPECT_EQ(call.icon, platform::ui::Icon::Question);
    EXPECT_EQ(call.buttons, platform::ui::Buttons::YesNoDefaultNo);
  }
}

}  // namespace
