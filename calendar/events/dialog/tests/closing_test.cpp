// Every way of closing the real dialog, with its questions.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "calendar/events/dialog/tests/dialog_fixture.h"

namespace {

using namespace event_ids;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;

// The question the dialog asks when Escape or the window close meets unsaved changes.
constexpr char kSaveQuestion[] = "Do you want to save changes ?";

// A loaded event that nothing has touched closes on Escape as a cancel, without any question.
TEST_F(EventDialogTest, EscapeOnAnUnchangedEventCancels) {
  Open(Seed("Dentist", "9:00 am"));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Result(), IDCANCEL);
  EXPECT_TRUE(Messages().empty());
}

// The scripted Yes answers the save question, so the new event is stored as one row and the dialog
// ends with IDOK.
TEST_F(EventDialogTest, EscapeOnAChangedEventAnsweredYesSaves) {
  OpenNew();
  TypeSubject("Dentist");
  boxes_.QueueAnswer(IDYES);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Messages(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(Result(), IDOK);
  EXPECT_EQ(Rows().size(), 1u);
}

// The first close is answered Cancel, which keeps the dialog open. The second is answered No,
// which closes it as a cancel and stores nothing.
TEST_F(EventDialogTest, WindowCloseAnsweredNoOrCancel) {
  OpenNew();
  TypeSubject("Dentist");
  boxes_.QueueAnswer(platform::ui::IDCANCEL);
  dialog_->close();
  EXPECT_FALSE(Closed());
  boxes_.QueueAnswer(IDNO);
  dialog_->close();
  EXPECT_EQ(Result(), IDCANCEL);
  EXPECT_TRUE(Rows().empty());
}

// The Cancel button drops the typed subject without the save question that Escape or close would
// ask.
TEST_F(EventDialogTest, CancelOnAChangedEventClosesWithoutAsking) {
  OpenNew();
  TypeSubject("Dentist");
  Click(kCancel);
  EXPECT_EQ(Result(), IDCANCEL);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Rows().empty());
}

// Alt+D reaches Delete. A new event with nothing typed simply ends as a cancel, without the delete
// confirmation.
TEST_F(EventDialogTest, DeleteOnAnUntouchedNewEventCancelsWithoutAQuestion) {
  OpenNew();
  Key(Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(Result(), IDCANCEL);
  EXPECT_TRUE(Messages().empty());
}

// Once a subject is typed, Delete asks for confirmation. The OK answer discards the new event and
// ends with IDOK, and no row is written.
TEST_F(EventDialogTest, DeleteOnATypedNewEventAsksAndDiscards) {
  OpenNew();
  TypeSubject("Dentist");
  boxes_.QueueAnswer(IDOK);
  Click(kDelete);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Event is about to be deleted."});
  EXPECT_EQ(Result(), IDOK);
  EXPECT_TRUE(Rows().empty());
}

// The reminder list is opened first, and Ctrl+S sent while it is open neither closes the dialog
// nor stores a row.
TEST_F(EventDialogTest, CtrlSWhileTheReminderListIsOpenDoesNothing) {
  OpenNew();
  TypeSubject("Dentist");
  QTest::mouseClick(Control(kReminder), Qt::LeftButton);
  QTest::keyClick(Control(kSubject), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(Rows().empty());
}

// Alt+S on an event with no changes closes as IDCANCEL rather than IDOK.
TEST_F(EventDialogTest, UnchangedSaveAndCloseCancels) {
  Open(Seed("Dentist", "9:00 am"));
  Key(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(Result(), IDCANCEL);
}

// The answer to the shared-time question, and whether the event is then stored and the dialog
// closed.
struct TakenCase {
  int answer;
  bool saved;
};

// Names each parameter in test output, e.g. "answer 6, saved".
void PrintTo(const TakenCase& c, std::ostream* out) { *out << "answer " << c.answer << (c.saved ? ", saved" : ", not saved"); }

class TimeTakenTest : public EventDialogTest, public ::testing::WithParamInterface<TakenCase> {};

// Breakfast is seeded at 9:00 am on the dialog's default date, and "9a" is typed for the new
// event, so saving asks about the shared time. With No, the focus may land on the combo box or on
// its line edit.
TEST_P(TimeTakenTest, AsksWhetherToShareTheTime) {
  Seed("Breakfast", "9:00 am");
  OpenNew();
  TypeTime("9a");
  TypeSubject("Call");
  boxes_.QueueAnswer(GetParam().answer);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Specified time used by a different event.\nDo you want to keep it?"});
  EXPECT_EQ(Closed(), GetParam().saved);
  EXPECT_EQ(Rows().size(), GetParam().saved ? 2u : 1u);
  if (!GetParam().saved) {
    EXPECT_TRUE(ControlAs<QComboBox>(kTime)->hasFocus() || ControlAs<QComboBox>(kTime)->lineEdit()->hasFocus());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, TimeTakenTest, ::testing::Values(TakenCase{IDYES, true}, TakenCase{IDNO, false}));

// A subject of blanks only counts as empty. The save is refused and the focus goes to the subject.
TEST_F(EventDialogTest, SubjectOfBlanksIsRefused) {
  OpenNew();
  TypeSubject("   ");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Subject must be entered."});
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(Control(kSubject)->hasFocus());
  EXPECT_TRUE(Rows().empty());
}

// Only the leading blanks are removed: "  Dentist " is stored as "Dentist ", keeping the trailing
// blank.
TEST_F(EventDialogTest, LeadingBlanksAreStripped) {
  OpenNew();
  TypeSubject("  Dentist ");
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].subject, "Dentist ");
}

// Return inside the text inserts a line break. In the subject it still does not close the dialog.
TEST_F(EventDialogTest, EnterNeverClosesAndStartsALineInTheText) {
  OpenNew();
  auto* text = ControlAs<QPlainTextEdit>(kText);
  text->setFocus();
  QTest::keyClicks(text, "a");
  Key(Qt::Key_Return);
  QTest::keyClicks(text, "b");
  EXPECT_EQ(text->toPlainText(), "a\nb");
  Control(kSubject)->setFocus();
  Key(Qt::Key_Return);
  EXPECT_FALSE(Closed());
}

}  // namespace
