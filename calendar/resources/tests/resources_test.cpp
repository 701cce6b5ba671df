// Menu 129, the string table, the main window's button data and the icon.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPointF>
#include <set>
#include <string>

#include "calendar/resources/dialogs.h"
#include "calendar/resources/menus.h"
#include "calendar/resources/dialog_icons.h"
#include "calendar/resources/password_icon.h"
#include "calendar/resources/program_icon.h"
#include "calendar/resources/resource.h"
#include "controls/quandel/quandel_ids.h"

namespace {

TEST(MainMenu, HasTheSystemsMenusCommandsAndCaptions) {
  struct Expected {
    const char* popup;
    std::vector<std::pair<int, std::string>> items;
  };
  const Expected expected[] = {
      {"&Events", {{32777, "&Find"}, {34786, "&Print"}}},
      {"&Backup",
       {{32776, "&Import events"}, {32775, "&Export events"}, {0, ""}, {32772, "Import iCalendar..."},
        {32773, "Export iCalendar..."}, {0, ""}, {34789, "Synchronize..."}, {36810, "Subscribe..."}}},
      {"&Password", {{34787, "&Create password"}, {34788, "&Change password"}, {34783, "&Remove password"}}},
      {"Holi&days", {{34791, "No Holidays"}}},
      {"&Help", {{34784, "&Help"}, {32774, "&About TavloCalendar..."}}},
  };
  const std::vector<MenuResourcePopup>& menu = MainMenuResource();
  // The popup count is asserted, not just expected, so that indexing expected[i] below never runs
  // past the array.
  ASSERT_EQ(menu.size(), std::size(expected));
  for (std::size_t i = 0; i < menu.size(); ++i) {
    SCOPED_TRACE(expected[i].popup);
    EXPECT_STREQ(menu[i].text, expected[i].popup);
    // The item count of each popup is asserted in the same way before its items are walked.
    ASSERT_EQ(menu[i].items.size(), expected[i].items.size());
    for (std::size_t k = 0; k < menu[i].items.size(); ++k) {
      EXPECT_EQ(menu[i].items[k].id, expected[i].items[k].first);
      EXPECT_EQ(menu[i].items[k].text, expected[i].items[k].second);
      // Only the holiday placeholder stands greyed.
      EXPECT_EQ(menu[i].items[k].grayed, menu[i].items[k].id == ID_HOLIDAYS_NONE);
    }
  }
}

TEST(StringTable, HoldsTheSystemMenusAboutItem) {
  EXPECT_STREQ(LoadResourceString(IDS_ABOUTBOX), "&About Tavlo...");
  // Id 1 has no entry, so the empty string is expected, not a null pointer.
  EXPECT_STREQ(LoadResourceString(1), "");
}

TEST(MainDialog, HostsThreeQuandelButtonsWithTheirImagesAndToolTips) {
  const std::vector<ControlResource>& controls = MainDialogControls();
  // The image names below are the literal values the quandel image constants must hold.
  ASSERT_EQ(controls.size(), 3u);
  const struct {
    int id;
    const char* image;
    const char* toolTip;
  } expected[] = {{1122, "Left arrow", "Back"}, {1123, "Right arrow", "Next"}, {1124, "Today", "go to today"}};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].id, expected[i].id);
    EXPECT_EQ(controls[i].clsid, quandel::CLSID_Quandel);
    EXPECT_EQ(controls[i].stored.at("GraphicImage"), platform::com::Variant(std::string(expected[i].image)));
    EXPECT_EQ(controls[i].stored.at("ToolTipText"), platform::com::Variant(std::string(expected[i].toolTip)));
    EXPECT_EQ(controls[i].stored.at("ShowToolTip"), platform::com::Variant(true));
  }
}

TEST(ProgramIcon, IsAPageOnATransparentGroundAtEverySize) {
  // Size 16 takes the small 16-by-16 drawing and the other sizes the scaled large grid, so both
  // branches of DrawIconImage are probed.
  for (const int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = DrawProgramIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // The corners stay transparent, the page's middle is opaque.
    EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    // The middle at three quarters down lies on the page in both drawings. At size 32 this probes
    // (16, 24), inside the page spanning y 4.5 to 29.5.
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size * 3 / 4)), 255);
    // The heading band is blue.
    const QColor heading = icon.pixelColor(size / 2, size * 5 / 16);
    EXPECT_GT(heading.blue(), 150);
    EXPECT_LT(heading.red(), 120);
  }
}

TEST(ProgramIcon, OffersTheSmallAndLargeSizes) {
  // availableSizes lists the engine's fixed sizes without calling Drawn(), so this check does not
  // force the deferred drawing.
  const QList<QSize> sizes = ProgramIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(256, 256)));
}

// One row per dialog icon: its drawing function, its cached icon, and a point that must be opaque
// and clearly coloured.
struct DialogIconRow {
  const char* name;
  QImage (*draw)(int size);
  const QIcon& (*icon)();
  QPointF probe;     // a point of the drawing, in the 32 by 32 grid
  bool greenProbe;   // the recurrence arrows are green, the clock's rim blue
};

// Lets gtest print a row by its name instead of its raw bytes.
void PrintTo(const DialogIconRow& c, std::ostream* out) { *out << c.name; }

class DialogIcon : public ::testing::TestWithParam<DialogIconRow> {};

TEST_P(DialogIcon, IsDrawnOnATransparentGroundAtEverySize) {
  const DialogIconRow& row = GetParam();
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    const QImage icon = row.draw(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0);
    // The probe is scaled from the 32 grid to the pixel size and truncated. For the event row at
    // size 48, (9, 20.5) becomes (13, 30).
    const QColor probe = icon.pixelColor(static_cast<int>(row.probe.x() * size / 32),
                                         static_cast<int>(row.probe.y() * size / 32));
    EXPECT_EQ(probe.alpha(), 255);
    // The recurrence probe must beat red by more than 50 in green, and the clock's rim by more
    // than 50 in blue.
    if (row.greenProbe) {
      EXPECT_GT(probe.green(), probe.red() + 50);
    } else {
      EXPECT_GT(probe.blue(), probe.red() + 50);
    }
    // Fails if a dialog icon draws the same image as the program icon.
    EXPECT_NE(icon, DrawProgramIcon(size));
  }
  // Each cached icon must list the caption and task bar sizes.
  EXPECT_TRUE(row.icon().availableSizes().contains(QSize(16, 16)));
  EXPECT_TRUE(row.icon().availableSizes().contains(QSize(32, 32)));
}

// The name lambda makes each case's name the row's name, so a failure reads Event162 or
// Recurrence175.
INSTANTIATE_TEST_SUITE_P(
    Resources, DialogIcon,
    ::testing::Values(DialogIconRow{"Event162", DrawEventIcon, EventIcon, {9.0, 20.5}, false},
                      DialogIconRow{"Recurrence175", DrawRecurrenceIcon, RecurrenceIcon, {6.5, 18.0}, true}),
    [](const ::testing::TestParamInfo<DialogIconRow>& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// Icon 154: a brass padlock on a transparent ground, at the caption's and
// the task bar's sizes.
TEST(PasswordIcon, IsABrassLockOnATransparentGround) {
  // Size 16 uses the small lock, 32 and 48 the large one. The top corners lie outside both
  // shackles.
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    const QImage icon = DrawPasswordIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0);
    // The body, beside the keyhole, is brass: more red than blue.
    const QColor body = icon.pixelColor(size / 4, size * 13 / 16);
    EXPECT_EQ(body.alpha(), 255);
    EXPECT_GT(body.red(), 140);
    EXPECT_LT(body.blue(), 130);
  }
  // The cached icon is built through IconFromDrawing and must not be null.
  EXPECT_FALSE(PasswordIcon().isNull());
}

}  // namespace
