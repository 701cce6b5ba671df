// Start-up against another program that listens for the window title, played
// by this test binary started again in its "--serve" role, with no calendar
// store installed.
#include "calendar/app/calendar_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>
#include <optional>

#include "calendar/app/identification.h"
#include "calendar/app/main_dlg.h"
#include "calendar/app/os_version.h"
#include "calendar/app/tests/main_window_fixture.h"
#include "calendar/app/tests/scripted_os_version.h"
#include "calendar/password/dialogs/tests/dialog_driver.h"
#include "calendar/password/password_rules.h"
#include "calendar/store/black_box.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/calendar_lock.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"
#include "platform/registry/registry.h"
#include "platform/testing/files.h"
#include "platform/testing/virtual_display.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kGenerousMs = 20000;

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

using platform_testing::ModeOf;

void StorePassword(const std::string& value) {
  CLogonSet set;
  set.Open();
  set.Edit();
  set.m_Password = value;
  set.Update();
}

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
    if (GetParam().storeDamaged) {
      EXPECT_NE(text.find(store), std::string::npos) << text;
    }
    EXPECT_EQ(boxes.Calls()[0].icon, platform::ui::Icon::Error);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, MainWindowUnavailable,
                         testing::Values(BrokenControls{"ControlsNotRegistered", false, false, "is not registered"},
                                         BrokenControls{"RegistryStoreDamaged", true, true, "is damaged"}),
                         [](const auto& row) { return std::string(row.param.name); });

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
    [](const auto& row) { return std::string(row.param.name); });

// Another program holds the calendar locked (a write transaction on the
// file, LOCK TABLE on the server): start-up waits only a few seconds, then
// names the cause.
class LockedStore : public testing::TestWithParam<Engine> {};

TEST_P(LockedStore, EndsSoonNamingTheLock) {
  if (!EngineAvailable(GetParam())) {
    GTEST_SKIP() << "no PostgreSQL test server: eval \"$(scripts/pg-test-server start)\"";
  }
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar(GetParam());
    main_window_testing::RegisterControls();
    CalendarLock lock(GetParam());
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    // Closes the main window of a start-up that waited the lock out.
    main_window_testing::MainWindowCloser closer;
    CCalendarApp app(SystemOsVersion());
    EXPECT_EQ(app.InitInstance(), CCalendarApp::StartupEnd::StoreUnavailable);
    EXPECT_TRUE(lock.Held());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "TavloCalendar database is locked by another program.\n"
              "Solution: close that program, then start TavloCalendar again.");
    EXPECT_EQ(boxes.Calls()[0].icon, platform::ui::Icon::Error);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, LockedStore, testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& engine) { return std::string(EngineName(engine.param)); });

// A calendar on a server that the data source cannot use: the cause in the
// user's words and what to do, never a reinstallation, which would not
// help. The data source of a private server calendar is changed to name
// what is not there.
struct ServerFault {
  const char* name;
  void (*change)(ServerAddress& address);
  std::string (*message)(const ServerAddress& address);
};

void PrintTo(const ServerFault& fault, std::ostream* os) { *os << fault.name; }

// A port on this machine whose listener takes connections into its queue
// and never answers them, for the life of the tests.
std::string SilentPort() {
  static const std::string port = [] {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return std::string("1");
    }
    return std::to_string(ntohs(address.sin_port));
  }();
  return port;
}

const ServerFault kServerFaults[] = {
    {"ServerDown", [](ServerAddress& address) { address.port = "1"; },
     [](const ServerAddress& address) {
       return "TavloCalendar cannot reach the calendar server at " + address.server +
              ":1.\nSolution: check that the server is running and that this computer can reach it,"
              " then start TavloCalendar again.";
     }},
    {"SilentServer",
     [](ServerAddress& address) {
       address.server = "127.0.0.1";
       address.port = SilentPort();
     },
     [](const ServerAddress& address) {
       return "TavloCalendar cannot reach the calendar server at 127.0.0.1:" + address.port +
              ".\nSolution: check that the server is running and that this computer can reach it,"
              " then start TavloCalendar again.";
     }},
    {"NoSuchDatabase", [](ServerAddress& address) { address.database += "_gone"; },
     [](const ServerAddress& address) {
       return "The calendar server at " + address.server + ":" + address.port + " has no calendar database \"" +
              address.database +
              "\".\nSolution: check the database name given to tavlo-pgcalendar,"
              " or ask the server's administrator to create the database.";
     }},
    {"UnknownUser", [](ServerAddress& address) { address.user = "tavlo_nobody"; },
     [](const ServerAddress& address) {
       return "The calendar server at " + address.server + ":" + address.port +
              " refused the user name \"tavlo_nobody\" or its password.\nSolution: check the user name given to"
              " tavlo-pgcalendar and the password in ~/.pgpass, or ask the server's administrator.";
     }},
};

class UnusableServer : public testing::TestWithParam<ServerFault> {};

TEST_P(UnusableServer, EndsNamingTheCause) {
  if (!EngineAvailable(Engine::PostgreSQL)) {
    GTEST_SKIP() << "no PostgreSQL test server: eval \"$(scripts/pg-test-server start)\"";
  }
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar(Engine::PostgreSQL);
    main_window_testing::RegisterControls();
    ServerAddress address = calendar.Server();
    GetParam().change(address);
    ASSERT_TRUE(platform::odbc::CreateUserDataSource(kServerDriver, ServerDataSourceAttributes(address)));
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    CCalendarApp app(SystemOsVersion());
    EXPECT_EQ(app.InitInstance(), CCalendarApp::StartupEnd::StoreUnavailable);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, GetParam().message(address));
    EXPECT_EQ(boxes.Calls()[0].icon, platform::ui::Icon::Error);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnusableServer, testing::ValuesIn(kServerFaults),
                         [](const auto& row) { return std::string(row.param.name); });

// The program itself, not only its start-up routine: with a calendar
// running it ends at once and successfully. Had it gone on, the store
// message would hold it open.
TEST(Startup, TheProgramEndsWhenACalendarRuns) {
  Listener running(" TavloCalendar\xE2\x84\xA2", kIdentificationValue);
  ASSERT_TRUE(running.Ready());
  QProcess program;
  // What the child writes to stderr (a sanitizer's report, a crash) goes
  // into this test's log.
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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

// The password at start-up: giving up ends start-up before the main window
// is made; the password opens it. Either way the database file that others
// could read is the user's alone before anything else happens.
TEST(Startup, AsksForThePasswordBeforeTheMainWindow) {
  using namespace password_testing;
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar;
    main_window_testing::RegisterControls();
    StorePassword(password::MakeVerifier("Tulip7"));
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScopedMessageBoxes useBoxes(boxes);
    const struct {
      const char* what;
      const char* typed;  // nullptr: the user gives up
      CCalendarApp::StartupEnd expected;
    } cases[] = {
        {"gives up", nullptr, CCalendarApp::StartupEnd::LogonCancelled},
        {"password", "Tulip7", CCalendarApp::StartupEnd::Completed},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      ::chmod(calendar.DatabaseFile().c_str(), 0644);
      std::optional<main_window_testing::MainWindowCloser> closer;
      QString asked;
      CCalendarApp app(SystemOsVersion());
      CCalendarApp::StartupEnd end{};
      PlayModal([&] { end = app.InitInstance(); },
                [&](QDialog& dlg) {
                  asked = dlg.windowTitle();
                  if (c.typed == nullptr) {
                    Key(Qt::Key_Escape);
                    return;
                  }
                  Type(c.typed);
                  Key(Qt::Key_Return);
                  // What shows next is the main window.
                  closer.emplace();
                });
      EXPECT_EQ(end, c.expected);
      EXPECT_EQ(asked, " Password");
      EXPECT_EQ(closer && closer->Seen(), c.typed != nullptr);
      EXPECT_EQ(ModeOf(calendar.DatabaseFile()), 0600u);
      EXPECT_TRUE(boxes.Calls().empty());
    }
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
}

// The program itself on a display of its own: Escape at the logon dialog
// ends it with status 0 and no main window; the password opens the main
// window.
TEST(Startup, TheProgramAsksForThePasswordOnItsDisplay) {
  platform_testing::VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no Xvfb or xdotool here";
  const std::string home = std::getenv("HOME");
  {
    PrivateCalendar calendar;
    main_window_testing::RegisterControls();
    StorePassword("Tulip7");  // as an earlier version kept it
    {
      QProcess program;
      program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      display.Start(program, TAVLO_PROGRAM);
      const std::string logon = display.WaitForWindow("^ Password$");
      ASSERT_FALSE(logon.empty());
      display.Input({"windowfocus", "--sync", logon.c_str(), "key", "Escape"});
      EXPECT_TRUE(program.waitForFinished(kGenerousMs));
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(program.exitCode(), 0);
      EXPECT_TRUE(display.Windows("TavloCalendar").empty());
    }
    {
      QProcess program;
      program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      display.Start(program, TAVLO_PROGRAM);
      const std::string logon = display.WaitForWindow("^ Password$");
      ASSERT_FALSE(logon.empty());
      display.Input({"windowfocus", "--sync", logon.c_str(), "type", "--delay", "20", "Tulip7"});
      display.Input({"key", "Return"});
      EXPECT_FALSE(display.WaitForWindow("^ TavloCalendar").empty());
      EXPECT_EQ(program.state(), QProcess::Running);
      program.terminate();
      if (!program.waitForFinished(kGenerousMs)) program.kill();
      program.waitForFinished(kGenerousMs);
    }
  }
  setenv("HOME", home.c_str(), 1);
  setenv("TAVLO_PREFIX", home.c_str(), 1);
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
