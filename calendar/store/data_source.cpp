#include "calendar/store/data_source.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "calendar/store/black_box.h"

namespace {

// How long the driver waits for another program's lock before a statement
// fails with "database is locked". Its own default is 100 seconds, which
// looks like a hang. The SQLite driver waits this long twice over (once to
// prepare, once to run), so a statement gives up after about 3 seconds; any
// commit of ours finishes well within that.
constexpr const char* kLockTimeoutMs = "1500";

// The SQLite driver's row-at-a-time reading: without it the driver copies
// a query's whole result into a table of strings before the first row is
// fetched, which for 100,000 rows costs more than twice the query itself.
constexpr const char* kSqliteStepApi = "1";

// A server session gives up on another session's lock as soon as the SQLite
// file does (above), and a server that takes a connection but never answers
// costs the start-up at most the connect timeout, in seconds; libpq alone
// would wait as long as the network does. A statement gives up after a
// minute, four times the export of a million rows, so that a server that
// stops answering mid-way ends in a message too. All in the connect string,
// so that a data source written by an older version gets them too.
constexpr const char* kServerSession =
    ";ConnSettings={SET lock_timeout = 3000; SET statement_timeout = 60000};pqopt={connect_timeout=10}";

// A value with any of these would end its attribute early or start another,
// in a connect string and in odbc.ini alike.
constexpr const char* kUnsafeInValue = ";{}\r\n";

// psqlODBC's protocol with its own rollback of a failed statement off (the
// "-0"): inside a transaction it would wrap every statement in a savepoint
// of its own, which makes row-by-row writes about twice as slow. The
// program makes a savepoint itself where it goes on after a failed
// statement (platform::odbc::StatementStep).
constexpr const char* kServerProtocol = "7.4-0";

constexpr std::string_view kSslModes[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

}  // namespace

std::string CalendarConnectString() { return CBlackBox().BuiltInConnectString() + kServerSession; }

DataSourceAttributes CalendarDataSourceAttributes(const std::string& databaseFile) {
  return {{"DSN", kCalendarDataSource},
          {"Database", databaseFile},
          {"Timeout", kLockTimeoutMs},
          {"StepAPI", kSqliteStepApi}};
}

DataSourceAttributes ServerDataSourceAttributes(const ServerAddress& address) {
  DataSourceAttributes attributes = {{"DSN", kCalendarDataSource},
                                     {"Servername", address.server},
                                     {"Port", address.port},
                                     {"Database", address.database},
                                     {"Username", address.user},
                                     {"Protocol", kServerProtocol}};
  if (!address.sslMode.empty()) {
    if (std::find(std::begin(kSslModes), std::end(kSslModes), address.sslMode) == std::end(kSslModes))
      throw std::invalid_argument("unknown SSL mode " + address.sslMode);
    attributes.emplace_back("SSLmode", address.sslMode);
  }
  for (const auto& [key, value] : attributes) {
    if (value.empty()) throw std::invalid_argument(key + " is empty");
    // The data source file drops them, so the calendar would be made under
    // one name and looked for under another.
    if (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' || value.back() == '\t')
      throw std::invalid_argument(key + " begins or ends with a blank, which a data source cannot hold: \"" + value +
                                  "\"");
    if (value.find_first_of(kUnsafeInValue) != std::string::npos)
      throw std::invalid_argument(key + " holds a character a data source cannot hold: " + value);
  }
  return attributes;
}

std::string ServerConnectString(const ServerAddress& address) {
  std::string connect = std::string("Driver={") + kServerDriver + "}";
  for (const auto& [key, value] : ServerDataSourceAttributes(address)) {
    if (key != "DSN") connect += ";" + key + "=" + value;
  }
  return connect;
}
