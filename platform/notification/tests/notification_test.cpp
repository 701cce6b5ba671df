#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "platform/notification/notification.h"
#include "platform/notification/tests/notification_server.h"
#include "platform/testing/scoped_env.h"

using platform::notification::DesktopNotifications;
using platform::notification::testing::NotificationServer;
using platform::notification::testing::PrivateBus;

TEST(DesktopNotifications, ReachTheServerOnTheBusWithSummaryAndBody) {
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
  NotificationServer server(bus.Address());
  ASSERT_TRUE(server.Serving());
  DesktopNotifications notifications(bus.Address().toStdString());
  // Runs of spaces must reach the server unchanged; the ampersand and brackets in the body must
  // arrive escaped.
  notifications.Notify("Tuesday  March 4   3/4/2025", "9:30 am  Dentist & co <b>");
  // Polls while running the event loop, so the server's side handles the call; gives up after 5 s.
  QTRY_COMPARE_WITH_TIMEOUT(server.Notifications().size(), std::size_t{1}, 5000);
  const NotificationServer::Received& got = server.Notifications().front();
  EXPECT_EQ(got.application, QStringLiteral("TavloCalendar"));
  EXPECT_EQ(got.summary, QStringLiteral("Tuesday  March 4   3/4/2025"));
  // Servers may read the body as markup; the subject's own signs stay text.
  EXPECT_EQ(got.body, QStringLiteral("9:30 am  Dentist &amp; co &lt;b&gt;"));
  // -1 leaves the display time to the server.
  EXPECT_EQ(got.timeout, -1);
}

TEST(DesktopNotifications, TheSessionBusOfTheEnvironmentIsUsed) {
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().isEmpty());
  NotificationServer server(bus.Address());
  ASSERT_TRUE(server.Serving());
  // Set before construction; the object reads the variable on its first Notify.
  platform_testing::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8().constData());
  DesktopNotifications notifications;
  notifications.Notify("Reminder", "Subject");
  QTRY_COMPARE_WITH_TIMEOUT(server.Notifications().size(), std::size_t{1}, 5000);
}

// Without a server, or without a bus at all, a notification is dropped
// without a word on the console.
struct Silent {
  const char* name;
  const char* sessionAddress;  // nullptr: unset; "private": a bus without a server
};

// gtest prints each row by its name instead of its bytes.
void PrintTo(const Silent& row, std::ostream* os) { *os << row.name; }

class SilentNotifications : public ::testing::TestWithParam<Silent> {};

TEST_P(SilentNotifications, DropTheNotificationQuietly) {
  // Started for every row, used only by the row marked private.
  PrivateBus bus;
  const char* address = GetParam().sessionAddress;
  const std::string privateAddress = bus.Address().toStdString();
  // The marker is replaced by the live address, which privateAddress keeps alive for ScopedEnv.
  if (address != nullptr && std::string(address) == "private") {
    ASSERT_FALSE(privateAddress.empty());
    address = privateAddress.c_str();
  }
  platform_testing::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", address);
  ::testing::internal::CaptureStderr();
  {
    // The object is destroyed inside the capture, so anything printed on disconnect is caught too.
    DesktopNotifications notifications;
    notifications.Notify("Reminder", "Subject");
    // 200 ms of event loop lets any delayed warning reach stderr before the capture ends.
    QTest::qWait(200);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Notifications, SilentNotifications,
                         ::testing::Values(Silent{"NoSessionBus", nullptr},
                                           Silent{"BusThatIsNotThere", "unix:path=/nonexistent/tavlo-bus"},
                                           Silent{"BusWithoutServer", "private"}),
                         [](const ::testing::TestParamInfo<Silent>& row) { return row.param.name; });

TEST(ScriptedNotifications, RecordWhatWouldHaveBeenSent) {
  platform::notification::ScriptedNotifications scripted;
  // The scripted object is current until the end of the test, then the previous one returns.
  platform::notification::ScopedNotifications scope(scripted);
  platform::notification::CurrentNotifications().Notify("a", "b");
  EXPECT_EQ(scripted.Calls(), (std::vector<platform::notification::ScriptedNotifications::Sent>{{"a", "b"}}));
}
