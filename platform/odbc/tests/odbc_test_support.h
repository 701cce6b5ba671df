// Shared pieces of the database layer tests: a private home for unixODBC's
// user data sources, temporary directories, and a small table with its
// record set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/odbc/record_set.h"

namespace odbc_test {

// The process's private home (HOME and ODBCINI point into it), made before
// main runs so that no ODBC call of the process sees the developer's files.
const std::filesystem::path& PrivateHome();

// Starts a new copy of the test binary that only connects with the given
// string: 0 when it connected, 1 when it failed, -1 when it could not run.
// unixODBC's driver manager caches what it read from odbc.ini for about
// 20 seconds inside a process, so a data source just removed or added is
// judged by a process that has not looked before.
int TryConnectInFreshProcess(const std::string& connectString);

// A directory removed with everything in it when the object goes.
class TempDir final {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The connect string the layer tests use: no data source, no creation of a
// missing file, synchronous=FULL.
std::string ConnectString(const std::filesystem::path& database);

// Creates `database` with table Item:
//   Name VARCHAR(255), "Slot Time" VARCHAR(255), Qty INTEGER,
//   Note VARCHAR(65500), ItemID INTEGER PRIMARY KEY,
// unique over (Name, "Slot Time").
void CreateItemDatabase(const std::filesystem::path& database);

// Counts the rows of Item on a connection of its own.
long CountItems(const std::filesystem::path& database);

class ItemSet final : public platform::odbc::RecordSet {
 public:
  explicit ItemSet(const std::filesystem::path& database);
  // A cursor of its own over another set's connection.
  explicit ItemSet(ItemSet& connectionOf);

  std::string m_Name;
  std::string m_Slot_Time;
  std::int32_t m_Qty = 0;
  std::string m_Note;

 private:
  void BindColumns();
};

}  // namespace odbc_test
