// The day menu's commands through the real event dialog on the real
// calendar: a new event is saved and marked, an event's entry opens that
// event, and Cancel leaves the table and the marks as they were.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/events/dialog/event_dialog.h"
#include "calendar/reminders/window/reminder_window.h"
#include "calendar/resources/resource.h"
#include "calendar/store/calendar_set.h"
#include "platform/text/text.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/tests/user_input.h"

namespace main_window_testing {
namespace {

namespace input = platform::ui::testing;

// Acts on the event dialog once it runs modally; the action closes it.
class OnEventDialog final {
 public:
  explicit OnEventDialog(std::function<void(CEventDialog&)> action);
  bool Ran() const { return ran_; }

 private:
  void Poll();

  QObject context_;
  std::function<void(CEventDialog&)> action_;
  bool ran_ = false;
  int polls_ = 0;
};

OnEventDialog::OnEventDialog(std::function<void(CEventDialog&)> action) : action_(std::move(action)) {
  QTimer::singleShot(0, &context_, [this] { Poll(); });
}

void OnEventDialog::Poll() {
  if (auto* dialog = dynamic_cast<CEventDialog*>(QApplication::activeModalWidget())) {
    ran_ = true;
    action_(*dialog);
    return;
  }
  if (++polls_ < 500) {
    QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
}

QLineEdit* Subject(CEventDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QString::number(CEventDialog::kSubjectId));
}

void ClickCancel(CEventDialog& dialog) {
  QTest::mouseClick(dialog.findChild<QWidget*>(QString::number(CEventDialog::kCancelId)), Qt::LeftButton);
}

// "time subject" of every stored row of the day, sorted.
std::vector<std::string> StoredOn(int year, int month, int day) {
  CCalendarSet set;
  set.EventsOfDay(year, month, day, "");
  std::vector<std::string> rows;
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back(set.m_USA_Time + " " + set.m_Subject);
  std::ranges::sort(rows);
  return rows;
}

using DayMenuEvents = MainWindowTest;

struct NewEventRow {
  const char* name;
  int month;
  int day;
};

void PrintTo(const NewEventRow& row, std::ostream* os) { *os << row.name; }

class DayMenuNewEvent : public MainWindowTest, public ::testing::WithParamInterface<NewEventRow> {};

TEST_P(DayMenuNewEvent, IsSavedOnTheSelectedDayAndMarksIt) {
  const NewEventRow& row = GetParam();
  Open();
  ASSERT_FALSE(Marked(row.month, row.day));
  menus_.QueueChoice(ID_DAYMENU_NEW_EVENT);
  OnEventDialog save([](CEventDialog& dialog) {
    QTest::keyClicks(Subject(dialog), "Piano lesson");
    QTest::keyClick(Subject(dialog), Qt::Key_S, Qt::ControlModifier);
  });
  ClickDay(row.month, row.day, Qt::RightButton);
  EXPECT_TRUE(save.Ran());
  EXPECT_EQ(Selected(), (SelectedDate{2025, row.month, row.day}));
  EXPECT_EQ(StoredOn(2025, row.month, row.day), std::vector<std::string>{"---- Piano lesson"});
  EXPECT_TRUE(Marked(row.month, row.day));
  EXPECT_TRUE(boxes_.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Days, DayMenuNewEvent,
                         ::testing::Values(NewEventRow{"FourthOfJuly", 7, 4}, NewEventRow{"NewYearsEve", 12, 31},
                                           NewEventRow{"FirstOfMarch", 3, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DayMenuEvents, AnEventsEntryOpensThatEvent) {
  AddEvent(2025, 7, 4, "Holiday");
  AddEvent(2025, 7, 4, "Dentist", "9:00 am");
  Open();
  menus_.QueueChoice(ID_DAYMENU_NEW_EVENT + 2);  // after the separator and the all-day entry
  std::string shown;
  OnEventDialog look([&shown](CEventDialog& dialog) {
    shown = Subject(dialog)->text().toStdString();
    ClickCancel(dialog);
  });
  ClickDay(7, 4, Qt::RightButton);
  ASSERT_TRUE(look.Ran());
  ASSERT_EQ(menus_.Calls().size(), 1u);
  EXPECT_EQ(menus_.Calls()[0].items[3].text, "9:00 am  Dentist");
  EXPECT_EQ(shown, "Dentist");
  EXPECT_EQ(StoredOn(2025, 7, 4), (std::vector<std::string>{"---- Holiday", "9:00 am Dentist"}));
}

// A row written behind the window's back shows only once the marks are
// refreshed, so its day staying unmarked proves no refresh ran.
TEST_F(DayMenuEvents, CancelChangesNothingAndRefreshesNothing) {
  Open();
  AddEvent(2025, 8, 12, "Written behind the window");
  menus_.QueueChoice(ID_DAYMENU_NEW_EVENT);
  OnEventDialog cancel([](CEventDialog& dialog) {
    QTest::keyClicks(Subject(dialog), "Never saved");
    ClickCancel(dialog);
  });
  ClickDay(7, 4, Qt::RightButton);
  EXPECT_TRUE(cancel.Ran());
  EXPECT_TRUE(StoredOn(2025, 7, 4).empty());
  EXPECT_FALSE(Marked(7, 4));
  EXPECT_FALSE(Marked(8, 12));
  EXPECT_TRUE(boxes_.Calls().empty());
}

const std::string kLongSubject = std::string(180, 'w') + " and the last words";

// The whole subject stays in the event dialog; the menu shows its start.
TEST_F(DayMenuEvents, ALongSubjectIsCutWithAnEllipsis) {
  AddEvent(2025, 7, 4, kLongSubject, "9:00 am");
  AddEvent(2025, 7, 4, "Tea");
  Open();
  ClickDay(7, 4, Qt::RightButton);
  ASSERT_EQ(menus_.Calls().size(), 1u);
  const std::vector<platform::ui::MenuItem>& items = menus_.Calls()[0].items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2].text, "Tea");
  const QString cut = QString::fromStdString(items[3].text);
  EXPECT_TRUE(cut.startsWith("9:00 am  www")) << items[3].text;
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << items[3].text;
  const QFontMetrics metrics(QApplication::font("QMenu"));
  EXPECT_LE(metrics.horizontalAdvance(cut), CMainDlg::kDayMenuTextChars * metrics.averageCharWidth());
}

// The real menu on a real right click: it stays a sensible width, and a
// click on "New Event" runs the event dialog, which takes typed keys.
TEST_F(DayMenuEvents, TheRealMenuIsNarrowAndItsNewEventRunsTheDialog) {
  AddEvent(2025, 7, 4, kLongSubject, "9:00 am");
  Open();
  platform::ui::ScopedPopupMenus realMenus(platform::ui::SystemPopupMenus());
  int menuWidth = 0;
  QStringList entries;
  input::WhenPopupShows([&](QWidget& popup) {
    auto* menu = qobject_cast<QMenu*>(&popup);
    ASSERT_NE(menu, nullptr);
    menuWidth = menu->width();
    for (QAction* action : menu->actions()) entries << action->text();
    input::MouseClick(menu, menu->actionGeometry(menu->actions().at(0)).center());
  });
  OnEventDialog save([](CEventDialog& dialog) {
    input::ClickAndType(Subject(dialog), "Piano lesson");
    input::KeyClick(Qt::Key_S, Qt::ControlModifier);
  });
  input::MouseClick(Dlg().Client(), *DayCentre(7, 4), Qt::RightButton);
  EXPECT_TRUE(save.Ran());
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0], "New Event");
  EXPECT_TRUE(entries[2].endsWith(QChar(0x2026)));
  EXPECT_LT(menuWidth, 600);
  EXPECT_EQ(StoredOn(2025, 7, 4), (std::vector<std::string>{"---- Piano lesson", "9:00 am " + kLongSubject}));
  EXPECT_TRUE(Marked(7, 4));
}

// OK on today runs the reminder scan, which finds a reminder that was
// written after the start-up scan; OK on another day does not.
struct OkOnDay {
  const char* name;
  int day;
  bool scans;
};

void PrintTo(const OkOnDay& row, std::ostream* out) { *out << row.name; }

class DayMenuOk : public MainWindowTest, public ::testing::WithParamInterface<OkOnDay> {};

TEST_P(DayMenuOk, RunsTheReminderScanOnlyForToday) {
  Open();
  AddEvent(2025, 6, 18, "Lunch", "12:00 pm");
  Watch("Lunch", "01d");
  menus_.QueueChoice(ID_DAYMENU_NEW_EVENT);
  OnEventDialog save([](CEventDialog& dialog) {
    QTest::keyClicks(Subject(dialog), "Piano lesson");
    QTest::keyClick(Subject(dialog), Qt::Key_S, Qt::ControlModifier);
  });
  ClickDay(6, GetParam().day, Qt::RightButton);
  ASSERT_TRUE(save.Ran());
  EXPECT_EQ(Dlg().ReminderWindow() != nullptr, GetParam().scans);
}

INSTANTIATE_TEST_SUITE_P(Days, DayMenuOk,
                         ::testing::Values(OkOnDay{"Today", 18, true}, OkOnDay{"Tomorrow", 19, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Two calendars on one database: while this one's event dialog shows a
// series, the other moves it, deleting its rows and writing new ones under
// a new stamp. Saving here says so in plain words and ends the dialog, and
// the window shows the series where the other calendar put it.
class SeriesChangedElsewhere : public MainWindowTest, public ::testing::WithParamInterface<Engine> {
 protected:
  SeriesChangedElsewhere() : MainWindowTest(GetParam()) {}

  void AddSeries(int firstDay, const std::string& stamp) {
    for (int day = firstDay; day < firstDay + 3; ++day) AddEvent(2025, 7, day, "Choir", "7:00 pm", stamp);
    CCalendarSet set;
    set.GetConnection().Execute(
        "UPDATE Appointment SET Occurrence = ?, Find = CASE WHEN Day = ? THEN 1 ELSE 0 END"
        " WHERE \"Creation Timestamp\" = ?",
        {platform::text::Format("001,D,###,07%.2d2025,07%.2d2025", firstDay, firstDay + 2), firstDay, stamp});
  }
};

TEST_P(SeriesChangedElsewhere, SavingSaysSoAndShowsWhatIsStored) {
  AddSeries(1, "2025-01-01 10:00:00.000001");
  Open();
  menus_.QueueChoice(ID_DAYMENU_FIRST_EVENT);
  bool stayedOpen = false;
  OnEventDialog save([&](CEventDialog& dialog) {
    {
      CCalendarSet other;
      other.GetConnection().Execute("DELETE FROM Appointment WHERE Subject = 'Choir'");
    }
    AddSeries(8, "2025-01-02 10:00:00.000001");
    QTest::keyClicks(Subject(dialog), " practice");
    QTest::keyClick(Subject(dialog), Qt::Key_S, Qt::ControlModifier);
    stayedOpen = dialog.isVisible();
    if (stayedOpen) ClickCancel(dialog);
  });
  ClickDay(7, 2, Qt::RightButton);
  ASSERT_TRUE(save.Ran());

  EXPECT_FALSE(stayedOpen);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text,
            "This event was changed or deleted in another calendar meanwhile, so your change was not stored.\n"
            "The calendar now shows what is stored.");
  EXPECT_EQ(boxes_.Calls()[0].icon, platform::ui::Icon::Warning);
  for (int day = 1; day <= 3; ++day) EXPECT_FALSE(Marked(7, day)) << day;
  for (int day = 8; day <= 10; ++day) EXPECT_TRUE(Marked(7, day)) << day;
  EXPECT_EQ(StoredOn(2025, 7, 2), std::vector<std::string>{});
  EXPECT_EQ(StoredOn(2025, 7, 9), std::vector<std::string>{"7:00 pm Choir"});
  // The day menu of the day the dialog showed offers no event any more.
  ClickDay(7, 2, Qt::RightButton);
  ASSERT_EQ(menus_.Calls().size(), 2u);
  EXPECT_EQ(menus_.Calls()[1].items.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, SeriesChangedElsewhere, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& engine) { return std::string(EngineName(engine.param)); });

// The server restarts while the window is open, ending the calendar's
// sessions: moving through the years reads on unseen; a save that the
// restart cuts off is lost and says why, and saving again stores the event.
class ServerRestart : public MainWindowTest {
 protected:
  ServerRestart() : MainWindowTest(Engine::PostgreSQL) {}

  static void EndTheCalendarsSessions() {
    CCalendarSet own;
    own.GetConnection().Execute(
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid()");
  }

  // The first row written after this ends its own session halfway, as a
  // restart would; a sequence counts the rows, as no rollback undoes it.
  static void EndTheSessionOfTheNextWrite() {
    CCalendarSet own;
    platform::odbc::Connection& connection = own.GetConnection();
    connection.Execute("CREATE SEQUENCE written");
    connection.Execute(
        "CREATE FUNCTION end_session() RETURNS trigger AS $$ BEGIN"
        " IF nextval('written') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5);"
        " END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    connection.Execute(
        "CREATE TRIGGER end_session BEFORE INSERT ON Appointment FOR EACH ROW EXECUTE FUNCTION end_session()");
  }
};

TEST_F(ServerRestart, ReadsGoOnAndTheLostSaveSaysSoAndWorksAgain) {
  AddEvent(2025, 7, 2, "Dentist");
  Open();
  EndTheCalendarsSessions();
  ClickButton(IDC_NEXT_YEAR);
  ClickButton(IDC_PREVIOUS_YEAR);
  EXPECT_TRUE(Marked(7, 2));
  EXPECT_TRUE(boxes_.Calls().empty());

  EndTheSessionOfTheNextWrite();
  menus_.QueueChoice(ID_DAYMENU_NEW_EVENT);
  bool stayedOpen = false;
  OnEventDialog save([&](CEventDialog& dialog) {
    QTest::keyClicks(Subject(dialog), "Piano lesson");
    QTest::keyClick(Subject(dialog), Qt::Key_S, Qt::ControlModifier);
    stayedOpen = dialog.isVisible();
    if (stayedOpen) QTest::keyClick(Subject(dialog), Qt::Key_S, Qt::ControlModifier);
  });
  ClickDay(7, 9, Qt::RightButton);
  ASSERT_TRUE(save.Ran());
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_NE(boxes_.Calls()[0].text.find("was lost, so the last change was not saved."), std::string::npos)
      << boxes_.Calls()[0].text;
  EXPECT_EQ(StoredOn(2025, 7, 9), std::vector<std::string>{"---- Piano lesson"});
  EXPECT_TRUE(Marked(7, 9));
}

}  // namespace
}  // namespace main_window_testing
