// Runs one sync of the calendar of its environment's data source with the
// collection named by its argument on the test server of its environment;
// the kill test runs it and kills it at random moments. Writes one byte to
// stdout once the calendar is open.
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <exception>

#include "calendar/caldav/tests/plain_http.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/sync/sync_engine.h"
#include "platform/ui/message_box.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scoped(boxes);
  const std::optional<CaldavTestServer> server = CaldavTestServerFromEnvironment();
  if (argc != 2 || !server) return 2;
  try {
    CCalendarSet set;
    CLogonSet settings;
    settings.Open();
    caldav::Client client(caldav::Account{server->url, server->user, server->password, false},
                          std::chrono::seconds(30));
    caldav::CalendarCollection collection;
    collection.href = argv[1];
    collection.syncCollection = true;
    if (write(STDOUT_FILENO, "r", 1) != 1) return 1;
    CSyncEngine(set, settings, client, collection).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
