/*
 * Sets up the real main window for tests and drives it. SetUp snapshots three environment
 * variables, then builds a private calendar and registers the controls. It also clears the
 * profile, installs a fixed clock with scripted message boxes and popup menus, and opens the logon
 * and calendar record sets. Open creates the window over those record sets and waits until it is
 * active and answering; TearDown undoes everything in reverse. AddEvent, SetPassword and Watch
 * write straight to the store. ModalCloser and MainWindowCloser poll from the event loop to close
 * whatever shows and record what they saw.
 */
#include "calendar/app/tests/main_window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>

#include "calendar/app/about_dlg.h"
#include "calendar/controls/quandel.h"
#include "platform/com/host.h"
#include "platform/profile/profile.h"
#include "platform/text/text.h"

namespace main_window_testing {

// Each library path is the medium directory, a slash and the file name, and any result but an
// engaged S_OK fails with that path in the message. A failed ASSERT returns from this function
// only, not from the calling test.
void RegisterControls() {
  for (const char* library : {"Quandel.ocx", "Lintaro.ocx", "Feldora.ocx", "Brovik.ocx", "Pelmora.ocx"}) {
    const std::string path = std::string(TAVLO_MEDIUM_DIR) + "/" + library;
    ASSERT_EQ(platform::com::CallRegistrationExport(path, "DllRegisterServer"),
              std::optional<platform::com::HRESULT>(platform::com::S_OK))
        << path;
  }
}

platform::DateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return platform::DateTime{year, month, day, hour, minute, second, millisecond, 0};
}

// The earlier value, if any, is remembered so the destructor can put it back; a variable that was
// unset is unset again rather than left empty.
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  if (const char* previous = std::getenv(name)) {
    previous_ = previous;
  }
  setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (previous_) {
    setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ModalCloser::ModalCloser() {
  // Polls are tied to context_, so a pending poll is dropped once the closer is destroyed. They
  // fire only while an event loop runs, such as the one a modal dialog starts.
  QTimer::singleShot(0, &context_, [this] { Poll(); });
}

void ModalCloser::Poll() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    seen_ = modal;
    caption_ = modal->windowTitle();
    // The first matching cast names the kind; any other modal widget is reported as "other".
    kind_ = dynamic_cast<CMainDlg*>(modal) != nullptr    ? "CMainDlg"
            : dynamic_cast<CAboutDlg*>(modal) != nullptr ? "CAboutDlg"
                                                         : "other";
    modal->close();
    return;
  }
  // The first poll runs at once and each miss schedules another 10 ms later until polls_ reaches
  // 500, so the closer gives up after 500 polls, some five seconds or more.
  if (++polls_ < 500) {
    QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
}

MainWindowCloser::MainWindowCloser() {
  QTimer::singleShot(0, &context_, [this] { Poll(); });
}

void MainWindowCloser::Poll() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dlg = dynamic_cast<CMainDlg*>(window);
    // Only a visible CMainDlg counts; the first one found is recorded and closed.
    if (dlg == nullptr || !dlg->isVisible()) continue;
    seen_ = true;
    caption_ = dlg->windowTitle();
    modal_ = dlg->isModal() || dlg->windowModality() != Qt::NonModal ||
             (dlg->windowHandle() != nullptr && dlg->windowHandle()->modality() != Qt::NonModal) ||
             QApplication::activeModalWidget() != nullptr;
    flags_ = dlg->windowFlags();
    dlg->close();
    return;
  }
  if (++polls_ < 500) {
    QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
}

// With At's defaults the fixed clock starts at 10:00:00.000 on 18 June 2025.
MainWindowTest::MainWindowTest(Engine engine) : clock_(At(2025, 6, 18)), engine_(engine) {}

MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::SetUp() {
  // Skipping here returns before anything is built, so TearDown finds every pointer empty and
  // resets nothing.
  if (!EngineAvailable(engine_)) GTEST_SKIP() << "no PostgreSQL test server: eval \"$(scripts/pg-test-server start)\"";
  // The private calendar moves these; they come back afterwards.
  const auto keep = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset variable is set to an empty string for now; what matters is the snapshot, which the
    // destructor restores, or unsets when there was none.
    return std::make_unique<ScopedEnvironment>(name, value != nullptr ? value : "");
  };
  home_ = keep("HOME");
  odbcIni_ = keep("ODBCINI");
  prefix_ = keep("TAVLO_PREFIX");
  // The snapshots come first so they hold the values from before the private calendar moves them.
  // The controls are registered after it, so they land in the prefix then in effect.
  calendar_ = std::make_unique<PrivateCalendar>(engine_);
  RegisterControls();
  // Removing the profile file keeps settings saved by an earlier test out of this one.
  std::filesystem::remove(platform::profile::ProfilePath());
  clockScope_ = std::make_unique<platform::ScopedClock>(clock_);
  boxesScope_ = std::make_unique<platform::ui::ScopedMessageBoxes>(boxes_);
  menusScope_ = std::make_unique<platform::ui::ScopedPopupMenus>(menus_);
  // The record sets are made after the scopes are installed and outlive the window, which only
  // borrows them through SetRecordSets.
  calendarSet_ = std::make_unique<CCalendarSet>();
  logonSet_ = std::make_unique<CLogonSet>();
  logonSet_->Open();
}

void MainWindowTest::TearDown() {
  // Teardown is the reverse of SetUp: window, record sets, scopes, calendar, then the environment
  // last.
  Close();
  logonSet_.reset();
  calendarSet_.reset();
  menusScope_.reset();
  boxesScope_.reset();
  clockScope_.reset();
  calendar_.reset();
  prefix_.reset();
  odbcIni_.reset();
  home_.reset();
}

CMainDlg& MainWindowTest::Open() {
  dlg_ = std::make_unique<CMainDlg>();
  // Message box captions in the tests are compared with kTitle, the title set here.
  dlg_->SetTitle(kTitle);
  dlg_->SetOperatingSystemName("");
  dlg_->SetRecordSets(logonSet_.get(), calendarSet_.get());
  // EXPECT rather than ASSERT lets Open return the window even when a wait fails, so the test goes
  // on and reports every failure.
  EXPECT_TRUE(dlg_->Create());
  dlg_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(dlg_.get()));
  // Painted, and so answering a second start.
  EXPECT_TRUE(QTest::qWaitFor([this] { return dlg_->IsAnswering(); }));
  return *dlg_;
}

void MainWindowTest::Close() {
  // Does nothing when no window is open, so a test may close it before TearDown does.
  if (dlg_) {
    dlg_->close();
    dlg_.reset();
  }
}

void MainWindowTest::AddEvent(int year, int month, int day, const std::string& subject, const std::string& usaTime,
                              std::string stamp) {
  if (stamp.empty()) {
    // Made-up stamps count up per fixture: the first is 2025-01-01 10:00:00.000001 and the next
    // ends in .000002, so each row gets its own stamp.
    stamp = platform::text::Format("2025-01-01 10:00:00.%.6d", ++stamps_);
  }
  CCalendarSet set;
  // The set is opened on that day before AddNew. The European time is derived from the US one so
  // both columns agree.
  set.EventsOfDay(year, month, day, "");
  set.AddNew();
  set.m_Year = year;
  set.m_Month = month;
  set.m_Day = day;
  set.m_Date = platform::text::Format("%.4d-%.2d-%.2d", year, month, day);
  set.m_Subject = subject;
  set.m_USA_Time = usaTime;
  set.m_Euro_Time = CCalendarSet::EuroTime(usaTime);
  set.m_Categories = "other";
  set.m_Occurrence = "none";
  set.m_Creation_Timestamp = stamp;
  set.m_Find = 1;
  set.Update();
}

void MainWindowTest::SetPassword(const std::string& value) {
  // Edits the first logon row in place through the fixture's open set.
  logonSet_->MoveFirst();
  logonSet_->Edit();
  logonSet_->m_Password = value;
  logonSet_->Update();
}

void MainWindowTest::Watch(const std::string& subject, const std::string& reminderList) {
  CCalendarSet set;
  // Every row with that subject gets the reminder, not just one. Parameters bind in placeholder
  // order: list, then subject.
  set.GetConnection().Execute("UPDATE Appointment SET Reminder = 1, ReminderString = ? WHERE Subject = ?",
                              {reminderList, subject});
}

std::optional<QPoint> MainWindowTest::DayCentre(int month, int day) const {
  const CMonth& block = dlg_->YearView().Month(month);
  // Cells run from 1 to kCells and the first cell showing the day wins. The centre uses integer
  // halves, so a cell from 10 to 31 has its centre at 20.
  for (int slot = 1; slot <= CMonth::kCells; ++slot) {
    if (block.Cell(slot).GetDay() == day) {
      const platform::ui::Rect& r = block.Cell(slot).GetRect();
      return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
  }
  return std::nullopt;
}

bool MainWindowTest::Marked(int month, int day) const {
  const CMonth& block = dlg_->YearView().Month(month);
  for (int slot = 1; slot <= CMonth::kCells; ++slot) {
    if (block.Cell(slot).GetDay() == day) {
      return block.Cell(slot).IsMarked();
    }
  }
  // A day not found reads as unmarked.
  return false;
}

void MainWindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
  // Keys go to the focused widget, or to the window when nothing has focus.
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dlg_.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void MainWindowTest::Click(QPoint point, Qt::MouseButton button) {
  // Points are in the client widget's coordinates, the same ones DayCentre returns.
  QTest::mouseClick(dlg_->Client(), button, Qt::NoModifier, point);
}

void MainWindowTest::DoubleClick(QPoint point) {
  QTest::mouseDClick(dlg_->Client(), Qt::LeftButton, Qt::NoModifier, point);
}

void MainWindowTest::ClickDay(int month, int day, Qt::MouseButton button) {
  const std::optional<QPoint> centre = DayCentre(month, day);
  // A missing day fails the test and returns from this helper without clicking.
  ASSERT_TRUE(centre.has_value());
  Click(*centre, button);
}

void MainWindowTest::ClickButton(int id) {
  QWidget* button = dlg_->Button(id)->Widget();
  // Clicks the button's centre in its own coordinates.
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

}  // namespace main_window_testing
