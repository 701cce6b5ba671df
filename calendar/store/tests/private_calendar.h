// A private calendar for tests and benchmarks, reached through the data
// source "TavloCalendarDB" of a private environment, on either engine:
// SQLite, a copy of the supplied database file in a temporary folder; or
// PostgreSQL, a fresh database with the calendar's schema on the test
// server that scripts/pg-test-server starts. Removed (the database dropped),
// and the environment put back, on destruction.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "calendar/store/data_source.h"
#include "platform/testing/private_environment.h"

enum class Engine { SQLite, PostgreSQL };

// "SQLite" or "PostgreSQL".
const char* EngineName(Engine engine);

// The test server named by TAVLO_TEST_PGHOST (its socket folder or host),
// TAVLO_TEST_PGPORT (default 5432) and TAVLO_TEST_PGUSER (default the
// user's own name), with the server's own "postgres" database; nullopt
// when TAVLO_TEST_PGHOST is not set.
std::optional<ServerAddress> TestServer();

// True when a private calendar of the engine can be made here: always for
// SQLite, with a test server for PostgreSQL.
bool EngineAvailable(Engine engine);

class PrivateCalendar final {
 public:
  // Throws std::runtime_error (or DatabaseError) when it cannot be made.
  explicit PrivateCalendar(Engine engine = Engine::SQLite);
  ~PrivateCalendar();
  PrivateCalendar(const PrivateCalendar&) = delete;
  PrivateCalendar& operator=(const PrivateCalendar&) = delete;

  Engine GetEngine() const { return engine_; }
  const std::filesystem::path& Directory() const { return dir_; }
  // SQLite only: the calendar's file.
  const std::filesystem::path& DatabaseFile() const { return database_; }
  // PostgreSQL only: where the calendar's database is.
  const ServerAddress& Server() const { return server_; }

 private:
  void CreateServerDatabase();
  void DropServerDatabase() noexcept;

  Engine engine_;
  platform_testing::PrivateEnvironment environment_;
  std::filesystem::path dir_;
  platform_testing::ScopedEnv prefix_;
  // unixODBC's driver manager keeps a data source's driver for 20 seconds
  // per process, keyed by the installer's search mode, and no call clears
  // it. The two engines' calendars share the data source's name, so a
  // server calendar looks it up in a mode of its own and a test process
  // can use both engines one after the other.
  platform_testing::ScopedEnv search_;
  std::filesystem::path database_;
  ServerAddress server_;
};
