/*
 * Sets up the environment that every ODBC test in the binary runs in, and the helpers the tests
 * share. A static initialiser runs before main. If the probe variable is set, it turns the process
 * into a one-shot connect probe; otherwise it creates the private home and points HOME and ODBCINI
 * at it. TryConnectInFreshProcess starts this same binary again with that variable set, so the
 * probe's driver manager has read nothing yet. TempDir and the item helpers build throwaway SQLite
 * databases, and ItemSet binds the four Item columns to its members.
 */
#include "odbc_test_support.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <stdexcept>
#include <system_error>

namespace odbc_test {
namespace {

std::filesystem::path MakeTempDir(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
  // mkdtemp replaces the trailing six X's in place, so the pattern must be a mutable string, and
  // afterwards it holds the created path that is returned. A failure throws, because no test can
  // run without its directory.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

// unixODBC finds the user data sources through $ODBCINI, else through the
// home directory of the password database (not $HOME), so both are set.
struct HomeGuard {
  std::filesystem::path path = MakeTempDir("tavlo-odbc-home-");
  HomeGuard() {
    setenv("HOME", path.c_str(), 1);
    setenv("ODBCINI", (path / ".odbc.ini").c_str(), 1);
  }
  ~HomeGuard() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

HomeGuard& Home() {
  // The function-local static is built on first use and destroyed at normal exit, so the home is
  // made once per process and removed when the process exits.
  static HomeGuard home;
  return home;
}

constexpr const char* kTryConnect = "TAVLO_ODBC_TRY_CONNECT";

// Runs before main, hence before any ODBC call. A copy of this binary
// started by TryConnectInFreshProcess only connects and reports, with the
// parent's HOME and ODBCINI.
[[maybe_unused]] const bool kHomeReady = [] {
  if (const char* connectString = std::getenv(kTryConnect)) {
    try {
      platform::odbc::Connection connection(connectString);
      // _exit ends the probe at once with 0 or 1: no tests run, and no static destructors run.
      _exit(0);
    } catch (...) {
      _exit(1);
    }
  }
  Home();
  return true;
}();

}  // namespace

const std::filesystem::path& PrivateHome() { return Home().path; }

int TryConnectInFreshProcess(const std::string& connectString) {
  pid_t child = fork();
  if (child == -1) return -1;
  if (child == 0) {
    setenv(kTryConnect, connectString.c_str(), 1);
    // /proc/self/exe names the running binary on Linux. The child inherits the environment with
    // the probe variable set, and it exits with 127 only if execl returns.
    execl("/proc/self/exe", "/proc/self/exe", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  // A failed wait or a child ended by a signal gives -1, so only a normal exit's status is passed
  // back.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TempDir::TempDir() : path_(MakeTempDir("tavlo-odbc-")) {}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ConnectString(const std::filesystem::path& database) {
  return "Driver=SQLite3;Database=" + database.string() + ";NoCreat=1;SyncPragma=2";
}

void CreateItemDatabase(const std::filesystem::path& database) {
  // Without NoCreat the driver creates the file.
  platform::odbc::Connection connection("Driver=SQLite3;Database=" + database.string());
  connection.Execute(
      "CREATE TABLE Item (Name VARCHAR(255) NOT NULL DEFAULT '', \"Slot Time\" VARCHAR(255) NOT NULL DEFAULT '', "
      "Qty INTEGER NOT NULL DEFAULT 0, Note VARCHAR(65500) NOT NULL DEFAULT '', ItemID INTEGER PRIMARY KEY)");
  connection.Execute("CREATE UNIQUE INDEX ItemUnique ON Item (Name, \"Slot Time\")");
}

long CountItems(const std::filesystem::path& database) {
  platform::odbc::Connection connection(ConnectString(database));
  auto rows = connection.Query("SELECT COUNT(*) FROM Item");
  return std::stol(rows.at(0).at(0).value());
}

ItemSet::ItemSet(const std::filesystem::path& database)
    : RecordSet(odbc_test::ConnectString(database), "Item", "ItemID") {
  BindColumns();
}

ItemSet::ItemSet(ItemSet& connectionOf) : RecordSet(connectionOf, "Item", "ItemID") { BindColumns(); }

void ItemSet::BindColumns() {
  BindText("Name", &m_Name, 255);
  // The brackets quote the column name that holds a space. The lengths match the declared VARCHAR
  // sizes, so a full 65500-character note fits its buffer.
  BindText("[Slot Time]", &m_Slot_Time, 255);
  BindInt("Qty", &m_Qty);
  BindText("Note", &m_Note, 65500);
}

}  // namespace odbc_test
