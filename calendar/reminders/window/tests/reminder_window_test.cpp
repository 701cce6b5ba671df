// The reminder window driven as a user meets it: it opens, rings, flashes,
// scrolls, is dragged and is closed.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

#include "calendar/controls/brovik.h"
#include "calendar/reminders/window/tests/window_fixture.h"
#include "platform/ui/accessible.h"
#include "platform/ui/tests/user_input.h"

namespace {

namespace input = platform::ui::testing;
using platform::ui::Rgb;

// Points on the 15 by 114 scroll bar: its arrows and its track near either
// end; one over the message; the box that says which message is shown.
constexpr QPoint kUpArrow(7, 4);
constexpr QPoint kDownArrow(7, 110);
constexpr QPoint kTrackTop(7, 20);
constexpr QPoint kTrackBottom(7, 94);
constexpr QPoint kOverMessage(150, 100);
// Sits below the scroll bar, which ends at y 172.
constexpr QRect kPositionBox(289, 181, 80, 16);
constexpr QRect kMessageBox(14, 35, 336, 145);

// The pixels of the text in a part of the window, whichever its colours.
std::vector<QPoint> TextPixels(const QImage& image, const QRect& part) {
  std::vector<QPoint> text;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) {
      if (qRed(image.pixel(x, y)) < 200) text.emplace_back(x, y);
    }
  }
  return text;
}

class ReminderWindow : public WindowFixture {};

TEST_F(ReminderWindow, OpensTopMostWithoutCaptionAtTenTenWithItsCloseButton) {
  CReminderWindow& window = OpenWindow();
  EXPECT_EQ(window.geometry(), QRect(10, 10, 382, 217));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Reminder"));
  EXPECT_FALSE(window.windowIcon().isNull());
  // Clipped to the rounded outline: the corner pixel is outside.
  EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
  // 191 is the middle of the 382-pixel width, on the top edge; only the rounded corners are cut
  // away.
  EXPECT_TRUE(window.mask().contains(QPoint(191, 0)));
  EXPECT_TRUE(window.mask().contains(QPoint(6, 6)));
  // Controls are found by object names that are their ids as text, 1132 for the close button and
  // 1028 for the scroll bar.
  QWidget* close = window.findChild<QWidget*>(QStringLiteral("1132"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->geometry(), QRect(351, 10, 20, 20));
  EXPECT_EQ(close->toolTip(), QStringLiteral("close reminder"));
  EXPECT_EQ(window.findChild<QScrollBar*>(QStringLiteral("1028"))->geometry(), QRect(354, 58, 15, 114));
}

// The bell, the background and both frame colours, normal and highlighted.
TEST_F(ReminderWindow, PaintsTheBellAndTheFrameInBothStates) {
  OpenWindow();
  Add(4);
  struct State {
    const char* name;
    bool highlighted;
    const CReminderWindow::Colours& colours;
  };
  // Highlighted is awaited first, then normal, since the flash after a new message ends in the
  // normal colours; each wait lasts up to 2 s before the window is grabbed.
  for (const State& state : {State{"highlighted", true, CReminderWindow::kHighlighted},
                             State{"normal", false, CReminderWindow::kNormal}}) {
    SCOPED_TRACE(state.name);
    QTRY_COMPARE_WITH_TIMEOUT(window_->Highlighted(), state.highlighted, 2000);
    const QImage image = Grab();
    const Rgb text = CReminderWindow::kTextColour;
    EXPECT_EQ(Pixel(image, 19, 25), text);  // the bell's rim
    EXPECT_EQ(Pixel(image, 22, 25), text);
    EXPECT_EQ(Pixel(image, 23, 25), state.colours.background);  // a line leaves out its end point
    EXPECT_EQ(Pixel(image, 13, 24), text);
    EXPECT_EQ(Pixel(image, 20, 13), text);  // the top
    EXPECT_EQ(Pixel(image, 21, 18), state.colours.background);  // hollow
    EXPECT_EQ(Pixel(image, 100, 20), state.colours.background);
    // The frame reads as raised: its top and left edges take the outer colour, its bottom and
    // right edges the inner one, and row 1 is already background, so the top frame is one pixel
    // thick.
    EXPECT_EQ(Pixel(image, 191, 0), state.colours.outerFrame);  // top and left: outer frame
    EXPECT_EQ(Pixel(image, 0, 108), state.colours.outerFrame);
    EXPECT_EQ(Pixel(image, 191, 216), state.colours.innerFrame);  // bottom and right: inner frame
    EXPECT_EQ(Pixel(image, 381, 108), state.colours.innerFrame);
    EXPECT_EQ(Pixel(image, 191, 1), state.colours.background);
  }
}

TEST_F(ReminderWindow, ANewMessageRingsThreeTimesAndEndsInTheNormalColours) {
  OpenWindow();
  Add(4);
  EXPECT_FALSE(window_->Highlighted());
  EXPECT_TRUE(sound_.Calls().empty());  // the first ring comes 500 ms later
  // After three rings and the end of the flash, a further 700 ms, more than one 500 ms ring step,
  // must bring no fourth ring.
  WaitForQuiet();
  QTest::qWait(700);
  EXPECT_EQ(sound_.Calls(), (std::vector<std::string>{"play ding", "play ding", "play ding"}));
  EXPECT_FALSE(window_->Highlighted());
}

TEST_F(ReminderWindow, EachRingThatCannotBePlayedGivesTheBeep) {
  // With the sound unplayable, each ring still tries the sound first and then falls back to the
  // beep, giving six calls for three rings.
  sound_.SetPlayable(false);
  OpenWindow();
  Add(4);
  WaitForQuiet();
  EXPECT_EQ(sound_.Calls(), (std::vector<std::string>{"play ding", "beep", "play ding", "beep", "play ding", "beep"}));
}

TEST_F(ReminderWindow, TheScrollBarShowsFromTheSecondMessageOn) {
  OpenWindow();
  QScrollBar* bar = window_->ScrollBar();
  EXPECT_FALSE(bar->isVisible());
  Add(4);
  // Repainting before each visibility check makes sure any pending update of the bar has run.
  window_->repaint();
  EXPECT_FALSE(bar->isVisible());
  // The bar's range starts at 1, so a single message already puts it at 1 while it stays hidden.
  EXPECT_EQ(bar->value(), 1);
  Add(5);
  window_->repaint();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 2);
  // A new message moves the bar to the newest, at the maximum.
  EXPECT_EQ(bar->value(), 2);
  // Back to the first message: the bar stays.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(7, 4));
  EXPECT_EQ(bar->value(), 1);
  window_->repaint();
  EXPECT_TRUE(bar->isVisible());
}

// Scrolling shows the older message in the message box.
TEST_F(ReminderWindow, ScrollingUpShowsTheOlderMessage) {
  OpenWindow();
  Add(4, "Short");
  Add(5, "A much longer subject that is written over two lines of the box");
  const QImage newer = Grab();
  QTest::mouseClick(window_->ScrollBar(), Qt::LeftButton, {}, QPoint(7, 4));
  const QImage older = Grab();
  // Only the message box region, the same rectangle as kMessageBox, is compared; the two subjects
  // differ in length, so their pixels must differ.
  EXPECT_NE(newer.copy(14, 35, 336, 145), older.copy(14, 35, 336, 145));
  QTest::mouseClick(window_->ScrollBar(), Qt::LeftButton, {}, QPoint(7, 110));
  EXPECT_EQ(Grab().copy(14, 35, 336, 145), newer.copy(14, 35, 336, 145));
}

TEST_F(ReminderWindow, TheSixtyFirstMessageOverwritesTheOldestAndSixtyStayReachable) {
  OpenWindow();
  // The day runs through 1 + i % 28, so it stays between 1 and 28 and is always a valid March
  // date.
  for (int i = 1; i <= 61; ++i) window_->AddMessage(1 + i % 28, 3, 2025, "9:30 am", "Event " + std::to_string(i));
  QApplication::processEvents();
  QScrollBar* bar = window_->ScrollBar();
  // The 61st message overwrote the oldest, so the range stays 1 to 60 and the bar sits on the
  // newest.
  EXPECT_EQ(bar->maximum(), 60);
  EXPECT_EQ(bar->value(), 60);
  // Seventy clicks exceed the 59 steps needed, so this also shows the bar stopping at 1.
  for (int i = 0; i < 70; ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(7, 4));  // up to the top
  EXPECT_EQ(bar->value(), 1);
  // Entry 1 is now Event 2, Event 1 having been overwritten, and entry 60 is Event 61.
  EXPECT_NE(window_->Messages().TextAt(1).find("Event 2"), std::string::npos);
  EXPECT_NE(window_->Messages().TextAt(60).find("Event 61"), std::string::npos);
}

TEST_F(ReminderWindow, SaysUnderTheScrollBarWhichMessageOfHowManyIsShown) {
  OpenWindow();
  Add(4);
  EXPECT_EQ(window_->Position(), "");
  // With one message the position is empty and no text pixel appears in its box.
  EXPECT_TRUE(TextPixels(Grab(), kPositionBox).empty());
  Add(5);
  EXPECT_EQ(window_->Position(), "2 of 2");
  const std::vector<QPoint> second = TextPixels(Grab(), kPositionBox);
  EXPECT_FALSE(second.empty());
  input::MouseClick(window_->ScrollBar(), kUpArrow);
  EXPECT_EQ(window_->Position(), "1 of 2");
  const std::vector<QPoint> first = TextPixels(Grab(), kPositionBox);
  EXPECT_FALSE(first.empty());
  // The pixels differ because "1 of 2" and "2 of 2" are drawn with different digits.
  EXPECT_NE(first, second);
}

// Every way of scrolling moves one message, and none past either end; the
// message box then shows that message.
struct Scroll {
  const char* name;
  int from;
  std::function<void(CReminderWindow&)> act;
  int to;
};

void PrintTo(const Scroll& row, std::ostream* os) { *os << row.name; }

class ScrollingTheWindow : public WindowFixture, public ::testing::WithParamInterface<Scroll> {};

TEST_P(ScrollingTheWindow, MovesOneMessage) {
  OpenWindow();
  for (int day = 4; day <= 6; ++day) Add(day, "Event " + std::to_string(day));
  // Key rows send keys without a target widget, so the window must be active for them to reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  QScrollBar* bar = window_->ScrollBar();
  // Index 0 is left empty so a bar position indexes its own reference pixels directly.
  std::vector<std::vector<QPoint>> shown(4);
  for (int position = 1; position <= 3; ++position) {
    // Reference pixels are recorded for each position by setting the bar directly, before the
    // action under test.
    bar->setValue(position);
    shown[position] = TextPixels(Grab(), kMessageBox);
  }
  bar->setValue(GetParam().from);
  GetParam().act(*window_);
  EXPECT_EQ(bar->value(), GetParam().to);
  EXPECT_EQ(window_->Position(), std::to_string(GetParam().to) + " of 3");
  // Matching the reference shows the message box was redrawn for the new position.
  EXPECT_EQ(TextPixels(Grab(), kMessageBox), shown[GetParam().to]);
}

std::function<void(CReminderWindow&)> ClickBar(QPoint point) {
  return [point](CReminderWindow& window) { input::MouseClick(window.ScrollBar(), point); };
}

// A positive notch count moves toward the older message, as the WheelUp rows show; overBar sends
// the wheel to the scroll bar instead of the message area.
std::function<void(CReminderWindow&)> Wheel(int notches, bool overBar = false) {
  return [notches, overBar](CReminderWindow& window) {
    if (overBar) {
      input::Wheel(window.ScrollBar(), {}, notches);
    } else {
      input::Wheel(&window, kOverMessage, notches);
    }
  };
}

std::function<void(CReminderWindow&)> Key(Qt::Key key) {
  return [key](CReminderWindow&) { input::KeyClick(key); };
}

// Page keys move one message like the arrows, and the last three rows check that the first and
// last positions are not passed.
INSTANTIATE_TEST_SUITE_P(
    Reminders, ScrollingTheWindow,
    ::testing::Values(Scroll{"UpArrow", 2, ClickBar(kUpArrow), 1}, Scroll{"DownArrow", 2, ClickBar(kDownArrow), 3},
                      Scroll{"TrackAboveTheThumb", 3, ClickBar(kTrackTop), 2},
                      Scroll{"TrackBelowTheThumb", 1, ClickBar(kTrackBottom), 2},
                      Scroll{"WheelUpOverTheMessage", 2, Wheel(1), 1},
                      Scroll{"WheelDownOverTheMessage", 2, Wheel(-1), 3},
                      Scroll{"WheelOverTheScrollBar", 2, Wheel(1, true), 1}, Scroll{"UpKey", 2, Key(Qt::Key_Up), 1},
                      Scroll{"LeftKey", 2, Key(Qt::Key_Left), 1}, Scroll{"DownKey", 2, Key(Qt::Key_Down), 3},
                      Scroll{"RightKey", 2, Key(Qt::Key_Right), 3}, Scroll{"PageUpKey", 3, Key(Qt::Key_PageUp), 2},
                      Scroll{"PageDownKey", 1, Key(Qt::Key_PageDown), 2},
                      Scroll{"UpArrowAtTheFirst", 1, ClickBar(kUpArrow), 1},
                      Scroll{"WheelDownAtTheLast", 3, Wheel(-1), 3},
                      Scroll{"PageDownKeyAtTheLast", 3, Key(Qt::Key_PageDown), 3}),
    [](const ::testing::TestParamInfo<Scroll>& row) { return row.param.name; });

// A modal dialog blocks every other window; the reminder window answers all
// the same.
TEST_F(ReminderWindow, AnswersWhileAModalDialogRuns) {
  OpenWindow();
  Add(4, "One");
  Add(5, "Two");
  QDialog dialog;
  dialog.resize(300, 200);
  // WhileModal runs exec and, while the dialog is modal, runs the checks with the modal widget.
  input::WhileModal([&] { return dialog.exec(); }, [&](QWidget& modal) {
    input::MouseClick(window_->ScrollBar(), kUpArrow);
    EXPECT_EQ(window_->Position(), "1 of 2");
    input::Wheel(window_, kOverMessage, -1);
    EXPECT_EQ(window_->Position(), "2 of 2");
    // A click gives the window the focus, as a window manager does.
    window_->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), window_->windowHandle(), 2000);
    input::KeyClick(Qt::Key_PageUp);
    EXPECT_EQ(window_->Position(), "1 of 2");
    const QPoint start = window_->pos();
    input::MousePress(window_, QPoint(150, 190));
    input::MouseMove(window_, QPoint(190, 210));
    input::MouseRelease(window_, QPoint(150, 190));  // where the pointer is on the moved window
    // The window moves by the pointer's travel, 40 by 20, whatever the release point in window
    // coordinates.
    EXPECT_EQ(window_->pos(), start + QPoint(40, 20));
    input::MouseClick(window_->CloseButton()->Widget());
    // Closing runs the closed callback at once yet leaves the modal dialog open; the window itself
    // is found gone only after exec returns, hence the wait below.
    EXPECT_EQ(closedCalls_, 1);
    EXPECT_TRUE(modal.isVisible());
    dialog.reject();
  });
  QTRY_VERIFY_WITH_TIMEOUT(window_.isNull(), 2000);
}

TEST_F(ReminderWindow, TheMessageHoldsTheLongHeadingTheTimeAndTheSubject) {
  OpenWindow();
  window_->AddMessage(4, 3, 2025, "9:30 am", "Dentist");
  window_->AddMessage(5, 3, 2025, "----", "Holiday");
  // The heading is weekday, two spaces, month and day, three spaces and m/d/yyyy; the second line
  // is the time, two spaces and the subject, or only the subject when the time is "----".
  EXPECT_EQ(window_->Messages().TextAt(1), "Tuesday  March 4   3/4/2025\n9:30 am  Dentist");
  EXPECT_EQ(window_->Messages().TextAt(2), "Wednesday  March 5   3/5/2025\nHoliday");
}

struct Closing {
  const char* name;
  bool byButton;
};

void PrintTo(const Closing& row, std::ostream* os) { *os << row.name; }

class ClosingTheWindow : public WindowFixture, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingTheWindow, DestroysItAndTellsTheOwnerOnce) {
  OpenWindow();
  Add(4);
  if (GetParam().byButton) {
    QTest::mouseClick(window_->CloseButton()->Widget(), Qt::LeftButton);
  } else {
    QTest::keyClick(window_, Qt::Key_Escape);
  }
  // The callback has run by the time the close returns, and the later deletion must not run it
  // again.
  EXPECT_EQ(closedCalls_, 1);
  QTRY_VERIFY_WITH_TIMEOUT(window_.isNull(), 2000);
  EXPECT_EQ(closedCalls_, 1);
}

INSTANTIATE_TEST_SUITE_P(Reminders, ClosingTheWindow,
                         ::testing::Values(Closing{"CloseButton", true}, Closing{"Escape", false}),
                         [](const ::testing::TestParamInfo<Closing>& row) { return row.param.name; });

TEST_F(ReminderWindow, EnterDoesNothing) {
  OpenWindow();
  Add(4);
  QTest::keyClick(window_, Qt::Key_Return);
  QTest::keyClick(window_, Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_FALSE(window_.isNull());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(closedCalls_, 0);
}

TEST_F(ReminderWindow, APressAnywhereDragsTheWindow) {
  OpenWindow();
  Add(4);
  const QPoint start = window_->pos();
  // 150,190 lies below the message box and left of the position box, so the press lands on bare
  // background.
  QTest::mousePress(window_, Qt::LeftButton, {}, QPoint(150, 190));
  QTest::mouseMove(window_, QPoint(190, 210));
  QTest::mouseRelease(window_, Qt::LeftButton, {}, QPoint(190, 210));
  EXPECT_EQ(window_->pos(), start + QPoint(40, 20));
}

}  // namespace

// A screen reader finds an alert named by the message it shows and hears
// each message as it arrives.
TEST_F(ReminderWindow, IsAnAlertThatIsReadWhenAMessageArrives) {
  platform::ui::RecordedAccessibleEvents heard;
  const platform::ui::ScopedAccessibleEvents heardScope(heard);
  CReminderWindow& window = OpenWindow();
  // Add takes day, subject and time, so the time comes last here.
  Add(14, "Dentist", "9:30 am");
  Add(15, "Lunch", "----");
  QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
  // The name joins heading and text with a comma and a space where the message holds a newline,
  // and follows the message shown.
  EXPECT_EQ(alert->text(QAccessible::Name).toStdString(), "Saturday  March 15   3/15/2025, Lunch");
  EXPECT_EQ(alert->text(QAccessible::Value).toStdString(), "2 of 2");
  // One alert was raised per message, in the order the messages arrived.
  EXPECT_EQ(heard.Names(QAccessible::Alert),
            (std::vector<QString>{"Friday  March 14   3/14/2025, 9:30 am  Dentist",
                                  "Saturday  March 15   3/15/2025, Lunch"}));
  QAccessibleInterface* close = QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("1132"));
  EXPECT_EQ(close->role(), QAccessible::Button);
  EXPECT_FALSE(close->text(QAccessible::Name).isEmpty());
}
