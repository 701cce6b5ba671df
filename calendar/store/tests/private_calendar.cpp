#include "calendar/store/tests/private_calendar.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "calendar/store/server_schema.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

std::string UserName() {
  const char* login = ::getlogin();
  return Environment("USER", login ? login : "");
}

// Unique on the server across the processes of one test run.
std::string NewDatabaseName() {
  static std::atomic<int> counter{0};
  return "tavlo_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

ServerAddress WithDatabase(ServerAddress address, std::string database) {
  address.database = std::move(database);
  return address;
}

}  // namespace

const char* EngineName(Engine engine) { return engine == Engine::SQLite ? "SQLite" : "PostgreSQL"; }

std::optional<ServerAddress> TestServer() {
  const std::string host = Environment("TAVLO_TEST_PGHOST", "");
  if (host.empty()) return std::nullopt;
  return ServerAddress{host, Environment("TAVLO_TEST_PGPORT", "5432"), "postgres",
                       Environment("TAVLO_TEST_PGUSER", UserName())};
}

bool EngineAvailable(Engine engine) { return engine == Engine::SQLite || TestServer().has_value(); }

PrivateCalendar::PrivateCalendar(Engine engine)
    : engine_(engine),
      environment_("tavlo-store-"),
      dir_(environment_.Folder()),
      prefix_("TAVLO_PREFIX", (dir_ / "prefix").c_str()),
      search_("ODBCSEARCH", engine == Engine::PostgreSQL ? "ODBC_BOTH_DSN" : nullptr) {
  if (engine_ == Engine::PostgreSQL) {
    CreateServerDatabase();
    return;
  }
  database_ = dir_ / "TavloCalendarDB.mdb";
  const fs::path supplied = fs::path(TAVLO_MEDIUM_DIR) / "TavloCalendarDB.mdb";
  if (!fs::exists(supplied)) throw std::runtime_error("no database file at " + supplied.string());
  fs::copy_file(supplied, database_);
  if (!platform::odbc::CreateUserDataSource(kCalendarDriver, CalendarDataSourceAttributes(database_.string()))) {
    throw std::runtime_error("cannot create the data source");
  }
}

void PrivateCalendar::CreateServerDatabase() {
  const std::optional<ServerAddress> server = TestServer();
  if (!server) throw std::runtime_error("no PostgreSQL test server: TAVLO_TEST_PGHOST is not set");
  server_ = WithDatabase(*server, NewDatabaseName());
  {
    platform::odbc::Connection maintenance(ServerConnectString(*server));
    // template0: nothing a developer added to template1 comes along. A
    // language's collation by default, as on most servers, so that the
    // schema's own bytewise collation is what tests see. A file copy is
    // three times as fast as the default way.
    maintenance.Execute("CREATE DATABASE " + server_.database +
                        " TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'en-US' LOCALE 'C'"
                        " STRATEGY FILE_COPY");
  }
  try {
    platform::odbc::Connection calendar(ServerConnectString(server_));
    CreateServerSchema(calendar);
    if (!platform::odbc::CreateUserDataSource(kServerDriver, ServerDataSourceAttributes(server_))) {
      throw std::runtime_error("cannot create the data source");
    }
  } catch (...) {
    DropServerDatabase();
    throw;
  }
}

void PrivateCalendar::DropServerDatabase() noexcept {
  try {
    // FORCE: a connection a test left open must not keep the database.
    platform::odbc::Connection maintenance(ServerConnectString(WithDatabase(server_, "postgres")));
    maintenance.Execute("DROP DATABASE IF EXISTS " + server_.database + " WITH (FORCE)");
  } catch (...) {
    // The server's folder goes at the end of the run anyway.
  }
}

PrivateCalendar::~PrivateCalendar() {
  if (engine_ == Engine::PostgreSQL) DropServerDatabase();
}
