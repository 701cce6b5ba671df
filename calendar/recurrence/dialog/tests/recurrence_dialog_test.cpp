// The recurrence dialog driven for real: starting values, loading rules,
// refusals with their messages and focus, stored rules and the results.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "calendar/recurrence/dialog/tests/dialog_fixture.h"
#include "platform/com/host.h"

using namespace recurrence_ids;

namespace {

// 4 July 2003 gives the default month July, day 4, from year 2003 and to year 2009, seven years
// counting both ends.
const CQmDate kEvent(2003, 7, 4);
const std::string kTooMany =
    "Event recurs more than 1000 times. Maximum recurrence value is 1000.\nPlease decrease recurrence range.";

TEST_F(RecurrenceDialogTest, NoneTickedShowsYearPanelAndOkStoresSevenYears) {
  Open("none", kEvent);
  // While unticked, the box shows this caption and the kind and interval controls are hidden.
  EXPECT_EQ(Text(kRecurs), "Set recurrence");
  EXPECT_FALSE(Shown(kKind));
  EXPECT_FALSE(Shown(kInterval));

  Tick();
  EXPECT_EQ(Text(kRecurs), "Event recurs");
  EXPECT_EQ(Text(kKind), "Year");
  EXPECT_EQ(Text(kInterval), "1");
  EXPECT_TRUE(ControlAs<QRadioButton>(kOn)->isChecked());
  EXPECT_EQ(Text(kOnMonth), "July");
  EXPECT_EQ(Text(kDay), "4");
  EXPECT_EQ(Text(kFromYear), "2003");
  EXPECT_EQ(Text(kToYear), "2009");
  // The ordinal list stays disabled while the "On" choice is checked.
  EXPECT_FALSE(Control(kOrdinal)->isEnabled());
  // The date pickers belong to the other panels and are hidden on the yearly one.
  EXPECT_FALSE(Shown(kFromDate));

  PressOk();
  EXPECT_EQ(Dialog().result(), platform::ui::IDOK);
  // Interval 001, kind Y, "###" for a fixed day, then month 07, day 04 and the years 2003 to 2009.
  EXPECT_EQ(Dialog().Rule(), "001,Y,###,07,04,2003,2009");
}

// A case gives the rule to open, the edits to make, the one message expected and the id of the
// control that should then have the focus.
struct Refusal {
  const char* name;
  const char* rule;
  std::function<void(RecurrenceDialogTest&)> change;
  std::string message;
  int focus;
};

TEST_F(RecurrenceDialogTest, RefusedRulesKeepTheDialogOpenWithTheFieldInFocus) {
  using F = RecurrenceDialogTest;
  const Refusal cases[] = {
      {"31 April", "none",
       [](F& t) {
         t.Choose(kOnMonth, "April");
         t.Type(kDay, "31");
       },
       "Day number, for selected month, must be between 1 and 30. Please reenter.", kDay},
      {"29 February", "none",
       [](F& t) {
         t.Choose(kOnMonth, "February");
         t.Type(kDay, "29");
       },
       "Day number, for selected month, must be between 1 and 28. Please reenter.", kDay},
      {"from year 99", "none", [](F& t) { t.Type(kFromYear, "99"); },
       "'From year' must be between 100 and 9999. Please reenter.", kFromYear},
      {"to year below from year", "none", [](F& t) { t.Type(kToYear, "2002"); },
       "'To year' must be between 2003 and 9999. Please reenter.", kToYear},
      {"empty interval", "none", [](F& t) { t.Type(kInterval, ""); },
       "Minimum year recurrence value is 1. Please reenter.", kInterval},
      {"monthly day 31", "001,M,###,10,02102003,12102003",
       [](F& t) { t.Type(kDay, "31"); },
       "Day number must be between 1 and 28. Please reenter.", kDay},
      {"daily 1096 dates", "none",
       [](F& t) {
                  t.ChooseKind("Day");
         t.Pick(kFromDate, {2003, 1, 1});
         t.Pick(kToDate, {2005, 12, 31});
       },
       kTooMany, kToDate},
      {"weekly without weekday", "none",
       [](F& t) {
                  t.ChooseKind("Week");
         // Unticks the event's own weekday, which must be the only one ticked by default, since
         // the message then counts 0 dates.
         t.Click(kSunday + kEvent.DayOfWeek());
       },
       "Event recurs 0 times. Please increase recurrence range.", kToDate},
      {"duplicate list dates", "003,R,010120030101200401012005",
       [](F& t) {
                  t.Choose(kCount, "5 times");
         t.Pick(kSlots[4], {2004, 1, 1});
       },
       "Date #5 is not unique. Please reenter.", kSlots[4]},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no recorded boxes, so the message check sees only this case's
    // messages.
    boxes_ = {};
    Open(c.rule, kEvent);
    // Only an unticked dialog needs ticking; a loaded rule already shows its panel.
    if (Dialog().Rule() == "none") Tick();
    c.change(*this);
    PressOk();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(FocusedId(), c.focus);
    // An edit in focus must have all its text selected, so that typing replaces it. Date pickers
    // are not QLineEdits and are skipped.
    if (auto* edit = qobject_cast<QLineEdit*>(Control(c.focus))) {
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
  }
}

struct Stored {
  const char* name;
  const char* rule;
  std::function<void(RecurrenceDialogTest&)> change;
  std::string stored;
};

TEST_F(RecurrenceDialogTest, AcceptedRulesAreStoredOverTheDatesTheyYield) {
  using F = RecurrenceDialogTest;
  const Stored cases[] = {
      {"yearly 2003 to 2010 every 3 years", "none",
       [](F& t) {
                  t.Type(kInterval, "3");
         t.Type(kToYear, "2010");
       },
       "003,Y,###,07,04,2003,2009"},
      {"yearly on the last weekday of May", "none",
       [](F& t) {
                  t.Click(kOnThe);
         t.Choose(kOrdinal, "last");
         t.Choose(kDayKind, "weekday");
         t.Choose(kOfMonth, "May");
       },
       "001,Y,D,5,09,05,2003,2009"},
      {"monthly on day 10 from 15 January", "none",
       [](F& t) {
                  t.ChooseKind("Month");
         t.Type(kDay, "10");
         t.Pick(kFromDate, {2003, 1, 15});
         t.Pick(kToDate, {2003, 12, 31});
       },
       "001,M,###,10,02102003,12102003"},
      {"daily every 2 days over three years", "none",
       [](F& t) {
                  t.ChooseKind("Day");
         t.Type(kInterval, "2");
         t.Pick(kFromDate, {2003, 1, 1});
         t.Pick(kToDate, {2005, 12, 31});
       },
       "002,D,###,01012003,12302005"},
      {"a later from date carries the to date", "none",
       [](F& t) {
                  t.ChooseKind("Day");
         t.Pick(kFromDate, {2004, 1, 1});
       },
       "001,D,###,01012004,01012004"},
      {"weekly Monday and Friday every 2 weeks", "none",
       [](F& t) {
                  t.ChooseKind("Week");
         t.Type(kInterval, "2");
         // Ticks Monday. Friday is already ticked because the event is on a Friday, giving
         // "#1###5#".
         t.Click(kSunday + 1);
         t.Pick(kFromDate, {2003, 1, 1});
         t.Pick(kToDate, {2003, 1, 31});
       },
       "002,W,#1###5#,01032003,01312003"},
      {"list dates stored sorted", "none",
       [](F& t) {
                  t.ChooseKind("Randomly");
         t.Choose(kCount, "3 times");
         t.Pick(kSlots[0], {2005, 3, 1});
         t.Pick(kSlots[1], {2003, 12, 24});
         t.Pick(kSlots[2], {2004, 2, 29});
       },
       "003,R,122420030229200403012005"},
      {"cleared check box", "001,D,###,01012003,01072003",
       [](F& t) { t.Click(kRecurs); }, "none"},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_ = {};
    Open(c.rule, kEvent);
    if (Dialog().Rule() == "none") Tick();
    c.change(*this);
    PressOk();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Dialog().result(), platform::ui::IDOK);
    EXPECT_EQ(Dialog().Rule(), c.stored);
  }
}

TEST_F(RecurrenceDialogTest, RulesLoadIntoTheirPanels) {
  // The older form opens as the yearly rule it stands for.
  Open("3,D,5,09,05,2003,2009", kEvent);
  EXPECT_EQ(Text(kKind), "Year");
  EXPECT_EQ(Text(kInterval), "3");
  EXPECT_TRUE(ControlAs<QRadioButton>(kOnThe)->isChecked());
  EXPECT_EQ(Text(kOrdinal), "last");
  EXPECT_EQ(Text(kDayKind), "weekday");
  EXPECT_EQ(Text(kOfMonth), "May");
  // The on-month list follows the rule's May while the day keeps the event's 4. The day is
  // disabled because "On the" is chosen.
  EXPECT_EQ(Text(kOnMonth), "May");
  EXPECT_EQ(Text(kDay), "4");
  EXPECT_FALSE(Control(kDay)->isEnabled());
  EXPECT_EQ(Text(kToYear), "2009");

  Open("002,W,#1###5#,01032003,01312003", kEvent);
  EXPECT_EQ(Text(kKind), "Week");
  for (int k = 0; k < 7; ++k) {
    // Positions 1 and 5 of "#1###5#" tick Monday and Friday.
    EXPECT_EQ(ControlAs<QCheckBox>(kSunday + k)->isChecked(), k == 1 || k == 5) << k;
  }
  EXPECT_EQ(Text(kFromDate), "01032003");
  EXPECT_EQ(Text(kToDate), "01312003");

  Open("003,R,122420030229200403012005", kEvent);
  EXPECT_EQ(Text(kKind), "Randomly");
  // The randomly panel has no interval.
  EXPECT_FALSE(Shown(kInterval));
  EXPECT_EQ(Text(kCount), "3 times");
  EXPECT_TRUE(Shown(kSlots[2]));
  EXPECT_FALSE(Shown(kSlots[3]));
  EXPECT_EQ(Text(kSlots[2]), "03012005");
  // Slot 4 is hidden but still filled, one year after the last given date.
  EXPECT_EQ(Text(kSlots[3]), "03012006");
}

TEST_F(RecurrenceDialogTest, SwitchingKindsRefillsAndKeepsTheGivenRule) {
  Open("004,M,###,10,02102003,10102003", kEvent);
  Type(kInterval, "7");
  ChooseKind("Day");
  // The day panel is filled from the event date, not from the given monthly rule.
  EXPECT_EQ(Text(kFromDate), "07042003");
  EXPECT_EQ(Text(kToDate), "07102003");
  ChooseKind("Month");
  // Returning to Month reloads the given rule, dropping the typed 7.
  EXPECT_EQ(Text(kInterval), "4");
  EXPECT_EQ(FocusedId(), kRecurs);
  PressOk();
  // After the refill the panel yields the given rule again, so OK reports kUnchanged.
  EXPECT_EQ(Dialog().result(), CRecurrenceDialog::kUnchanged) << Dialog().Rule();
}

TEST_F(RecurrenceDialogTest, UnchangedCancelledAndClosed) {
  const std::string rule = "001,Y,###,07,04,2003,2009";
  Open(rule, kEvent);
  PressOk();
  // OK with nothing changed gives kUnchanged and leaves the rule as given.
  EXPECT_EQ(Dialog().result(), CRecurrenceDialog::kUnchanged);
  EXPECT_EQ(Dialog().Rule(), rule);

  Open(rule, kEvent);
  Type(kToYear, "2010");
  Click(platform::ui::IDCANCEL);
  EXPECT_EQ(Dialog().result(), platform::ui::IDCANCEL);
  // Cancel keeps the given rule although the to year was edited.
  EXPECT_EQ(Dialog().Rule(), rule);

  // Enter in a field confirms through the default button; Escape cancels.
  Open(rule, kEvent);
  Type(kToYear, "2011");
  QTest::keyClick(Control(kToYear), Qt::Key_Return);
  EXPECT_EQ(Dialog().result(), platform::ui::IDOK);
  EXPECT_EQ(Dialog().Rule(), "001,Y,###,07,04,2003,2011");

  Open(rule, kEvent);
  QTest::keyClick(&Dialog(), Qt::Key_Escape);
  EXPECT_EQ(Dialog().result(), platform::ui::IDCANCEL);

  // The close box confirms a valid changed rule and keeps a refused one open.
  Open(rule, kEvent);
  Type(kToYear, "2010");
  // close() returns true here because the valid edited rule was confirmed as by OK.
  EXPECT_TRUE(Dialog().close());
  EXPECT_EQ(Dialog().result(), platform::ui::IDOK);
  EXPECT_EQ(Dialog().Rule(), "001,Y,###,07,04,2003,2010");

  Open(rule, kEvent);
  Type(kFromYear, "99");
  // The refused from year keeps the dialog open, so close() returns false and the rule is not
  // replaced.
  EXPECT_FALSE(Dialog().close());
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_EQ(Dialog().Rule(), rule);
}

TEST_F(RecurrenceDialogTest, DoesNotOpenWithoutItsDatePicker) {
  // Unregisters the picker control so that the dialog cannot create its date pickers. The next
  // test's SetUp registers it again.
  ASSERT_EQ(platform::com::CallRegistrationExport(FELDORA_OCX, "DllUnregisterServer"),
            std::optional<platform::com::HRESULT>(platform::com::S_OK));
  CRecurrenceDialog dialog("none", kEvent);
  // DoModal gives kNotOpened and never shows the dialog.
  EXPECT_EQ(dialog.DoModal(), CRecurrenceDialog::kNotOpened);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
