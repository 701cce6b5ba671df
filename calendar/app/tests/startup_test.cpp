// Start-up against another program that listens for the window title, played
// by this test binary started again in its "--serve" role, with no calendar
// store installed.
#include "calendar/app/calendar_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <memory>
#include <optional>

#include "calendar/app/identification.h"
#include "calendar/app/main_dlg.h"
#include "calendar/app/os_version.h"
#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/app/tests/scripted_os_version.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/record_set.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kGenerousMs = 20000;
// A statement gives up on a lock after about 3 seconds; the start-up around
// it is quick.
constexpr int kLockBoundSeconds = 6;

class Listener final {
 public:
  Listener(const std::string& title, std::uint32_t answer) {
    process_.start(QCoreApplication::applicationFilePath(),
                   {"--serve", QByteArray::fromStdString(title).toHex(), QString::number(answer)});
    process_.waitForReadyRead(kGenerousMs);
    ready_ = process_.readLine().trimmed() == "ready";
  }
  ~Listener() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kGenerousMs)) {
      process_.kill();
      process_.waitForFinished(kGenerousMs);
    }
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool Ready() const { return ready_; }

 private:
  QProcess process_;
  bool ready_ = false;
};

const ScriptedOsVersion kWindows98(std::nullopt, OsVersion{kPlatformWindows9x, 4, 10, 0});

struct Start {
  const char* what;
  const OsVersionProvider& system;
  std::optional<std::string> listenerTitle;
  std::uint32_t listenerAnswer;
  CCalendarApp::StartupEnd expected;
};

// With the store in place start-up runs the main window on it, says
// nothing, and ends when the window is closed.
TEST(Startup, RunsTheMainWindowWhenTheStoreOpens) {
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar;
    main_window_testing::RegisterControls();
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    main_window_testing::MainWindowCloser closer;
    CCalendarApp app(SystemOsVersion());
    EXPECT_EQ(app.InitInstance(), CCalendarApp::StartupEnd::Completed);
    EXPECT_TRUE(closer.Seen());
    EXPECT_EQ(closer.Caption().toStdString(), " TavloCalendar\xE2\x84\xA2");
    // The application's main window, announced as an ordinary window.
    EXPECT_FALSE(closer.Modal());
    EXPECT_EQ(closer.Flags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(closer.Flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(closer.Flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(boxes.Calls().empty());
  }
  // The private calendar moved the home directory; later tests need none.
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

// A main window whose buttons cannot be made never opens; the store was
// open and is freed again. The user is told why: a control that is not
// registered, or a registry store that is damaged, named by its file.
struct BrokenControls {
  const char* name;
  bool registered;
  bool storeDamaged;
  const char* cause;
};

void PrintTo(const BrokenControls& broken, std::ostream* os) { *os << broken.name; }

class MainWindowUnavailable : public testing::TestWithParam<BrokenControls> {};

TEST_P(MainWindowUnavailable, EndsNamingTheCause) {
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar;
    if (GetParam().registered) main_window_testing::RegisterControls();
    const std::string store = platform::registry::StorePath(platform::registry::Root::LocalMachine).string();
    if (GetParam().storeDamaged) std::ofstream(store, std::ios::app) << "\n\x01 not a line of a store\n";
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    CCalendarApp app(SystemOsVersion());
    EXPECT_EQ(app.InitInstance(), CCalendarApp::StartupEnd::MainWindowUnavailable);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string& text = boxes.Calls()[0].text;
    EXPECT_EQ(text.rfind("TavloCalendar cannot open its main window.\n", 0), 0u) << text;
    EXPECT_NE(text.find(GetParam().cause), std::string::npos) << text;
    if (GetParam().storeDamaged) EXPECT_NE(text.find(store), std::string::npos) << text;
    EXPECT_EQ(boxes.Calls()[0].icon, platform::ui::Icon::Error);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, MainWindowUnavailable,
                         testing::Values(BrokenControls{"ControlsNotRegistered", false, false, "is not registered"},
                                         BrokenControls{"RegistryStoreDamaged", true, true, "is damaged"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A database of another shape is as good as none: the store-unavailable
// message, and no main window.
struct Shape {
  const char* name;
  const char* change;
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class StoreOfAnotherShape : public testing::TestWithParam<Shape> {};

TEST_P(StoreOfAnotherShape, EndsWithTheStoreMessage) {
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar;
    main_window_testing::RegisterControls();
    CCalendarSet().GetConnection().Execute(GetParam().change);
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    CCalendarApp app(SystemOsVersion());
    EXPECT_EQ(app.InitInstance(), CCalendarApp::StartupEnd::StoreUnavailable);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "TavloCalendar database is corrupted or missing.\nSolution: reinstall application.");
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StoreOfAnotherShape,
    testing::Values(Shape{"NoAppointmentTable", "DROP TABLE Appointment"},
                    Shape{"AppointmentColumnRenamed", "ALTER TABLE Appointment RENAME COLUMN Column8 TO Other"},
                    Shape{"NoSettingsTable", "DROP TABLE Format"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program holds the database in a write transaction: start-up
// waits only as long as the data source says, then names the cause.
TEST(Startup, EndsSoonNamingTheLockWhenAnotherProgramHoldsTheDatabase) {
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar;
    main_window_testing::RegisterControls();
    platform::odbc::Connection holder(CBlackBox().BuiltInConnectString());
    holder.Execute("BEGIN EXCLUSIVE");
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    CCalendarApp app(SystemOsVersion());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(app.InitInstance(), CCalendarApp::StartupEnd::StoreUnavailable);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(kLockBoundSeconds));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "TavloCalendar database is locked by another program.\n"
              "Solution: close that program, then start TavloCalendar again.");
    EXPECT_EQ(boxes.Calls()[0].icon, platform::ui::Icon::Error);
    holder.Execute("ROLLBACK");
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

// The program itself, not only its start-up routine: with a calendar
// running it ends at once and successfully. Had it gone on, the store
// message would hold it open.
TEST(Startup, TheProgramEndsWhenACalendarRuns) {
  Listener running(" TavloCalendar\xE2\x84\xA2", kIdentificationValue);
  ASSERT_TRUE(running.Ready());
  QProcess program;
  program.start(TAVLO_PROGRAM, {});
  const bool ended = program.waitForFinished(kGenerousMs);
  if (!ended) {
    program.kill();
    program.waitForFinished(kGenerousMs);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

// Last in this program: unixODBC remembers a data source it did not find
// for about twenty seconds, whatever ODBCINI says meanwhile, so a test that
// opens a private calendar must not run shortly after these starts, which
// look for the store where there is none. (CTest runs each test in its own
// process; this order matters only when the program runs them all.)
TEST(Startup, GivesWayOnlyToACalendarUnderItsOwnTitle) {
  const std::string title = " TavloCalendar\xE2\x84\xA2";
  const Start starts[] = {
      {"calendar running", SystemOsVersion(), title, kIdentificationValue,
       CCalendarApp::StartupEnd::GaveWayToRunningInstance},
      {"calendar running on a system without the trade mark", kWindows98, " TavloCalendar", kIdentificationValue,
       CCalendarApp::StartupEnd::GaveWayToRunningInstance},
      {"another program with the same title", SystemOsVersion(), title, kIdentificationValue ^ 1u,
       CCalendarApp::StartupEnd::StoreUnavailable},
      {"calendar under another title", SystemOsVersion(), " TavloCalendar", kIdentificationValue,
       CCalendarApp::StartupEnd::StoreUnavailable},
      {"nothing running", SystemOsVersion(), std::nullopt, 0, CCalendarApp::StartupEnd::StoreUnavailable},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    std::unique_ptr<Listener> listener;
    if (start.listenerTitle) {
      listener = std::make_unique<Listener>(*start.listenerTitle, start.listenerAnswer);
      ASSERT_TRUE(listener->Ready());
    }
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);

    CCalendarApp app(start.system);
    EXPECT_EQ(app.InitInstance(), start.expected);

    if (start.expected == CCalendarApp::StartupEnd::GaveWayToRunningInstance) {
      EXPECT_TRUE(boxes.Calls().empty());
    } else {
      ASSERT_EQ(boxes.Calls().size(), 1u);
      EXPECT_EQ(boxes.Calls()[0].text,
                "TavloCalendar database is corrupted or missing.\nSolution: reinstall application.");
      EXPECT_EQ(boxes.Calls()[0].caption, WindowTitle(OperatingSystemName(start.system)));
      EXPECT_EQ(boxes.Calls()[0].icon, platform::ui::Icon::Error);
      EXPECT_EQ(boxes.Calls()[0].buttons, platform::ui::Buttons::Ok);
    }
  }
}

}  // namespace
