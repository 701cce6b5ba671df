// Placement in the profile, the layout when resized, and pictures of the
// dialog for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "calendar/events/dialog/tests/dialog_fixture.h"
#include "platform/profile/profile.h"

namespace {

using namespace event_ids;

// Creates SCREENSHOT_DIR before grabbing so that the save has a folder to write to; the grab is
// saved as "<name>.png", and a false return from save fails the test.
void SaveShot(QWidget& widget, const char* name) {
  QDir().mkpath(SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SCREENSHOT_DIR) + "/" + name + ".png"));
}

TEST_F(EventDialogTest, EmptyProfileOpensAt620By450Centred) {
  OpenNew();
  EXPECT_EQ(dialog_->size(), QSize(620, 450));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Allows 2 pixels either way, so that halving an odd leftover width or height when centring does
  // not fail the check.
  EXPECT_LE(std::abs(dialog_->geometry().center().x() - screen.center().x()), 2);
  EXPECT_LE(std::abs(dialog_->geometry().center().y() - screen.center().y()), 2);
  Click(kCancel);
}

TEST_F(EventDialogTest, ReopeningRestoresSizeAndPosition) {
  OpenNew();
  dialog_->setGeometry(40, 60, 700, 500);
  Click(kCancel);
  // Cancel still stores the placement: the x1 key holds the left edge that setGeometry gave, 40.
  EXPECT_EQ(platform::profile::GetProfileInt(CEventDialog::kPlacementSection, "x1", -1), 40);
  OpenNew();
  EXPECT_EQ(dialog_->geometry(), QRect(40, 60, 700, 500));
  Click(kCancel);
}

// Placements saved on a larger screen, on a monitor that is gone and taller
// than this 800 by 800 screen.
TEST_F(EventDialogTest, APlacementFromOtherScreensOpensWithinThisOne) {
  // The four corners map onto the profile keys x1, y1, x2 and y2; each case spans x2 - x1 = 620,
  // the dialog's default width.
  struct Stored {
    const char* what;
    int x1, y1, x2, y2;
  };
  const Stored cases[] = {{"lower right of a 1920 by 1200 screen", 1280, 740, 1900, 1190},
                          {"on a monitor that is gone", -2000, 50, -1380, 500},
                          {"taller than the screen", 100, 0, 720, 1150}};
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.what);
    // flags and showCmd are written with the corners so that each case stores a whole placement;
    // every pass overwrites the previous case's keys.
    const std::pair<const char*, int> values[] = {{"flags", 0}, {"showCmd", 1}, {"x1", c.x1},
                                                  {"y1", c.y1}, {"x2", c.x2},   {"y2", c.y2}};
    for (const auto& [key, value] : values) {
      platform::profile::WriteProfileInt(CEventDialog::kPlacementSection, key, value);
    }
    OpenNew();
    const QRect frame = dialog_->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    EXPECT_EQ(dialog_->width(), 620);
    // The stored height must survive unless it exceeds the area less 80: the first case keeps 1190
    // - 740 = 450, and on an 800-high area the third case's 1150 only needs 720.
    EXPECT_GE(frame.height(), std::min(c.y2 - c.y1, area.height() - 80));
    Click(kCancel);
  }
}

TEST_F(EventDialogTest, FieldsFollowTheWindowsSize) {
  OpenNew();
  dialog_->resize(900, 700);
  QApplication::processEvents();
  // right() and bottom() are inclusive, so 900 - 3 - 1 = 896 leaves a 3-pixel margin at the right
  // and bottom edges.
  EXPECT_EQ(Control(kSubject)->geometry().right(), 900 - 3 - 1);
  EXPECT_EQ(Control(kText)->geometry().bottom(), 700 - 3 - 1);
  const QRect header = Control(kHeader)->geometry();
  const QRect picker = Control(kDate)->geometry();
  // The header and the date picker together are centred: the midpoint of their outer edges must
  // lie within 10 pixels of 450, half of 900.
  EXPECT_LE(std::abs((header.left() + picker.right()) / 2 - 450), 10);
  Click(kCancel);
}

TEST_F(EventDialogTest, NoButtonIsNarrowerThanItsCaptionAndPicture) {
  OpenNew();
  for (const QSize size : {QSize(620, 450), QSize(1280, 800)}) {
    dialog_->resize(size);
    QApplication::processEvents();
    int previousRight = 0;
    for (const int id : {kSave, kCancel, kDelete, kPrint, kRecurrence}) {
      const QRect button = Control(id)->geometry();
      EXPECT_GE(button.width(), Control(id)->sizeHint().width()) << id << " at " << size.width();
      // previousRight starts at 0, so the first button must start right of x = 0 and each later
      // one right of its neighbour, keeping them in order without overlap.
      EXPECT_GT(button.left(), previousRight) << id;
      previousRight = button.right();
    }
    // The last button, Recurrence, must end inside the window at both sizes.
    EXPECT_LT(previousRight, size.width()) << size.width();
  }
  Click(kCancel);
}

TEST_F(EventDialogTest, FirstRowGapsAreTenTenFortyTen) {
  OpenNew();
  const int ids[] = {kSave, kCancel, kDelete, kPrint, kRecurrence};
  const int gaps[] = {10, 10, 40, 10};
  for (std::size_t k = 0; k < std::size(gaps); ++k) {
    const QRect left = Control(ids[k])->geometry();
    const QRect right = Control(ids[k + 1])->geometry();
    // right() is inclusive, hence the + 1: a button ending at x = 99 followed by one at 110 leaves
    // a gap of 10. The 40 separates Delete from Cancel.
    EXPECT_EQ(right.left() - (left.right() + 1), gaps[k]) << ids[k + 1];
    EXPECT_EQ(right.top(), left.top());
  }
  // Save sits at the same 3-pixel margin as the other edges.
  EXPECT_EQ(Control(kSave)->geometry().topLeft(), QPoint(3, 3));
  Click(kCancel);
}

// The window cannot shrink below the size at which the whole first row of
// buttons and a line of the text still show.
TEST_F(EventDialogTest, CannotShrinkBelowItsFirstRow) {
  OpenNew();
  // 120 by 90 is smaller than the dialog allows, so the resize is clamped to its minimum size.
  dialog_->resize(120, 90);
  QApplication::processEvents();
  // Recurrence's inclusive right edge, plus 1, plus the 3-pixel margin.
  EXPECT_GE(dialog_->width(), Control(kRecurrence)->geometry().right() + 1 + 3);
  for (const int id : {kSave, kCancel, kDelete, kPrint, kRecurrence, kSubject}) {
    EXPECT_TRUE(dialog_->rect().contains(Control(id)->geometry())) << id;
  }
  EXPECT_GE(Control(kText)->height(), Control(kText)->minimumSizeHint().height());
  Click(kCancel);
}

// Every entry of the list fits the edit field beside the arrow.
TEST_F(EventDialogTest, TimeBoxFitsItsLongestEntry) {
  OpenNew();
  auto* box = ControlAs<QComboBox>(kTime);
  // The option is filled in as an editable box's would be, so that subControlRect returns the
  // arrow's rectangle as the style lays it out.
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = true;
  const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
  const QRect field = box->lineEdit()->geometry();
  EXPECT_LE(field.right(), arrow.left());
  const QFontMetrics metrics(box->lineEdit()->font());
  for (int i = 0; i < box->count(); ++i) {
    // The edit field draws its text 2 pixels in from either side.
    EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)) + 4, field.width()) << box->itemText(i).toStdString();
  }
  // The reminder box starts 30 pixels past the time box's inclusive right edge.
  EXPECT_EQ(Control(kReminder)->geometry().left(), box->geometry().right() + 1 + 30);
  Click(kCancel);
}

TEST_F(EventDialogTest, TextScrollBarOnlyWhenTheLinesDoNotFit) {
  OpenNew();
  auto* text = ControlAs<QPlainTextEdit>(kText);
  text->setPlainText("one\ntwo");
  // The policy is switched explicitly between AlwaysOff and AlwaysOn by line count, rather than
  // left to Qt.
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  text->setPlainText(QString("line\n").repeated(60));
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  Click(kCancel);
}

// name is both the test-name suffix and the screenshot file suffix.
struct ShotCase {
  const char* name;
  bool maximised;
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class DialogLookTest : public EventDialogTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(DialogLookTest, Screenshots) {
  const std::string timed = Seed("Dentist, Dr. Hale", "9:30 am", 9, "none", "Bring the X-ray pictures.\nParking behind the clinic.");
  const std::string series = Seed("Evening course", "7:00 pm", 10, "001,D,###,01102003,01162003", "Room 4, second floor");
  const std::pair<const char*, std::string> kinds[] = {
      {"new", CEventDialog::kNewEvent}, {"timed", timed}, {"recurring", series}};
  for (const auto& [kind, request] : kinds) {
    Open(request, 2003, 1, 9);
    dialog_->resize(GetParam().maximised ? QSize(1280, 800) : QSize(620, 450));
    QApplication::processEvents();
    // Files are named "<kind>_<size>", for example "timed_620x450.png".
    SaveShot(*dialog_, (std::string(kind) + "_" + GetParam().name).c_str());
    Click(kCancel);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogLookTest, ::testing::Values(ShotCase{"620x450", false}, ShotCase{"1280x800", true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
