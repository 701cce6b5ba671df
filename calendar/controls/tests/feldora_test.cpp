// The Feldora date picker hosted by class id in a dialog.
#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QTableView>
#include <QTest>

#include "calendar/controls/feldora.h"
#include "calendar/controls/tests/hosting.h"
#include "controls/feldora/feldora_ids.h"
#include "platform/com/host.h"

namespace {

using platform::com::Variant;
// Control id of the picker. The tests also find its widget by this number as its object name.
constexpr int kId = 1144;

class FeldoraTest : public HostedControlTest {
 protected:
  CFeldora Make(platform::com::PropertyBag stored = {}) {
    // The rect is left, top, right, bottom. {10, 10, 150, 34} becomes the widget geometry
    // QRect(10, 10, 140, 24), as checked below.
    return CFeldora(Site(kId, {10, 10, 150, 34}, std::move(stored)));
  }
  static bool ShowsValidDate(const CFeldora& picker) {
    // QDate is invalid for a month, day or year out of range, so this fails on values such as
    // month 13 or 30 February.
    return QDate(picker.GetYear(), picker.GetMonth(), picker.GetDay()).isValid();
  }
  // Treats the picker's widget as a QDateEdit; the text and calendarWidget checks below rely on
  // that.
  static QDateEdit& Edit(const CFeldora& picker) { return *static_cast<QDateEdit*>(picker.Widget()); }
  // Shows the dialog and gives the picker the keyboard, its month selected.
  void Focus(const CFeldora& picker) {
    dialog_.show();
    dialog_.activateWindow();
    // Gives focus the way the Tab key would, which the test expects to select the month section
    // first.
    picker.Widget()->setFocus(Qt::TabFocusReason);
  }
  void OpenCalendar(const CFeldora& picker) {
    // Clicks 6 pixels from the right edge, 12 pixels down in the 24-pixel-high field, where the
    // drop-down button is expected.
    QTest::mouseClick(picker.Widget(), Qt::LeftButton, {}, QPoint(picker.Widget()->width() - 6, 12));
  }
};

TEST_F(FeldoraTest, IsPlacedInTheDialogWithItsIdAsName) {
  const CFeldora picker = Make();
  ASSERT_NE(picker.Widget(), nullptr);
  EXPECT_EQ(picker.Widget()->parentWidget(), &dialog_);
  EXPECT_EQ(picker.Widget()->geometry(), QRect(10, 10, 140, 24));
  EXPECT_EQ(dialog_.findChild<QWidget*>("1144"), picker.Widget());
}

TEST_F(FeldoraTest, ShowsTheStoredDateAndTheDateWrittenLast) {
  // Dates are MMDDYYYY text: "02292004" is 29 February 2004, valid because 2004 is a leap year.
  CFeldora picker = Make({{feldora::kStoredDateText, std::string("02292004")}});
  EXPECT_EQ(picker.GetDateText(), "02292004");
  picker.SetDateText("12132003");
  EXPECT_EQ(picker.GetDateText(), "12132003");
  EXPECT_EQ(picker.GetYear(), 2003);
  EXPECT_EQ(picker.GetMonth(), 12);
  EXPECT_EQ(picker.GetDay(), 13);
  // The edit shows the same date as MM/dd/yyyy.
  EXPECT_EQ(Edit(picker).text(), "12/13/2003");
}

TEST_F(FeldoraTest, PropertiesReadBackWhatWasWritten) {
  auto control = platform::com::CreateControl(feldora::CLSID_Feldora, Site(kId, {0, 0, 140, 24}));
  control->SetProperty(feldora::DISPID_FontHeight, std::int32_t{16});
  control->SetProperty(feldora::DISPID_DateText, std::string("07041999"));
  // A range is two dates run together. Start and end are split at the eighth character, here 1
  // January 1990 to 31 December 9999.
  control->SetProperty(feldora::DISPID_Range, std::string("0101199012319999"));
  EXPECT_EQ(control->GetProperty(feldora::DISPID_FontHeight), Variant(std::int32_t{16}));
  EXPECT_EQ(control->GetProperty(feldora::DISPID_DateText), Variant(std::string("07041999")));
  EXPECT_EQ(control->GetProperty(feldora::DISPID_Range), Variant(std::string("0101199012319999")));
  EXPECT_EQ(control->GetProperty(feldora::DISPID_CalendarOpen), Variant(false));
  // Read-only properties and values of another type are refused.
  EXPECT_THROW(control->SetProperty(feldora::DISPID_CalendarOpen, true), platform::com::ComError);
  EXPECT_THROW(control->SetProperty(feldora::DISPID_Year, std::int32_t{2000}), platform::com::ComError);
  // DateText accepts only a string, even when the integer has the same digits.
  EXPECT_THROW(control->SetProperty(feldora::DISPID_DateText, std::int32_t{7041999}), platform::com::ComError);
  // 9 is not a property id of this control.
  EXPECT_THROW(control->GetProperty(9), platform::com::ComError);
}

TEST_F(FeldoraTest, TheFontHeightIsTheCellHeightInPixels) {
  CFeldora picker = Make();
  picker.SetFontHeight(16);
  // The height given is the font's line height in pixels, as QFontMetrics measures it, not its
  // point size.
  EXPECT_EQ(QFontMetrics(picker.Widget()->font()).height(), 16);
  picker.SetFontHeight(13);
  EXPECT_EQ(QFontMetrics(picker.Widget()->font()).height(), 13);
}

TEST_F(FeldoraTest, AUserChangeFiresEventOneWithTheNewDateReadable) {
  CFeldora picker = Make();
  picker.SetDateText("06152010");
  std::vector<std::string> seen;
  // The handler reads the picker while the event is running, so it sees whether the new date is
  // already stored at that moment.
  eventMap_.On(kId, CFeldora::kDateChanged, [&] { seen.push_back(picker.GetDateText()); });
  Focus(picker);
  // The up arrow steps the focused month from 06 to 07, and the event is fired once.
  QTest::keyClick(picker.Widget(), Qt::Key_Up);  // the month steps on
  EXPECT_EQ(seen, std::vector<std::string>{"07152010"});
  // Typing two digits replaces the month section, and another event carries the new value.
  QTest::keyClicks(picker.Widget(), "03");  // typed over the month
  EXPECT_EQ(picker.GetDateText(), "03152010");
  EXPECT_EQ(seen.back(), "03152010");
}

TEST_F(FeldoraTest, WritesFromTheHostFireNoEvent) {
  CFeldora picker = Make();
  Record(kId, CFeldora::kDateChanged);
  picker.SetDateText("01012001");
  // The range starts after the current date, so the date is moved forward to the range start. Like
  // SetDateText, this fires no event.
  picker.SetRange("02012001", "12319999");  // moves the date into the range
  EXPECT_EQ(picker.GetDateText(), "02012001");
  EXPECT_TRUE(events_.empty());
}

TEST_F(FeldoraTest, RefusesADateBeforeItsRangeStart) {
  CFeldora picker = Make();
  picker.SetRange("01152024", "12319999");
  picker.SetDateText("01202024");
  Record(kId, CFeldora::kDateChanged);
  Focus(picker);
  QTest::keyClick(picker.Widget(), Qt::Key_Tab);  // to the day
  // From the 20th, five down presses reach the 15th, each firing an event. The other five do
  // nothing at the range start.
  for (int i = 0; i < 10; ++i) QTest::keyClick(picker.Widget(), Qt::Key_Down);
  EXPECT_EQ(picker.GetDateText(), "01152024");
  EXPECT_EQ(events_.size(), 5u);  // the 19th to the 15th, then no further

  QTest::keyClicks(picker.Widget(), "10");  // the 10th lies before the range
  QTest::keyClick(picker.Widget(), Qt::Key_Return);
  // Typing a day before the range and pressing Return must not leave a date earlier than the range
  // start.
  EXPECT_GE(QDate(picker.GetYear(), picker.GetMonth(), picker.GetDay()), QDate(2024, 1, 15));

  // Nor may the host show one: it gets the range's first day.
  picker.SetDateText("01012020");
  EXPECT_EQ(picker.GetDateText(), "01152024");
  // The month calendar offers no day outside the range.
  QCalendarWidget* calendar = Edit(picker).calendarWidget();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->minimumDate(), QDate(2024, 1, 15));
  EXPECT_EQ(calendar->maximumDate(), QDate(9999, 12, 31));
}

TEST_F(FeldoraTest, PropertyFiveIsTrueWhileTheCalendarIsOpen) {
  CFeldora picker = Make();
  picker.SetDateText("06152010");
  std::vector<std::pair<platform::com::DispId, bool>> seen;
  // The numbers 1 and 2 in each pair only tag which handler ran. The bool records whether the
  // calendar was open at that moment.
  eventMap_.On(kId, CFeldora::kDateChanged, [&] { seen.emplace_back(1, picker.IsCalendarOpen()); });
  eventMap_.On(kId, CFeldora::kCloseUp, [&] { seen.emplace_back(2, picker.IsCalendarOpen()); });
  Focus(picker);
  EXPECT_FALSE(picker.IsCalendarOpen());
  OpenCalendar(picker);
  ASSERT_TRUE(picker.IsCalendarOpen());

  QCalendarWidget* calendar = Edit(picker).calendarWidget();
  QTableView* days = calendar->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  // Keys go to the calendar's day table, which holds keyboard focus while the popup is open.
  QTest::keyClick(days, Qt::Key_Right);   // the next day
  QTest::keyClick(days, Qt::Key_Return);  // taken; the calendar closes
  EXPECT_FALSE(picker.IsCalendarOpen());
  EXPECT_EQ(picker.GetDateText(), "06162010");
  ASSERT_FALSE(seen.empty());
  // The date changes while the calendar is still open. The close-up event comes last, once it has
  // closed.
  EXPECT_EQ(seen.front(), (std::pair<platform::com::DispId, bool>{1, true}));
  EXPECT_EQ(seen.back(), (std::pair<platform::com::DispId, bool>{2, false}));
}

TEST_F(FeldoraTest, ShowsItsDateClosedAndItsMonthCalendarOpen) {
  // The font height is given as a stored value, which the control reads when it is created.
  CFeldora picker = Make({{feldora::kStoredFontHeight, std::int32_t{16}}});
  picker.SetRange("12012003", "12319999");
  picker.SetDateText("12132003");
  Focus(picker);
  SaveRendering(Render(*picker.Widget()), "feldora_closed");
  OpenCalendar(picker);
  ASSERT_TRUE(picker.IsCalendarOpen());
  // The month calendar lives in its own popup window, so that window, not the field, is rendered
  // and closed.
  QWidget* popup = Edit(picker).calendarWidget()->window();
  EXPECT_TRUE(popup->isVisible());
  // The popup opens on the picker's current date.
  EXPECT_EQ(Edit(picker).calendarWidget()->selectedDate(), QDate(2003, 12, 13));
  SaveRendering(Render(*picker.Widget()), "feldora_open_field");
  SaveRendering(Render(*popup), "feldora_open_calendar");
  // Closing the popup directly, without choosing a day, also clears the open state.
  popup->close();
  EXPECT_FALSE(picker.IsCalendarOpen());
}

struct Write {
  const char* name;
  // The date is written after the range, so the row's date is checked against its own range.
  const char* date;   // nullptr: leave the date
  const char* range;  // nullptr: leave the range
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const Write& row, std::ostream* out) { *out << row.name; }

class FeldoraValidDate : public FeldoraTest, public ::testing::WithParamInterface<Write> {};

TEST_P(FeldoraValidDate, PropertiesSixToEightAlwaysGiveAValidDate) {
  // "99999999" is no date, so the control must still come up showing a valid one.
  CFeldora picker = Make({{feldora::kStoredDateText, std::string("99999999")}});
  EXPECT_TRUE(ShowsValidDate(picker)) << "from a stored value that is no date";
  picker.SetDateText("02292004");
  const Write& write = GetParam();
  if (write.range) {
    const std::string range = write.range;
    // The first eight characters become the start and the rest the end. For "010120001231999" this
    // gives "01012000" and a seven-character end.
    picker.SetRange(range.substr(0, std::min<std::size_t>(8, range.size())), range.size() > 8 ? range.substr(8) : "");
  }
  if (write.date) picker.SetDateText(write.date);
  EXPECT_TRUE(ShowsValidDate(picker)) << picker.GetYear() << "-" << picker.GetMonth() << "-" << picker.GetDay();
  // Whatever was written, the date reads back as exactly eight characters.
  EXPECT_EQ(picker.GetDateText().size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FeldoraValidDate,
    ::testing::Values(Write{"empty_date", "", nullptr},
                      Write{"seven_digits", "1234567", nullptr},
                      Write{"nine_digits", "123456789", nullptr},
                      Write{"month_13", "13012003", nullptr},
                      Write{"february_30", "02302003", nullptr},
                      Write{"february_29_of_1900", "02291900", nullptr},
                      Write{"day_zero", "01002003", nullptr},
                      Write{"year_zero", "01010000", nullptr},
                      Write{"year_99", "12311999", nullptr},
                      Write{"letters", "abcdefgh", nullptr},
                      Write{"blanks", " 1 1 2003", nullptr},
                      Write{"earliest_day", "01010100", nullptr},
                      Write{"latest_day", "12319999", nullptr},
                      Write{"range_reversed", nullptr, "0101200001011999"},
                      Write{"range_short", nullptr, "010120001231999"},
                      Write{"range_of_nonsense", nullptr, "0230200312319999"},
                      Write{"range_of_one_day", "02292004", "0301200403012004"},
                      Write{"date_after_range", "12312010", "0101200001012001"},
                      Write{"date_before_range", "01011990", "0101200012319999"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
