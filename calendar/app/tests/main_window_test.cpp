// The main window as it opens: title, icons, buttons, marks, menu 129 with
// the password items, the routed commands, timers and the midnight timer,
// the placement kept in the profile, the system menu and the About box.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "calendar/app/about_dlg.h"
#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/controls/quandel.h"
#include "calendar/resources/program_icon.h"
#include "calendar/resources/resource.h"
#include "calendar/views/date_header.h"
#include "calendar/views/year_layout.h"
#include "common/resize_standards.h"
#include "common/window_placement.h"
#include "platform/profile/profile.h"
#include "platform/registry/registry.h"
#include "platform/shell/help_viewer.h"

namespace main_window_testing {
namespace {

namespace reg = platform::registry;

using MainWindow = MainWindowTest;
using Placement = MainWindowTest;
using Midnight = MainWindowTest;
using About = MainWindowTest;

// Drives the main dialog through the shared fixture and checks what it shows, arms and stores as
// it opens and closes: the year view on today with its event marks, the strip's buttons and year
// entry, the menu bar and its password items, its timers, the placement kept as integers under
// kSection in the profile, the system menu and the About box. Events, clock, profile and registry
// values are set before Open() because the dialog reads them while opening. Tests that loop over
// cases call Close() before the next Open() so each case reads its own stored values afresh.
constexpr const char* kSection = "TavloCalendar - dlgMain";

// Only events in the shown year are marked: 4 February 2024 stays unmarked although 4 February
// 2025 is on screen.
TEST_F(MainWindow, OpensOnTheCurrentYearWithTodaySelectedAndItsMarks) {
  AddEvent(2025, 2, 3, "Birthday");
  AddEvent(2025, 6, 18, "Today's");
  AddEvent(2024, 2, 4, "Last year");
  Open();
  EXPECT_EQ(Dlg().YearView().GetYear(), 2025);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  EXPECT_TRUE(Marked(2, 3));
  EXPECT_TRUE(Marked(6, 18));
  EXPECT_FALSE(Marked(2, 4));
  EXPECT_EQ(Dlg().windowTitle().toStdString(), kTitle);
  EXPECT_EQ(Dlg().YearView().Strip().DateText(), CDateHeader().LongHeading(6, 18, 2025));
  EXPECT_EQ(Dlg().YearEntry().Buffer().EditText(), "2025");
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Built by hand instead of through Open(), so the first check can run right after Create, before
// any paint; qWaitFor then spins the event loop until IsAnswering turns true or its default
// timeout ends.
TEST_F(MainWindow, AnswersASecondStartFromItsFirstPaintOn) {
  auto dlg = std::make_unique<CMainDlg>();
  dlg->SetTitle(kTitle);
  dlg->SetRecordSets(logonSet_.get(), calendarSet_.get());
  ASSERT_TRUE(dlg->Create());
  EXPECT_FALSE(dlg->IsAnswering());
  EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->IsAnswering(); }));
  dlg->close();
}

// The client starts one pixel below the menu bar and ends on the dialog's last row, and the year
// view's area ends one pixel inside its right edge and two above its bottom.
TEST_F(MainWindow, TheYearViewFillsTheClientAreaBelowTheMenu) {
  Open();
  QWidget* client = Dlg().Client();
  EXPECT_EQ(client->geometry().top(), Dlg().MenuBar()->geometry().bottom() + 1);
  EXPECT_EQ(client->width(), Dlg().width());
  EXPECT_EQ(client->geometry().bottom(), Dlg().height() - 1);
  EXPECT_EQ(Dlg().Surface().size(), client->size());
  const platform::ui::Rect& area = Dlg().YearView().GetArea();
  EXPECT_EQ(area.right, client->width() - 1);
  EXPECT_EQ(area.bottom, client->height() - 2);
  // The painted surface is what the client area shows.
  QImage shown(client->size(), QImage::Format_RGB32);
  // With an empty region the whole client is rendered, so the equality holds only if the client
  // shows the surface unscaled and unshifted.
  client->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  EXPECT_TRUE(shown == Dlg().Surface());
}

TEST_F(MainWindow, TheStripPlacesTheThreeButtonsAndTheEntryBetweenThem) {
  Open();
  const QRect previous = Dlg().Button(IDC_PREVIOUS_YEAR)->Widget()->geometry();
  const QRect next = Dlg().Button(IDC_NEXT_YEAR)->Widget()->geometry();
  const QRect today = Dlg().Button(IDC_TODAY)->Widget()->geometry();
  const platform::ui::Rect entry = Dlg().YearEntry().GetRect();
  const platform::ui::Rect strip = Dlg().YearView().Strip().GetRect();
  const int w = strip.right - strip.left;
  // w is right minus left, and each term rounds down on its own: for w = 800 the Today button
  // starts at 800 - 100 - 33 = 667, is 66 wide, and sits 2 pixels inside the strip's top and
  // bottom.
  EXPECT_EQ(today, QRect(w - w / 8 - w / 24, strip.top + 2, w / 12, strip.Height() - 4));
  EXPECT_LT(previous.right(), entry.left);
  EXPECT_GT(next.left(), entry.right);
  EXPECT_EQ(previous.top(), strip.top + 2);
  EXPECT_EQ(next.height(), strip.Height() - 4);
  EXPECT_TRUE(Dlg().Button(IDC_TODAY)->Widget()->isVisible());
}

// At its smallest the window still shows the whole heading of the widest
// date, the year in its entry, the arrows and "Today", and month blocks
// whose font needs no floor.
TEST_F(MainWindow, CannotShrinkBelowALegibleStripAndMonthBlocks) {
  // Set before Open so the strip is laid out around this date's heading from the start.
  clock_.Set(At(2003, 9, 24));
  Open();
  // Asking for 200 by 150 must leave the window at its minimum size, which is larger both ways.
  Dlg().resize(200, 150);
  QApplication::processEvents();
  ASSERT_EQ(Dlg().size(), Dlg().minimumSize());
  EXPECT_GT(Dlg().width(), 200);
  EXPECT_GT(Dlg().height(), 150);

  const CToolbar& strip = Dlg().YearView().Strip();
  const QFontMetrics stripFont(strip.GetFont().Qt());
  ASSERT_EQ(strip.DateText(), "Wednesday  September 24   9/24/2003");
  // The heading may take at most half the strip's width.
  EXPECT_LE(stripFont.horizontalAdvance(QString::fromStdString(strip.DateText())), strip.GetRect().Width() / 2);
  const platform::ui::Rect entry = Dlg().YearEntry().GetRect();
  // Four nines in the strip's font check that the entry holds any four-digit year.
  EXPECT_LE(stripFont.horizontalAdvance("9999"), entry.Width());
  QFont todayFont = strip.GetFont().Qt();
  // The Today text is measured at the button's own pixel size, which differs from the strip's
  // font.
  todayFont.setPixelSize(Dlg().Button(IDC_TODAY)->GetFontSize());
  EXPECT_LE(QFontMetrics(todayFont).horizontalAdvance("Today"), Dlg().Button(IDC_TODAY)->Widget()->width());
  for (const int id : {IDC_PREVIOUS_YEAR, IDC_NEXT_YEAR}) {
    // Each arrow button is at least half as wide as the buttons are high, that height being the
    // strip's less 4.
    EXPECT_GE(Dlg().Button(id)->Widget()->width(), (strip.GetRect().Height() - 4) / 2) << id;
  }
  // The month blocks' area, below the strip.
  EXPECT_GE(views::FittingFontHeight(Dlg().YearView().GetArea()), views::kSmallestFont);
  // The grab is saved for looking at; only the save's success is checked.
  QDir().mkpath(SCREENSHOT_DIR);
  EXPECT_TRUE(Dlg().grab().save(QString(SCREENSHOT_DIR) + "/main_window_minimum.png"));
}

TEST_F(MainWindow, TheButtonsCarryTheirImagesAndTheTodayButtonTodaysHeading) {
  Open();
  EXPECT_EQ(Dlg().Button(IDC_PREVIOUS_YEAR)->GetGraphicImage(), "Left arrow");
  EXPECT_EQ(Dlg().Button(IDC_PREVIOUS_YEAR)->GetToolTipText(), "Back");
  EXPECT_EQ(Dlg().Button(IDC_NEXT_YEAR)->GetGraphicImage(), "Right arrow");
  EXPECT_EQ(Dlg().Button(IDC_NEXT_YEAR)->GetToolTipText(), "Next");
  EXPECT_EQ(Dlg().Button(IDC_TODAY)->GetGraphicImage(), "Today");
  // The tooltip carries today's long heading, the same text the strip shows for 18 June 2025.
  EXPECT_EQ(Dlg().Button(IDC_TODAY)->GetToolTipText(), CDateHeader().LongHeading(6, 18, 2025));
  EXPECT_TRUE(Dlg().Button(IDC_TODAY)->GetShowToolTip());
  // The strip sets the today button's text size from its own font.
  EXPECT_EQ(Dlg().Button(IDC_TODAY)->GetFontSize(), Dlg().YearView().Strip().FontHeight() * 95 / 100);
}

TEST_F(MainWindow, TheProgramIconIsTheWindowsIconAndShowsWhenMinimised) {
  Open();
  const QList<QSize> sizes = Dlg().windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  Dlg().showMinimized();
  ASSERT_TRUE(Dlg().isMinimized());
  const QImage painted = Dlg().Client()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage icon = DrawProgramIcon(32).convertToFormat(QImage::Format_ARGB32);
  // The 32-pixel icon is expected centred in the minimised client's grab; for a 160 by 100 grab
  // its corner is at 64, 34.
  const int left = (painted.width() - 32) / 2;
  const int top = (painted.height() - 32) / 2;
  // The page's middle and its heading as the icon draws them.
  for (const QPoint p : {QPoint(16, 24), QPoint(16, 9), QPoint(6, 20)}) {
    // Three sample points are compared instead of the whole icon.
    EXPECT_EQ(painted.pixel(left + p.x(), top + p.y()), icon.pixel(p)) << p.x() << "," << p.y();
  }
}

TEST_F(MainWindow, TheMenuBarIsMenu129WithNoHolidaysGreyed) {
  Open();
  const QList<QAction*> menus = Dlg().MenuBar()->actions();
  QStringList captions;
  for (const QAction* menu : menus) {
    captions << menu->text();
  }
  // Captions are compared with their & markers, so order and mnemonics are checked together.
  EXPECT_EQ(captions, (QStringList{"&Events", "&Backup", "&Password", "Holi&days", "&Help"}));
  EXPECT_FALSE(Dlg().MenuCommand(ID_HOLIDAYS_NONE)->isEnabled());
  EXPECT_EQ(Dlg().MenuCommand(ID_HOLIDAYS_NONE)->text(), "No Holidays");
  for (const int id : {ID_EVENTS_FIND, ID_EVENTS_PRINT, ID_BACKUP_IMPORT, ID_BACKUP_EXPORT, ID_HELP_HELP,
                       ID_HELP_ABOUT}) {
    ASSERT_NE(Dlg().MenuCommand(id), nullptr) << id;
    EXPECT_TRUE(Dlg().MenuCommand(id)->isEnabled()) << id;
  }
}

// One password row: the stored string and whether Create, Change and Remove should each be
// enabled.
struct PasswordCase {
  const char* what;
  std::string password;
  bool create, change, remove;
};

TEST_F(MainWindow, ThePasswordItemsFollowTheSettingsRow) {
  // Any non-empty stored value, even a single blank, counts as a password here: it enables Change
  // and Remove and disables Create.
  const PasswordCase cases[] = {
      {"no password", "", true, false, false},
      {"a password", "$argon2id$ x", false, true, true},
      {"a single blank", " ", false, true, true},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Written before Open because the items' state is expected right after opening, without any
    // menu being pulled down.
    SetPassword(c.password);
    Open();
    EXPECT_EQ(Dlg().MenuCommand(ID_PASSWORD_CREATE)->isEnabled(), c.create);
    EXPECT_EQ(Dlg().MenuCommand(ID_PASSWORD_CHANGE)->isEnabled(), c.change);
    EXPECT_EQ(Dlg().MenuCommand(ID_PASSWORD_REMOVE)->isEnabled(), c.remove);
    Close();
  }
}

// Day-menu and holiday commands whose number maps to nothing do nothing.
TEST_F(MainWindow, CommandsWithoutTheirDataDoNothing) {
  Open();
  // New Event without a day menu having been opened, and the ends of the day-menu and holiday
  // ranges, must show no box, pop no menu, open no modal dialog and leave the window up.
  for (const int id : {ID_DAYMENU_NEW_EVENT, ID_DAYMENU_LAST, ID_HOLIDAYS_ADD_FIRST, ID_HOLIDAYS_REMOVE_LAST}) {
    Dlg().OnCommand(id);
  }
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_TRUE(menus_.Calls().empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Dlg().isVisible());
}

TEST_F(MainWindow, TheHelpCommandOpensTheInstalledHelpFile) {
  // The help file is expected in the directory of the App Paths entry, named
  // TavloCalendarHelp.chm, with the executable's file name dropped.
  reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe",
                 "Path", "/opt/tavlo/TavloCalendar.exe");
  platform::shell::ScriptedHelpViewer viewer;
  // While scope lives, help requests are expected to reach viewer, which records the path instead
  // of opening anything.
  platform::shell::ScopedHelpViewer scope(viewer);
  Open();
  Dlg().MenuCommand(ID_HELP_HELP)->trigger();
  ASSERT_EQ(viewer.Shown().size(), 1u);
  EXPECT_EQ(viewer.Shown()[0], "/opt/tavlo/TavloCalendarHelp.chm");
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(MainWindow, StartsTheRemindersTimerAndTheMidnightTimer) {
  // 22:30:15.400 on today's date.
  clock_.Set(At(2025, 6, 18, 22, 30, 15, 400));
  Open();
  // The reminders timer repeats every 36,000,000 ms, ten hours.
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerReminders), 36000000);
  // 1 h 29 min 44 s to 23:59:59, and a second and a half.
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerMidnight), (3600 + 29 * 60 + 44) * 1000 + 1500);
  // The caret timer is not running right after opening.
  EXPECT_FALSE(Dlg().TimerPeriod(CMainDlg::kTimerCaret).has_value());
}

TEST_F(MainWindow, AReminderTimerFiresOnceAndStops) {
  Open();
  // Reminder timer ids come from this counter; incrementing it and arming with it gives id 21, so
  // it stood at 20 after opening.
  ++Dlg().ReminderTimerCounter();
  Dlg().SetTimer(Dlg().ReminderTimerCounter(), 20);
  ASSERT_EQ(Dlg().ReminderTimerCounter(), 21);
  ASSERT_EQ(Dlg().TimerPeriod(21), 20);
  // A reminder timer is one-shot: after one firing TimerPeriod has no value, while the ten-hour
  // reminders timer stays armed.
  QTRY_VERIFY_WITH_TIMEOUT(!Dlg().TimerPeriod(21).has_value(), 2000);
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerReminders), 36000000);
}

TEST_F(MainWindow, ShowDateMovesTheViewAndRefreshesTheMarksOfAnotherYear) {
  AddEvent(2031, 5, 6, "Later");
  Open();
  // A year of -1 is ignored and the selection stays on today.
  Dlg().ShowDate(-1, 1, 1);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 6, 18}));
  Dlg().ShowDate(2025, 2, 28);
  EXPECT_EQ((Selected()), (SelectedDate{2025, 2, 28}));
  // Moving to 2031 reloads the marks for that year, so 6 May shows its event while 7 May is
  // selected.
  Dlg().ShowDate(2031, 5, 7);
  EXPECT_EQ((Selected()), (SelectedDate{2031, 5, 7}));
  EXPECT_TRUE(Marked(5, 6));
}

TEST_F(MainWindow, RefreshingTheMarksShowsEventsAddedMeanwhile) {
  Open();
  EXPECT_FALSE(Marked(10, 10));
  AddEvent(2025, 10, 10, "Added");
  // The marks do not pick up the new row until RefreshMarks rereads the store.
  Dlg().RefreshMarks(true);
  EXPECT_TRUE(Marked(10, 10));
}

TEST_F(Midnight, MovesTheViewToTheNewYearWithTodaySelectedFromAnotherYear) {
  clock_.Set(At(2025, 12, 31, 23, 59, 59, 500));
  AddEvent(2026, 1, 1, "New Year");
  Open();
  // At 23:59:59.500 no whole seconds remain to 23:59:59, leaving only the extra 1.5 s; the half
  // second already past is not counted.
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerMidnight), 1500);
  // Two PageUps move the view from 2025 to 2027, away from the year midnight brings.
  Key(Qt::Key_PageUp);
  Key(Qt::Key_PageUp);
  ASSERT_EQ(Dlg().YearView().GetYear(), 2027);
  // The clock is moved past midnight before the 1.5 s timer fires, so the firing sees a new day
  // and moves the view to 2026 from 2027.
  clock_.Set(At(2026, 1, 1, 0, 0, 0, 700));
  QTRY_COMPARE_WITH_TIMEOUT(Dlg().YearView().GetYear(), 2026, 15000);
  EXPECT_EQ((Selected()), (SelectedDate{2026, 1, 1}));
  EXPECT_TRUE(Marked(1, 1));
  // Re-armed from 00:00:00.700: 86,399 whole seconds to 23:59:59, plus the same 1.5 s.
  EXPECT_EQ(Dlg().Button(IDC_TODAY)->GetToolTipText(), CDateHeader().LongHeading(1, 1, 2026));
  // Armed again for the next midnight.
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerMidnight), (86399 * 1000) + 1500);
}

TEST_F(Midnight, AFiringBeforeTheLastDaySeenHasPassedLeavesTheView) {
  // With the clock frozen, the 1.5 s timer fires while the date seen is still 31 December, so
  // nothing moves.
  clock_.Set(At(2025, 12, 31, 23, 59, 59, 500));
  Open();
  Key(Qt::Key_PageUp);
  // The clock stands still: the timer fires at the moment already seen.
  QTest::qWait(2200);
  EXPECT_EQ(Dlg().YearView().GetYear(), 2026);
  EXPECT_EQ((Selected()), (SelectedDate{2026, 1, 1}));
  // Re-armed with the same 1500 ms, since the clock still reads 23:59:59.500.
  EXPECT_EQ(Dlg().TimerPeriod(CMainDlg::kTimerMidnight), 1500);
}

// ------------------------------------------------------------- placement

void StorePlacement(const std::vector<std::pair<const char*, int>>& values) {
  // Each pair becomes one integer key in the section; keys not listed are left as the profile
  // already had them.
  for (const auto& [key, value] : values) {
    platform::profile::WriteProfileInt(kSection, key, value);
  }
}

// The default of -100 lets a missing key fail the checks instead of matching a stored value.
int Stored(const char* key) { return platform::profile::GetProfileInt(kSection, key, -100); }

// The primary screen's available geometry, which leaves out areas the desktop reserves.
QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// One stored placement and the geometry expected after opening with it.
struct RestoreCase {
  const char* what;
  std::vector<std::pair<const char*, int>> stored;
  // The expected geometry; nullopt means 930 by 610 centred on the screen,
  // as far as the screen holds it.
  std::optional<QRect> geometry;
};

TEST_F(Placement, IsRestoredFromTheProfileOrOpensAt930By610Centred) {
  // x2 and y2 are the right and bottom edges, so 40..740 by 30..530 opens 700 by 500; a missing
  // key, flags of -1 or y2 of -1 each fall back to the default size.
  const RestoreCase cases[] = {
      {"no profile", {}, std::nullopt},
      {"all six keys",
       {{"flags", 0}, {"showCmd", 1}, {"x1", 40}, {"y1", 30}, {"x2", 740}, {"y2", 530}},
       QRect(40, 30, 700, 500)},
      {"the last key missing",
       {{"flags", 0}, {"showCmd", 1}, {"x1", 40}, {"y1", 30}, {"x2", 740}},
       std::nullopt},
      {"flags -1", {{"flags", -1}, {"showCmd", 1}, {"x1", 40}, {"y1", 30}, {"x2", 740}, {"y2", 530}}, std::nullopt},
      {"y2 -1", {{"flags", 0}, {"showCmd", 1}, {"x1", 40}, {"y1", 30}, {"x2", 740}, {"y2", -1}}, std::nullopt},
  };
  const QRect area = WorkArea();
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The profile file is removed per case so keys from an earlier case, or those the last Close()
    // stored, cannot fill a gap in this one.
    std::filesystem::remove(platform::profile::ProfilePath());
    StorePlacement(c.stored);
    Open();
    if (c.geometry) {
      EXPECT_EQ(Dlg().geometry(), *c.geometry);
    } else {
      EXPECT_EQ(Dlg().height(), 610);
      // The offscreen screen (800 by 800 pixels) is narrower than 930; the
      // window takes its width less the frame.
      EXPECT_LE(Dlg().width(), 930);
      // The width may fall short of 930 only by what the screen lacks, keeping 16 pixels for the
      // frame.
      EXPECT_GE(Dlg().width(), std::min(930, area.width() - 16));
      // Centring is checked on the frame horizontally within 4 pixels, but on the client
      // vertically within 20, allowing for the title bar.
      EXPECT_LE(std::abs(Dlg().frameGeometry().center().x() - area.center().x()), 4);
      EXPECT_LE(std::abs(Dlg().geometry().center().y() - area.center().y()), 20);
      EXPECT_TRUE(area.contains(Dlg().frameGeometry()));
    }
    EXPECT_FALSE(Dlg().isMinimized());
    Close();
  }
}

// Placements saved on a 1920 by 1200 screen, on a monitor left of this one
// that is gone, and at twice the scale; this screen is 800 by 800.
TEST_F(Placement, APlacementFromOtherScreensOpensWithinThisOne) {
  // Each case stores all six keys, so each overwrites the previous case's values without removing
  // the profile.
  const RestoreCase cases[] = {
      {"lower right of a larger screen",
       {{"flags", 0}, {"showCmd", 1}, {"x1", 980}, {"y1", 580}, {"x2", 1910}, {"y2", 1190}},
       std::nullopt},
      {"a window larger than this screen",
       {{"flags", 0}, {"showCmd", 1}, {"x1", 10}, {"y1", 30}, {"x2", 1900}, {"y2", 1180}},
       std::nullopt},
      {"on a monitor that is gone",
       {{"flags", 0}, {"showCmd", 1}, {"x1", -1500}, {"y1", 100}, {"x2", -800}, {"y2", 600}},
       QRect(0, 100, 700, 500)},
      {"partly off the right and bottom edges",
       {{"flags", 0}, {"showCmd", 1}, {"x1", 300}, {"y1", 500}, {"x2", 1000}, {"y2", 1000}},
       QRect(0, 0, 700, 500)},
  };
  const QRect area = WorkArea();
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    StorePlacement(c.stored);
    Open();
    // On failure the frame's position and size are printed to show which way it left the screen.
    EXPECT_TRUE(area.contains(Dlg().frameGeometry()))
        << Dlg().frameGeometry().x() << "," << Dlg().frameGeometry().y() << " " << Dlg().frameGeometry().width()
        << "x" << Dlg().frameGeometry().height();
    // Moved, and shrunk no further than the screen needs.
    if (c.geometry) {
      // Where the stored 700 by 500 fits the screen, only the position changes, never the size.
      EXPECT_EQ(Dlg().size(), c.geometry->size());
    }
    // A window larger than the screen is shrunk only to the screen's width less 8, and never below
    // 700 where the screen allows it.
    EXPECT_GE(Dlg().frameGeometry().width(), std::min(area.width() - 8, 700));
    Close();
  }
}

TEST_F(Placement, AStoredMaximisedStateOpensMaximised) {
  // A showCmd of 3 opens maximised while the six keys still give the rectangle to restore to.
  StorePlacement({{"flags", 0}, {"showCmd", 3}, {"x1", 40}, {"y1", 30}, {"x2", 740}, {"y2", 530}});
  Open();
  EXPECT_TRUE(Dlg().isMaximized());
  EXPECT_EQ(Dlg().normalGeometry(), QRect(40, 30, 700, 500));
}

TEST_F(Placement, ClosingStoresTheNormalRectangleAndShowState) {
  Open();
  Dlg().setGeometry(50, 60, 700, 500);
  // QTRY_COMPARE waits for the window system to apply the geometry before Close() stores it.
  QTRY_COMPARE(Dlg().geometry(), QRect(50, 60, 700, 500));
  Close();
  EXPECT_EQ(Stored("flags"), 0);
  EXPECT_EQ(Stored("showCmd"), SW_SHOWNORMAL);
  EXPECT_EQ(Stored("x1"), 50);
  EXPECT_EQ(Stored("y1"), 60);
  // Right and bottom are stored as left plus width and top plus height: 50 + 700 = 750 and 60 +
  // 500 = 560.
  EXPECT_EQ(Stored("x2"), 750);
  EXPECT_EQ(Stored("y2"), 560);
  // The next start opens where this one ended.
  Open();
  EXPECT_EQ(Dlg().geometry(), QRect(50, 60, 700, 500));
}

TEST_F(Placement, ClosingWhileMinimisedStoresShow) {
  Open();
  Dlg().setGeometry(50, 60, 700, 500);
  Dlg().showMinimized();
  ASSERT_TRUE(Dlg().isMinimized());
  Close();
  // Minimised is stored as plain show, so the next start opens normal at the rectangle held before
  // minimising.
  EXPECT_EQ(Stored("showCmd"), SW_SHOW);
  EXPECT_EQ(Stored("x1"), 50);
  EXPECT_EQ(Stored("y2"), 560);
  Open();
  EXPECT_FALSE(Dlg().isMinimized());
  EXPECT_EQ(Dlg().geometry(), QRect(50, 60, 700, 500));
}

TEST_F(Placement, ClosingWhileMaximisedStoresTheRectangleToRestore) {
  Open();
  Dlg().setGeometry(50, 60, 800, 500);
  QTRY_COMPARE(Dlg().geometry(), QRect(50, 60, 800, 500));
  Dlg().showMaximized();
  QTRY_VERIFY(Dlg().isMaximized());
  Close();
  EXPECT_EQ(Stored("showCmd"), SW_SHOWMAXIMIZED);
  EXPECT_EQ(Stored("x1"), 50);
  // The rectangle stored is the one before maximising: 50 + 800 = 850.
  EXPECT_EQ(Stored("x2"), 850);
}

// ------------------------------------------------------- system menu, About

TEST_F(MainWindow, TheSystemMenuEndsWithASeparatorAndTheAboutItem) {
  Open();
  // Alt+Space brings up the system menu through the scripted menus, which record its items instead
  // of showing them.
  Key(Qt::Key_Space, Qt::AltModifier);
  ASSERT_EQ(menus_.Calls().size(), 1u);
  const std::vector<platform::ui::MenuItem>& items = menus_.Calls()[0].items;
  ASSERT_GE(items.size(), 2u);
  EXPECT_TRUE(items[items.size() - 2].separator);
  // The last item is compared whole; it carries command 16, the number the next test chooses.
  EXPECT_EQ(items.back(), (platform::ui::MenuItem{false, 16, "&About Tavlo...", true}));
}

TEST_F(MainWindow, SystemCommands16To31OpenTheAboutBox) {
  Open();
  // Both ends of the 16 to 31 range; ModalCloser closes the modal dialog that opens and reports
  // its class.
  for (const int id : {16, 31}) {
    ModalCloser closer;
    Dlg().OnSysCommand(id);
    EXPECT_EQ(closer.Kind(), "CAboutDlg") << id;
  }
  {
    ModalCloser closer;
    // Choosing 16 from the system menu reaches the same About box as calling OnSysCommand
    // directly.
    menus_.QueueChoice(16);
    Key(Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(closer.Kind(), "CAboutDlg");
  }
  // Other system commands keep their ordinary meaning.
  Dlg().OnSysCommand(0xF020);
  EXPECT_TRUE(Dlg().isMinimized());
}

TEST_F(About, ShowsTheIconTheTextsTheVersionAndTheLinkLaidOut) {
  // The About box reads its version from this registry value, shown as "version 2026.1".
  reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\TavloCalendar", "Version", "2026.1");
  Open();
  CAboutDlg about("", kTitle, &Dlg());
  QString caption;
  std::vector<std::pair<QString, QRect>> texts;
  QRect icon;
  QRect link;
  // The zero-delay shot runs once DoModal's loop has started, reads the texts and layout while the
  // box is up, then closes it so DoModal returns.
  QTimer::singleShot(0, &about, [&] {
    caption = about.windowTitle();
    for (const int id : {IDC_ABOUT_PRODUCT, IDC_ABOUT_VERSION, IDC_ABOUT_CREDIT, IDC_ABOUT_NOTICE}) {
      const QLabel* label = about.findChild<QLabel*>(QString::number(id));
      // A missing label is recorded as empty text and a null rectangle, so the later checks fail
      // instead of crashing.
      texts.emplace_back(label != nullptr ? label->text() : QString(), label != nullptr ? label->geometry() : QRect());
    }
    if (const QWidget* w = about.findChild<QLabel*>(QString::number(IDC_ABOUT_ICON))) icon = w->geometry();
    if (const QWidget* w = about.findChild<QWidget*>(QString::number(IDC_ABOUT_LINK))) link = w->geometry();
    about.close();
  });
  about.DoModal();
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(caption, "About TavloCalendar\u2122");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].first, "TavloCalendar\u2122 ");
  EXPECT_EQ(texts[1].first, "version 2026.1");
  EXPECT_FALSE(texts[2].first.isEmpty());
  EXPECT_FALSE(texts[3].first.isEmpty());
  const CResizeStandards standards;
  const int m = standards.m();
  const int l = standards.L();
  const int w = about.width();
  const int h = about.height();
  // The box is S(370) by S(160) and the icon sits at the left margin, centred in the height less
  // S(14).
  EXPECT_EQ(about.size(), QSize(standards.S(370), standards.S(160)));
  EXPECT_EQ(icon, QRect(m, (h - standards.S(14) - 32) / 2, 32, 32));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The four texts take one row of height l each, from the top margin, leaving an icon-wide
    // column and two margins on both sides; with m = 10 and l = 20 the third text is at y 50.
    EXPECT_EQ(texts[i].second, QRect(2 * m + 32, m + static_cast<int>(i) * l, w - 4 * m - 64, l)) << i;
  }
  // The link takes the fifth row, at m + 4l: 90 with m = 10 and l = 20.
  EXPECT_EQ(link, QRect(2 * m + 32, m + 4 * l, w - 4 * m - 64, l));
}

TEST_F(About, OnTheOlderSystemsTheCaptionHasNoTradeMark) {
  Open();
  // With an older system's name the caption drops the trade mark, and the title's leading blank
  // does not reach it.
  CAboutDlg about("Microsoft Windows 98", " TavloCalendar", &Dlg());
  QString caption;
  QTimer::singleShot(0, &about, [&] {
    caption = about.windowTitle();
    about.close();
  });
  about.DoModal();
  EXPECT_EQ(caption, "TavloCalendar");
}

TEST_F(About, WithoutTheVersionKeySaysSoAndShowsAnEmptyVersion) {
  // Without the key, a box reports the missing version and the version label keeps only its
  // prefix.
  reg::DeleteKey(reg::Root::LocalMachine, "SOFTWARE\\TavloCalendar");
  Open();
  CAboutDlg about("", kTitle, &Dlg());
  QTimer::singleShot(0, &about, [&] { about.close(); });
  about.DoModal();
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "TavloCalendar version not found !");
  EXPECT_EQ(about.VersionText(), "version ");
}

TEST_F(About, TheHelpMenusItemOpensIt) {
  Open();
  ModalCloser closer;
  // The Help menu's About item opens the same box as the system menu.
  Dlg().MenuCommand(ID_HELP_ABOUT)->trigger();
  EXPECT_EQ(closer.Kind(), "CAboutDlg");
}

}  // namespace
}  // namespace main_window_testing
