// A private calendar for tests and benchmarks: a copy of the supplied
// database file in a temporary folder, reached through the data source
// "TavloCalendarDB" of a private environment. Removed, and the environment
// put back, on destruction.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "platform/testing/private_environment.h"

class PrivateCalendar final {
 public:
  PrivateCalendar();  // throws std::runtime_error when it cannot be made
  PrivateCalendar(const PrivateCalendar&) = delete;
  PrivateCalendar& operator=(const PrivateCalendar&) = delete;

  const std::filesystem::path& Directory() const { return dir_; }
  const std::filesystem::path& DatabaseFile() const { return database_; }

 private:
  platform_testing::PrivateEnvironment environment_;
  std::filesystem::path dir_;
  platform_testing::ScopedEnv prefix_;
  std::filesystem::path database_;
};
