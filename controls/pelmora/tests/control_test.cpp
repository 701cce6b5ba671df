/*
 * Tests a hosted Pelmora through the HostedPelmora fixture: property types and defaults, how the
 * drop list edits and commits the reminder time, every way it closes, its placement and size, and
 * the library's registration exports. Each case builds its own host, also inside loops, so fired
 * events and state never carry over. Fired events are compared as ordered vectors, which checks
 * both which events fire and their sequence.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <functional>

#include "platform/com/host.h"

#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/tests/pelmora_fixture.h"

namespace {

using namespace pelmora;
using pelmora::testing::HostedPelmora;
using platform::com::DispId;
using platform::com::Variant;
using Events = std::vector<DispId>;

TEST(PelmoraProperties, DefaultsStoredValuesAndTypes) {
  // Stored values replace the defaults for these two properties; the others keep theirs.
  HostedPelmora host({100, 100}, {{"FontSize", std::int32_t{20}}, {"ToolTipText", std::string("Remind me")}});
  platform::com::Control& c = host.Control();
  EXPECT_EQ(c.GetProperty(DISPID_ToolTipText), Variant(std::string("Remind me")));
  EXPECT_EQ(c.GetProperty(DISPID_ShowToolTip), Variant(false));
  EXPECT_EQ(c.GetProperty(DISPID_Highlite), Variant(false));
  EXPECT_EQ(c.GetProperty(DISPID_XPTheme), Variant(true));
  EXPECT_EQ(c.GetProperty(DISPID_FontSize), Variant(std::int32_t{20}));
  EXPECT_EQ(c.GetProperty(DISPID_ReminderTime), Variant(std::string()));
  EXPECT_EQ(c.GetProperty(DISPID_DropedDown), Variant(false));
  // Dispatch id 8 is past the last property, and a string for the integer font size is the wrong
  // type; both throw.
  EXPECT_THROW(c.GetProperty(8), platform::com::ComError);
  EXPECT_THROW(c.SetProperty(DISPID_FontSize, Variant(std::string("13"))), platform::com::ComError);
}

TEST(PelmoraProperties, ReminderTimeDecidesTheHighlight) {
  HostedPelmora host;
  // A non-empty reminder time turns the highlight on, an empty one off.
  host.Control().SetProperty(DISPID_ReminderTime, std::string("01d"));
  EXPECT_TRUE(host.Highlite());
  host.Control().SetProperty(DISPID_ReminderTime, std::string());
  EXPECT_FALSE(host.Highlite());
}

TEST(PelmoraList, TickingTwoRowsInEitherOrderGivesRowOrder) {
  // Both click orders must give the same text.
  for (const auto& rows : {std::pair{5, 10}, std::pair{10, 5}}) {
    HostedPelmora host;
    host.Tick({rows.first, rows.second});
    EXPECT_TRUE(host.Highlite());
    EXPECT_EQ(host.ReminderTime(), "");  // only the list's copy changes while open
    host.PressKey(Qt::Key_Return);
    // Rows 5 and 10 are "01d" and "15m"; Return commits them, firing ReminderChanged before
    // CloseUp.
    EXPECT_EQ(host.ReminderTime(), "01d15m");
    EXPECT_EQ(host.Events(), (Events{EVENTID_ReminderChanged, EVENTID_CloseUp}));
    EXPECT_EQ(host.DropList(), nullptr);
  }
}

TEST(PelmoraList, UntickingBothEmptiesTheListAndTurnsTheBellBack) {
  HostedPelmora host;
  host.Control().SetProperty(DISPID_ReminderTime, std::string("01d15m"));
  // Unticking both takes the text from non-empty to empty, which turns the highlight off while the
  // list is still open.
  host.Tick({5, 10});
  EXPECT_FALSE(host.Highlite());
  host.PressKey(Qt::Key_Escape);
  EXPECT_EQ(host.ReminderTime(), "");
  EXPECT_EQ(host.Events(), (Events{EVENTID_ReminderChanged, EVENTID_CloseUp}));
}

TEST(PelmoraList, OutOfOrderInputTicksBothAndComesBackInRowOrder) {
  HostedPelmora host;
  // Codes out of row order still tick rows 5 and 10; ticking row 0 rewrites the text in row order.
  host.Control().SetProperty(DISPID_ReminderTime, std::string("15m01d"));
  host.ClickControl();
  const QImage list = host.RenderList();
  EXPECT_TRUE(pelmora::testing::ShowsTick(list, 5, 13, true));
  EXPECT_TRUE(pelmora::testing::ShowsTick(list, 10, 13, true));
  EXPECT_FALSE(pelmora::testing::ShowsTick(list, 0, 13, true));
  host.Tick({0});
  host.PressKey(Qt::Key_Escape);
  EXPECT_EQ(host.ReminderTime(), "90d01d15m");
}

TEST(PelmoraList, MalformedInputTicksNothingAndSurvivesAnUntouchedList) {
  // A short piece, unknown letters and the wrong case: each ticks no row, and a list left
  // untouched hands the text back as given, firing only CloseUp.
  for (const char* text : {"15", "abc", "01D"}) {
    HostedPelmora host;
    host.Control().SetProperty(DISPID_ReminderTime, std::string(text));
    host.ClickControl();
    const QImage list = host.RenderList();
    for (int row = 0; row < 12; ++row) EXPECT_FALSE(pelmora::testing::ShowsTick(list, row, 13, true)) << text << " row " << row;
    host.PressKey(Qt::Key_Escape);
    EXPECT_EQ(host.ReminderTime(), text);
    EXPECT_EQ(host.Events(), (Events{EVENTID_CloseUp}));
  }
}

TEST(PelmoraList, EveryWayOfClosingFiresOnlyCloseUp) {
  struct Way {
    const char* what;
    std::function<void(HostedPelmora&)> close;
  };
  const std::vector<Way> ways{
      {"Escape", [](HostedPelmora& h) { h.PressKey(Qt::Key_Escape); }},
      {"Enter", [](HostedPelmora& h) { h.PressKey(Qt::Key_Enter); }},
      {"click outside", [](HostedPelmora& h) { QTest::mouseClick(h.DropList(), Qt::LeftButton, {}, QPoint(-5, 10)); }},
      {"application deactivated",
       [](HostedPelmora&) {
         // Sent to the application, where the list's event filter sees it.
         QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
         QCoreApplication::sendEvent(qApp, &inactive);
       }},
  };
  for (const Way& way : ways) {
    HostedPelmora host;
    host.ClickControl();
    ASSERT_NE(host.DropList(), nullptr) << way.what;
    // DropedDown reads true while the list is open and false once it is gone.
    EXPECT_EQ(host.Control().GetProperty(DISPID_DropedDown), Variant(true));
    way.close(host);
    EXPECT_EQ(host.DropList(), nullptr) << way.what;
    EXPECT_EQ(host.Control().GetProperty(DISPID_DropedDown), Variant(false));
    EXPECT_EQ(host.Events(), (Events{EVENTID_CloseUp})) << way.what;
  }
}

TEST(PelmoraList, OtherKeysAreSwallowedWhileOpen) {
  HostedPelmora host;
  host.ClickControl();
  // A letter and an arrow neither close the list nor fire an event.
  host.PressKey(Qt::Key_A);
  host.PressKey(Qt::Key_Down);
  EXPECT_NE(host.DropList(), nullptr);
  EXPECT_TRUE(host.Events().empty());
}

TEST(PelmoraList, PlacedAgainstTheWorkArea) {
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  {
    // Near the bottom of the work area the list ends just above the control, aligned to its left
    // edge.
    HostedPelmora host({100, area.bottom() - 60});
    host.ClickControl();
    const QRect list = host.DropList()->geometry();
    EXPECT_EQ(list.bottom() + 1, host.Widget().mapToGlobal(QPoint(0, 0)).y());
    EXPECT_EQ(list.left(), host.Widget().mapToGlobal(QPoint(0, 0)).x());
  }
  {
    // Near the right edge the list's right side is pulled to the work area's right; it opens below
    // the control.
    HostedPelmora host({area.right() - 50, 100});
    host.ClickControl();
    const QRect list = host.DropList()->geometry();
    EXPECT_EQ(list.right(), area.right());
    EXPECT_EQ(list.top(), host.Widget().mapToGlobal(QPoint(0, pelmora::testing::kHeight)).y());
  }
}

TEST(PelmoraList, FontSizeTwentySizesTheList) {
  struct Case {
    bool xpTheme;
    QSize size;
  };
  // At font size 20 the themed list is 158 by 316 and the classic one 159 by 318, with 26-pixel
  // rows in both.
  for (const Case& c : {Case{true, {158, 316}}, Case{false, {159, 318}}}) {
    HostedPelmora host;
    host.Control().SetProperty(DISPID_FontSize, std::int32_t{20});
    host.Control().SetProperty(DISPID_XPTheme, c.xpTheme);
    host.ClickControl();
    EXPECT_EQ(host.DropList()->size(), c.size);
    const platform::ui::Rect row = pelmora::testing::ListRow(*host.DropList(), 3, 20, c.xpTheme);
    EXPECT_EQ(row.Height(), 26);
  }
}

TEST(PelmoraLibrary, MakesOnlyItsControlAndUnloadsWhenNoneIsAlive) {
  pelmora::testing::EnsureRegistered();
  platform::com::ControlSite site;
  // Only the control's class id can be created; with no instance alive the library agrees to
  // unload.
  EXPECT_THROW(platform::com::CreateControl(CLSID_PelmoraPropPage, site), platform::com::ComError);
  EXPECT_EQ(platform::com::CallRegistrationExport(PELMORA_OCX, "DllCanUnloadNow"), platform::com::S_OK);
}

}  // namespace
