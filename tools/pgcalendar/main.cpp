// Puts the calendar on a PostgreSQL server for this user:
//
//   tavlo-pgcalendar --server HOST --database NAME [--port 5432] [--user NAME]
//                    [--sslmode MODE] [--replace]
//
// The database must exist (createdb); the password, if the server asks for
// one, comes from ~/.pgpass and is never written anywhere by this command.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/pgcalendar/server_calendar.h"

namespace {

constexpr const char* kUsage =
    "usage: tavlo-pgcalendar --server HOST --database NAME [--port PORT] [--user NAME]\n"
    "                        [--sslmode MODE] [--replace]\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* user = std::getenv("USER");
  ServerAddress address{"", "5432", "", user ? user : ""};
  bool replace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == "--replace") {
      replace = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (option == "--server") {
      address.server = value;
    } else if (option == "--port") {
      address.port = value;
    } else if (option == "--database") {
      address.database = value;
    } else if (option == "--user") {
      address.user = value;
    } else if (option == "--sslmode") {
      address.sslMode = value;
    } else {
      return Usage();
    }
  }
  if (address.server.empty() || address.database.empty()) return Usage();

  const ServerCalendarResult result = SetUpServerCalendar(address, replace);
  std::fprintf(result.ok ? stdout : stderr, "tavlo-pgcalendar: %s\n", result.message.c_str());
  return result.ok ? 0 : 1;
}
