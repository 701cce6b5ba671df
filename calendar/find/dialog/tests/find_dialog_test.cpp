// The find dialog run modally on the real calendar: searching, paging by
// keys and by the scroll bar, opening a found event and going to its date.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <algorithm>

#include "calendar/events/dialog/event_dialog.h"
#include "calendar/find/dialog/tests/find_fixture.h"
#include "common/resize_standards.h"
#include "platform/text/text.h"
#include "platform/ui/tests/user_input.h"

namespace find_testing {
namespace {

struct NameOf {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using Strings = std::vector<std::string>;

// Builds the detail lines SeedMany's events show: time, two spaces, subject. Both ends are
// inclusive, so Pianos(7, 7) is the single line "9:00 am  Piano 7".
Strings Pianos(int from, int to) {
  Strings details;
  for (int n = from; n <= to; ++n) details.push_back("9:00 am  Piano " + std::to_string(n));
  return details;
}

// Searches all descendants by object name, while Control looks only at direct children.
QScrollBar* Bar(CFindDialog& dialog) {
  return dialog.findChild<QScrollBar*>(QString::number(CFindDialog::kScrollBarId));
}

// The steps leave the dialog open, so Run presses Escape.
TEST_F(FindDialogTest, OpensEmptyWithTheEditFocusedAndTheScrollBarHidden) {
  const int result = Run([this] {
    EXPECT_EQ(Dlg().windowTitle(), " Find");
    const CResizeStandards s;
    EXPECT_EQ(Dlg().size(), QSize(s.S(470), s.S(380)));
    EXPECT_EQ(Dlg().focusWidget(), Control(CFindDialog::kEditId));
    EXPECT_FALSE(ScrollBarShown());
    EXPECT_FALSE(Dlg().List().HasRows());
    EXPECT_FALSE(Dlg().windowIcon().isNull());
  });
  // Escape cancels, and a cancelled dialog has no date to go to.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(Dlg().GoToDate());
}

TEST_F(FindDialogTest, NothingFoundSaysSo) {
  Seed("Dentist", 1, 9);
  Run([this] {
    Search("zebra");
    EXPECT_FALSE(Dlg().List().HasRows());
    EXPECT_FALSE(ScrollBarShown());
    // "no records found" stands across the middle of the dialog.
    const QImage picture = Picture();
    const platform::ui::Rect& list = Dlg().List().ListRect();
    // Counts dark pixels, gray below 100, in a 16-pixel band across the list at the dialog's
    // vertical middle. More than 20 means text was drawn there.
    int ink = 0;
    for (int x = list.left; x < list.right; ++x) {
      for (int y = Dlg().height() / 2 - 8; y < Dlg().height() / 2 + 8; ++y) ink += qGray(picture.pixel(x, y)) < 100;
    }
    EXPECT_GT(ink, 20);
    SaveShot("no-results");
    // An empty result is drawn in the list, not reported in a message box.
    EXPECT_TRUE(boxes_.Calls().empty());
  });
}

// One row of the count table. For "Seven" the bar's maximum is 7 while the scroll model's RangeMax
// is 12.
struct CountCase {
  const char* name;
  int events;
  bool scrollBar;
  int lastPosition;  // the scroll bar's largest value
  int rangeMax;
};

void PrintTo(const CountCase& row, std::ostream* os) { *os << row.name; }

class FindCount : public FindDialogTest, public ::testing::WithParamInterface<CountCase> {};

// At most six rows show. The bar appears only beyond six events, so six events still have no bar.
TEST_P(FindCount, ScrollBarOnlyBeyondOnePage) {
  const CountCase& c = GetParam();
  SeedMany(c.events);
  Run([this, &c] {
    Search("piano");
    EXPECT_EQ(Shown(), Pianos(1, std::min(c.events, 6)));
    EXPECT_EQ(ScrollBarShown(), c.scrollBar);
    // Returning ends only the steps; Run then closes the dialog with Escape.
    if (!c.scrollBar) return;
    QScrollBar* bar = Bar(Dlg());
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), c.lastPosition);
    EXPECT_EQ(bar->pageStep(), 6);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(Dlg().Scroll().RangeMax(), c.rangeMax);
  });
}

INSTANTIATE_TEST_SUITE_P(Counts, FindCount,
                         ::testing::Values(CountCase{"Four", 4, false, 0, 0}, CountCase{"ExactlySix", 6, false, 0, 0},
                                           CountCase{"Seven", 7, true, 7, 12}),
                         NameOf());

// With seven events, PageDown from 1 lands on 7, where the page holds only Piano 7. Down cannot
// pass 7, the bar's maximum, and PageUp goes back to 1.
TEST_F(FindDialogTest, SevenResultsPageToTheSeventhAndBack) {
  SeedMany(7);
  Run([this] {
    Search("piano");
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Shown(), Pianos(7, 7));
    EXPECT_EQ(Bar(Dlg())->value(), 7);
    Key(Qt::Key_Down);
    EXPECT_EQ(Dlg().Scroll().Position(), 7);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Shown(), Pianos(1, 6));
  });
}

// The keys page whatever control has the focus, the scroll bar follows,
// and the scroll bar pages the list.
TEST_F(FindDialogTest, TwentyResultsPageByKeysAndByTheScrollBar) {
  // With 20 events the last position is 19, whose page shows Piano 19 and 20.
  SeedMany(20);
  Run([this] {
    // Upper case still finds "Piano n", so the search ignores case.
    Search("PIANO");
    ASSERT_TRUE(ScrollBarShown());
    QScrollBar* bar = Bar(Dlg());
    EXPECT_EQ(bar->maximum(), 19);

    Key(Qt::Key_PageDown);
    EXPECT_EQ(Shown(), Pianos(7, 12));
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), Pianos(8, 13));
    // Moves the focus off the edit to show that paging keys still reach the list.
    Control(CFindDialog::kFindId)->setFocus();
    Key(Qt::Key_PageDown);
    // Two pages from 8 would reach 20, but the position stops at 19.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Shown(), Pianos(19, 20));
    EXPECT_EQ(bar->value(), 19);
    // Already at the last position, Down changes nothing.
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), Pianos(19, 20));
    SaveShot("twenty-results-scrolled");
    Key(Qt::Key_Up);
    EXPECT_EQ(Shown(), Pianos(18, 20));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Shown(), Pianos(12, 17));
    EXPECT_EQ(bar->value(), 12);

    // The groove above the handle pages up, the bottom arrow steps down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->width() + 3));
    EXPECT_EQ(Shown(), Pianos(6, 11));
    EXPECT_EQ(bar->value(), 6);
    // The bottom arrow's centre steps by one line, from 6 to 7.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
    EXPECT_EQ(Shown(), Pianos(7, 12));
    EXPECT_EQ(Dlg().Scroll().Position(), 7);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Shown(), Pianos(7, 12));
  });
}

// The wheel over the results moves them as it moves the scroll bar: by the
// desktop's lines per notch.
TEST_F(FindDialogTest, TheWheelOverTheResultsScrollsThem) {
  SeedMany(20);
  Run([this] {
    Search("piano");
    // The expected positions are written in the desktop's lines per notch, so the test holds for
    // any setting.
    const int lines = QApplication::wheelScrollLines();
    // A negative delta scrolls down: one notch moves from 1 to 1 + lines.
    platform::ui::testing::Wheel(&Dlg(), RowPoint(3), -1);
    EXPECT_EQ(Shown(), Pianos(1 + lines, 6 + lines));
    EXPECT_EQ(Bar(Dlg())->value(), 1 + lines);
    // Two more notches add 2 * lines, giving 1 + 3 * lines.
    platform::ui::testing::Wheel(&Dlg(), RowPoint(5), -2);
    EXPECT_EQ(Shown(), Pianos(1 + 3 * lines, 6 + 3 * lines));
    // A notch over the scroll bar moves the list back by one notch's lines.
    platform::ui::testing::Wheel(Bar(Dlg()), {}, 1);
    EXPECT_EQ(Shown(), Pianos(1 + 2 * lines, 6 + 2 * lines));
    // Five notches up stop at position 1.
    platform::ui::testing::Wheel(&Dlg(), RowPoint(1), 5);
    EXPECT_EQ(Shown(), Pianos(1, 6));
    EXPECT_EQ(Dlg().Scroll().Position(), 1);
  });
}

TEST_F(FindDialogTest, EnterSearchesAndANewSearchStartsAtTheTop) {
  SeedMany(20);
  // Its text holds "piano", so the first search finds 21 events.
  Seed("Recital", 3, 1, "7:30 pm", "none", "piano pieces");
  Run([this] {
    Search("piano");
    Key(Qt::Key_PageDown);
    // The new search shows only the recital from the top, whatever page the last search was on.
    Search("recital");
    EXPECT_EQ(Shown(), Strings{"7:30 pm  Recital"});
    EXPECT_FALSE(ScrollBarShown());
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Shown(), Strings{"7:30 pm  Recital"});
    // "pieces" is only in the event's text, so the search looks at the text as well as the
    // subject.
    Search("pieces");
    EXPECT_EQ(Shown(), Strings{"7:30 pm  Recital"});
  });
  // The rows of the last search remain after the dialog has closed.
  EXPECT_TRUE(Dlg().List().HasRows());
}

TEST_F(FindDialogTest, PointingAtARowLightsItWithTheHandCursor) {
  Seed("Dentist", 1, 9, "9:00 am");
  Seed("Dentist again", 1, 10);
  Seed("Dentist once more", 1, 11);
  Seed("Dentist at last", 1, 12);
  Run([this] {
    Search("dentist");
    EXPECT_FALSE(Lit(2));
    // The pointer rests in the middle of row 2's band.
    Hover(2);
    EXPECT_EQ(Dlg().List().Hovered(), 2);
    EXPECT_TRUE(Lit(2));
    EXPECT_FALSE(Lit(1));
    EXPECT_EQ(Dlg().cursor().shape(), Qt::PointingHandCursor);
    SaveShot("hovered-row");

    // An empty band lights nothing.
    Hover(5);
    EXPECT_EQ(Dlg().List().Hovered(), 0);
    for (int row = 1; row <= 6; ++row) EXPECT_FALSE(Lit(row)) << row;
    EXPECT_NE(Dlg().cursor().shape(), Qt::PointingHandCursor);

    Hover(4);
    EXPECT_TRUE(Lit(4));
    // Five pixels from the top is outside the list, so the highlight and the hand cursor go.
    QTest::mouseMove(&Dlg(), QPoint(Dlg().width() / 2, 5));
    EXPECT_FALSE(Lit(4));
    EXPECT_NE(Dlg().cursor().shape(), Qt::PointingHandCursor);
    // Hovering alone opens no popup menu.
    EXPECT_TRUE(menus_.Calls().empty());
  });
}

TEST_F(FindDialogTest, LongLinesStayInsideTheList) {
  // A subject of 30 x's, a space and 200 W's, far wider than the list.
  Seed(std::string(300 / 10, 'x') + " " + std::string(200, 'W'), 1, 9, "11:30 pm");
  Run([this] {
    Search("xxx");
    const QImage picture = Picture();
    const platform::ui::Rect& list = Dlg().List().ListRect();
    int inside = 0;
    int beyond = 0;
    // Scans the first 40 pixel rows from the list's left edge to the dialog's right edge. Dark
    // pixels at or past list.right count as beyond.
    for (int y = list.top; y < list.top + 40; ++y) {
      for (int x = list.left; x < Dlg().width(); ++x) {
        (x < list.right ? inside : beyond) += qGray(picture.pixel(x, y)) < 100;
      }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(beyond, 0);
  });
}

// A subject too long for the list ends with "…": the last marks drawn are
// three dots on the baseline, not the cut stems of a letter.
TEST_F(FindDialogTest, ALongSubjectEndsWithAnEllipsis) {
  Seed("Hall " + std::string(200, 'H'), 1, 9, "11:30 pm");
  Run([this] {
    Search("hall");
    const QImage picture = Picture();
    const platform::ui::Rect& list = Dlg().List().ListRect();
    const int lh = Dlg().List().LineHeight();
    const auto ink = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < 100; };
    // Finds the ink's bounding box in the row's second line. Top and bottom start at the band's
    // opposite ends, so the first inked pixel sets both.
    int right = -1;
    int top = list.top + 2 * lh;
    int bottom = list.top + lh;
    for (int y = list.top + lh; y < list.top + 2 * lh; ++y) {
      for (int x = list.left; x < list.right; ++x) {
        if (!ink(x, y)) continue;
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // The text reaches within 30 pixels of the list's right edge, so it was cut short there.
    ASSERT_GT(right, list.right - 30);
    ASSERT_GT(bottom - top, 5);
    // In the rightmost inked column or the one before it, ink may appear only in the lowest third
    // of the box. Dots sit there, while a cut H stem would run the full height.
    for (int y = top; y <= bottom; ++y) {
      // Above the baseline's last few rows the end of the line is empty.
      if (ink(right, y) || ink(right - 1, y)) {
        EXPECT_GT(y, bottom - (bottom - top) / 3) << y;
      }
    }
  });
}

// Chinese in a subject comes from a fallback font that reaches lower than
// the list font; each line of a row is tall enough for it.
TEST_F(FindDialogTest, RowLinesFitTheFallbackFontsOfAMixedSubject) {
  const QString mixed = QString::fromUtf8("Tagung \u4f1a\u8bae \U0001f600 gjpq");
  Seed(mixed.toStdString(), 1, 9);
  Run([this, &mixed] {
    Search("tagung");
    ASSERT_EQ(Shown(), Strings{mixed.toStdString()});
    // Lays the string out in the edit's font, with its fallback fonts, to get the height of one
    // unclipped line.
    QTextLayout layout(mixed, Control(CFindDialog::kEditId)->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    EXPECT_GE(Dlg().List().LineHeight(), line.height());

    // Every row of ink the line has when drawn unclipped is in the list.
    QImage alone(QSize(Dlg().width(), 3 * Dlg().List().LineHeight()), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
      QPainter painter(&alone);
      painter.setFont(Control(CFindDialog::kEditId)->font());
      painter.setPen(Qt::black);
      painter.drawText(QPoint(0, Dlg().List().LineHeight() + qRound(line.ascent())), mixed);
    }
    // Counts the pixel rows holding any pixel unlike the background.
    const auto inkRows = [](const QImage& image, int from, int to, QRgb background) {
      int rows = 0;
      for (int y = from; y < to; ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x) any = image.pixel(x, y) != background;
        rows += any;
      }
      return rows;
    };
    const platform::ui::Rect& list = Dlg().List().ListRect();
    const int lh = Dlg().List().LineHeight();
    // The drawn second line of row 1, clipped to the list's width. Its background is taken from
    // its top-right pixel.
    const QImage drawn = Picture().copy(list.left, list.top + lh, list.Width(), lh);
    // Clipping would lose ink rows, so the line in the list must hold at least as many as the
    // unclipped drawing.
    EXPECT_GE(inkRows(drawn, 0, drawn.height(), drawn.pixel(drawn.width() - 1, 0)),
              inkRows(alone, 0, alone.height(), qRgb(255, 255, 255)));
  });
}

// Only one event is seeded, so row 3's band is empty.
TEST_F(FindDialogTest, ClicksOnAnEmptyBandDoNothing) {
  Seed("Dentist", 1, 9);
  Run([this] {
    Search("dentist");
    ClickRow(3);
    ClickRow(3, Qt::RightButton);
    EXPECT_TRUE(menus_.Calls().empty());
    EXPECT_TRUE(Dlg().isVisible());
  });
  // No event was opened, so the marks were never refreshed.
  EXPECT_EQ(marksRefreshed_, 0);
}

// The event is changed in the event dialog opened from the list; the list
// is searched again and stays where it was.
TEST_F(FindDialogTest, OpenEventChangeAndOkRebuildsTheListInPlace) {
  SeedMany(20);
  Run([this] {
    Search("piano");
    Key(Qt::Key_PageDown);
    std::string opened;
    // Runs once the event dialog is modal. It appends " duet" to the subject and saves with
    // Ctrl+S.
    WhenModal<CEventDialog> edit([&opened](CEventDialog& event) {
      auto* subject = event.findChild<QLineEdit*>(QString::number(CEventDialog::kSubjectId));
      opened = subject->text().toStdString();
      QTest::keyClicks(subject, " duet");
      QTest::keyClick(subject, Qt::Key_S, Qt::ControlModifier);
    });
    // After PageDown the page starts at Piano 7, so row 2 is Piano 8.
    ClickRow(2);
    EXPECT_TRUE(edit.Ran());
    EXPECT_EQ(opened, "Piano 8");
    Strings expected = Pianos(7, 12);
    expected[1] = "9:00 am  Piano 8 duet";
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(Dlg().Scroll().Position(), 7);
    // Saving refreshes the marks once and runs one reminder scan.
    EXPECT_EQ(marksRefreshed_, 1);
    EXPECT_EQ(scans_, 1);
    EXPECT_EQ(Dlg().focusWidget(), Control(CFindDialog::kEditId));
    // The marks ran their own query on the shared set; paging still pages
    // the search.
    Key(Qt::Key_PageDown);
    // The refresh ran another query on the shared set, yet the next page is the search's 13 to 18.
    EXPECT_EQ(Shown(), Pianos(13, 18));
  });
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Far more results than a page: paging by keys and by the scroll bar reads
// them as it goes, and an event deleted far down is gone from the list that
// is searched again in place.
TEST_F(FindDialogTest, DeletingAnEventFarDownTheResultsRebuildsTheListInPlace) {
  for (int n = 1; n <= 40; ++n) {
    // Events 1 to 28 fall on 1 to 28 February; 29 to 40 fall on 1 to 12 March.
    Seed(platform::text::Format("Piano %d", n), 2 + (n - 1) / 28, 1 + (n - 1) % 28, "9:00 am");
  }
  Run([this] {
    Search("piano");
    QScrollBar* bar = Bar(Dlg());
    EXPECT_EQ(bar->maximum(), 37);
    // Five pages from 1 give 7, 13, 19, 25 and 31.
    for (int page = 0; page < 5; ++page) Key(Qt::Key_PageDown);
    EXPECT_EQ(Shown(), Pianos(31, 36));
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), Pianos(32, 37));
    // The bottom arrow steps down, the groove above the handle pages up.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
    EXPECT_EQ(Shown(), Pianos(33, 38));
    // The groove above the handle pages up from 33 to 27.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->width() + 3));
    EXPECT_EQ(Shown(), Pianos(27, 32));
    Key(Qt::Key_PageDown);
    // 27 to 33 to 39, which stops at the last position, 37.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Shown(), Pianos(37, 40));

    WhenModal<CEventDialog> remove([](CEventDialog& event) {
      QTest::mouseClick(event.findChild<QWidget*>(QString::number(CEventDialog::kDeleteId)), Qt::LeftButton);
    });
    // Row 2 of the page at 37 is Piano 38.
    ClickRow(2);
    EXPECT_TRUE(remove.Ran());
    Strings expected = Pianos(37, 40);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(Dlg().Scroll().Position(), 37);
    EXPECT_EQ(bar->maximum(), 37);
    // Pages from 37 reach 1 after six steps (31, 25, 19, 13, 7, 1); the seventh stays there.
    for (int page = 0; page < 7; ++page) Key(Qt::Key_PageUp);
    EXPECT_EQ(Shown(), Pianos(1, 6));
  });
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // The single message box is the delete confirmation from the event dialog.
  EXPECT_EQ(boxes_.Calls()[0].text, "Event is about to be deleted.");
  EXPECT_EQ(marksRefreshed_, 1);
}

// Renaming Piano 7 away leaves six results. Position 7 no longer exists, so the list goes back to
// 1 and the bar hides.
TEST_F(FindDialogTest, AnEventChangedOutOfTheResultsLeavesThePlaceThatStillExists) {
  SeedMany(7);
  Run([this] {
    Search("piano");
    Key(Qt::Key_PageDown);
    WhenModal<CEventDialog> rename([](CEventDialog& event) {
      auto* subject = event.findChild<QLineEdit*>(QString::number(CEventDialog::kSubjectId));
      subject->selectAll();
      QTest::keyClicks(subject, "Violin");
      QTest::keyClick(subject, Qt::Key_S, Qt::ControlModifier);
    });
    ClickRow(1);
    EXPECT_TRUE(rename.Ran());
    EXPECT_EQ(Shown(), Pianos(1, 6));
    EXPECT_FALSE(ScrollBarShown());
  });
}

TEST_F(FindDialogTest, CancelInTheEventDialogRefreshesNothing) {
  Seed("Dentist", 1, 9);
  Run([this] {
    Search("dentist");
    // The popup menu returns Open Event once it is shown.
    menus_.QueueChoice(CFindDialog::kOpenEvent);
    WhenModal<CEventDialog> cancel([](CEventDialog& event) {
      QTest::mouseClick(event.findChild<QWidget*>(QString::number(CEventDialog::kCancelId)), Qt::LeftButton);
    });
    ClickRow(1, Qt::RightButton);
    EXPECT_TRUE(cancel.Ran());
    ASSERT_EQ(menus_.Calls().size(), 1u);
    const auto& items = menus_.Calls()[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "Open Event");
    // Checks both the menu ids and the item texts.
    EXPECT_EQ(items[0].id, 36810);
    EXPECT_EQ(items[1].text, "Go To Event");
    EXPECT_EQ(items[1].id, 36811);
    const QPoint global = Dlg().mapToGlobal(RowPoint(1));
    // The menu opens at the clicked point, in screen coordinates.
    EXPECT_EQ(menus_.Calls()[0].screenPoint, (platform::ui::Point{global.x(), global.y()}));
    EXPECT_TRUE(Dlg().isVisible());
  });
  EXPECT_EQ(marksRefreshed_, 0);
  // Cancel saves nothing: no marks refresh and no reminder scan.
  EXPECT_EQ(scans_, 0);
}

// The clock's time, and the date the dialog must go to.
struct GoToCase {
  const char* name;
  platform::DateTime now;
  int year, month, day;
};

void PrintTo(const GoToCase& row, std::ostream* os) { *os << row.name; }

class GoToEvent : public FindDialogTest, public ::testing::WithParamInterface<GoToCase> {};

// Every third year on 4 July from 2003 to 2009.
TEST_P(GoToEvent, ClosesWithTheNextOccurrenceAfterNowOrTheLast) {
  // The recurrence string is stored as given. The search for "downtown" finds it through the
  // event's text.
  Seed("Parade", 7, 4, " all day", "003,Y,###,07,04,2003,2010", "downtown");
  clock_.Set(GetParam().now);
  const int result = Run([this] {
    Search("downtown");
    EXPECT_EQ(Dlg().List().Row(1).heading, "recurs from 7/4/2003 to 7/4/2009");
    // An all-day event's detail is its subject alone, with no time before it.
    EXPECT_EQ(Shown(), Strings{"Parade"});
    menus_.QueueChoice(CFindDialog::kGoToEvent);
    ClickRow(1, Qt::RightButton);
  });
  // Choosing Go To Event closes the dialog itself with OK, so Run presses no Escape.
  EXPECT_EQ(result, IDOK);
  ASSERT_TRUE(Dlg().GoToDate());
  EXPECT_EQ(*Dlg().GoToDate(), CQmDate(GetParam().year, GetParam().month, GetParam().day));
}

INSTANTIATE_TEST_SUITE_P(Now, GoToEvent,
                         ::testing::Values(GoToCase{"BeforeTheFirst", Noon(2003, 1, 8), 2003, 7, 4},
                                           GoToCase{"OnAnOccurrence", Noon(2006, 7, 4), 2009, 7, 4},
                                           GoToCase{"AfterAll", Noon(2026, 12, 15), 2009, 7, 4}),
                         NameOf());

TEST_F(FindDialogTest, ARejectedSearchIsReportedAndTheListKeepsItsRows) {
  Seed("Dentist", 1, 9);
  Run([this] {
    Search("dentist");
    // Renaming the table makes the next search fail. The expected message is the one
    // SearchErrorText gives for the rejected state.
    set_->GetConnection().Execute("ALTER TABLE Appointment RENAME TO Elsewhere");
    Search("other");
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, "Invalid search string. Please remove special characters.");
    EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(Shown(), Strings{"Dentist"});
    // Puts the table back so the rest of the run works on a whole calendar.
    set_->GetConnection().Execute("ALTER TABLE Elsewhere RENAME TO Appointment");
  });
}

// The saved search cannot be put back: the page says why and stays.
TEST_F(FindDialogTest, APageThatCannotBeReadIsReported) {
  SeedMany(8);
  Run([this] {
    Search("piano");
    set_->GetConnection().Execute("ALTER TABLE Appointment RENAME TO Elsewhere");
    try {
      // Runs a failing query of its own on the shared set. The search's rows are then no longer
      // the set's, so the next page must query again and fail.
      set_->DateRange("2003-01-01", "2003-12-31");
    } catch (const platform::odbc::DatabaseError&) {
    }
    Key(Qt::Key_PageDown);
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    // Checks that the text starts with "SQL error: ".
    EXPECT_EQ(boxes_.Calls()[0].text.rfind("SQL error: ", 0), 0u) << boxes_.Calls()[0].text;
    // After the failed read the page still shows the rows it had.
    EXPECT_EQ(Shown(), Pianos(1, 6));
    set_->GetConnection().Execute("ALTER TABLE Elsewhere RENAME TO Appointment");
  });
}

}  // namespace
}  // namespace find_testing
