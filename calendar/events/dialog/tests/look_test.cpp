// Placement in the profile, the layout when resized, and pictures of the
// dialog for a person to look at.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include "calendar/events/dialog/tests/dialog_fixture.h"
#include "platform/profile/profile.h"

namespace {

using namespace event_ids;

void SaveShot(QWidget& widget, const char* name) {
  QDir().mkpath(SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SCREENSHOT_DIR) + "/" + name + ".png"));
}

TEST_F(EventDialogTest, EmptyProfileOpensAt620By450Centred) {
  OpenNew();
  EXPECT_EQ(dialog_->size(), QSize(620, 450));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(std::abs(dialog_->geometry().center().x() - screen.center().x()), 2);
  EXPECT_LE(std::abs(dialog_->geometry().center().y() - screen.center().y()), 2);
  Click(kCancel);
}

TEST_F(EventDialogTest, ReopeningRestoresSizeAndPosition) {
  OpenNew();
  dialog_->setGeometry(40, 60, 700, 500);
  Click(kCancel);
  EXPECT_EQ(platform::profile::GetProfileInt(CEventDialog::kPlacementSection, "x1", -1), 40);
  OpenNew();
  EXPECT_EQ(dialog_->geometry(), QRect(40, 60, 700, 500));
  Click(kCancel);
}

TEST_F(EventDialogTest, FieldsFollowTheWindowsSize) {
  OpenNew();
  dialog_->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(Control(kSubject)->geometry().right(), 900 - 3 - 1);
  EXPECT_EQ(Control(kText)->geometry().bottom(), 700 - 3 - 1);
  const QRect header = Control(kHeader)->geometry();
  const QRect picker = Control(kDate)->geometry();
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
      EXPECT_GT(button.left(), previousRight) << id;
      previousRight = button.right();
    }
    EXPECT_LT(previousRight, size.width()) << size.width();
  }
  Click(kCancel);
}

TEST_F(EventDialogTest, TextScrollBarOnlyWhenTheLinesDoNotFit) {
  OpenNew();
  auto* text = ControlAs<QPlainTextEdit>(kText);
  text->setPlainText("one\ntwo");
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  text->setPlainText(QString("line\n").repeated(60));
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  Click(kCancel);
}

struct ShotCase {
  const char* name;
  bool maximised;
};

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
    SaveShot(*dialog_, (std::string(kind) + "_" + GetParam().name).c_str());
    Click(kCancel);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogLookTest, ::testing::Values(ShotCase{"620x450", false}, ShotCase{"1280x800", true}));

}  // namespace
