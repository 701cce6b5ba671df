// A private calendar for tests and benchmarks: a copy of the supplied
// database file in a temporary folder, reached through the data source
// "TavloCalendarDB" of a temporary home directory. Removed on destruction.
#pragma once

#include <filesystem>
#include <stdexcept>

class PrivateCalendar final {
 public:
  PrivateCalendar();  // throws std::runtime_error when it cannot be made
  ~PrivateCalendar();
  PrivateCalendar(const PrivateCalendar&) = delete;
  PrivateCalendar& operator=(const PrivateCalendar&) = delete;

  const std::filesystem::path& Directory() const { return dir_; }
  const std::filesystem::path& DatabaseFile() const { return database_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path database_;
};
