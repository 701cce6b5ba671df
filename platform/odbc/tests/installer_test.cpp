// The installer calls against unixODBC with a private user odbc.ini: the
// SQLite driver has no setup routine, so the data source is written with
// the profile calls, found by the driver manager, and removed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "odbc_test_support.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"
#include "platform/testing/files.h"
#include "platform/testing/scoped_env.h"

namespace {

using platform::odbc::Connection;
using platform::odbc::DatabaseError;

std::string UserIni() {
  std::ifstream in(odbc_test::PrivateHome() / ".odbc.ini");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(InstallerTest, KnowsTheInstalledSqliteDriver) {
  EXPECT_TRUE(platform::odbc::DriverInstalled("SQLite3"));
  EXPECT_TRUE(platform::odbc::DriverInstalled("sqlite3"));
  EXPECT_FALSE(platform::odbc::DriverInstalled("Tavlo No Such Driver"));
  EXPECT_FALSE(platform::odbc::DriverInstalled("SQLite3x"));
}

TEST(InstallerTest, UserDataSourceIsCreatedUsedAndRemoved) {
  odbc_test::TempDir dir;
  std::filesystem::path database = dir.Path() / "TavloCalendarDB.mdb";
  odbc_test::CreateItemDatabase(database);

  ASSERT_TRUE(platform::odbc::CreateUserDataSource(
      "SQLite3", {{"DSN", "TavloTestDB"}, {"Description", "Tavlo test"}, {"Database", database.string()}}));
  std::string ini = UserIni();
  EXPECT_NE(ini.find("[TavloTestDB]"), std::string::npos) << ini;
  EXPECT_NE(ini.find(database.string()), std::string::npos) << ini;
  EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloTestDB", "Database"), database.string());
  EXPECT_EQ(platform::odbc::DataSourceAttribute("TavloTestDB", "NoSuchAttribute"), "");

  // A process that starts after Setup made the data source connects.
  EXPECT_EQ(odbc_test::TryConnectInFreshProcess("DSN=TavloTestDB;NoCreat=1;SyncPragma=2"), 0);
  {
    // The program's form of connect string: the data source plus options.
    Connection connection("DSN=TavloTestDB;NoCreat=1;SyncPragma=2");
    connection.Execute("INSERT INTO Item (Name) VALUES ('through the data source')");
    EXPECT_EQ(connection.Query("PRAGMA synchronous").at(0).at(0).value(), "2");
  }
  EXPECT_EQ(odbc_test::CountItems(database), 1);

  platform::odbc::RemoveUserDataSource("SQLite3", "TavloTestDB");
  EXPECT_EQ(UserIni().find("[TavloTestDB]"), std::string::npos) << UserIni();
  EXPECT_EQ(odbc_test::TryConnectInFreshProcess("DSN=TavloTestDB;NoCreat=1;SyncPragma=2"), 1);
  platform::odbc::RemoveUserDataSource("SQLite3", "TavloTestDB");  // a second removal is harmless
}

// Under a lax umask (000) the file another user could otherwise rewrite, to
// point the data source at a driver library of theirs, is the user's alone;
// a file left lax from before is made so at the next write.
TEST(InstallerTest, TheDataSourceFileIsTheUsersAloneWhateverTheUmask) {
  const std::filesystem::path ini = odbc_test::PrivateHome() / ".odbc.ini";
  std::filesystem::remove(ini);
  const mode_t previous = ::umask(0);
  ASSERT_TRUE(platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloTestDB"}, {"Database", "/nowhere.mdb"}}));
  EXPECT_EQ(platform_testing::ModeOf(ini), 0600u);
  std::filesystem::permissions(ini, std::filesystem::perms(0666));
  platform::odbc::RemoveUserDataSource("SQLite3", "TavloTestDB");
  EXPECT_EQ(platform_testing::ModeOf(ini), 0600u);
  ::umask(previous);
}

TEST(InstallerTest, CreatingAgainReplacesTheDataSource) {
  odbc_test::TempDir dir;
  std::filesystem::path first = dir.Path() / "first.db";
  std::filesystem::path second = dir.Path() / "second.db";
  odbc_test::CreateItemDatabase(first);
  odbc_test::CreateItemDatabase(second);

  ASSERT_TRUE(platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloTwice"}, {"Database", first.string()}}));
  ASSERT_TRUE(platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloTwice"}, {"Database", second.string()}}));
  {
    Connection connection("DSN=TavloTwice;NoCreat=1;SyncPragma=2");
    connection.Execute("INSERT INTO Item (Name) VALUES ('x')");
  }
  EXPECT_EQ(odbc_test::CountItems(first), 0);
  EXPECT_EQ(odbc_test::CountItems(second), 1);
  platform::odbc::RemoveUserDataSource("SQLite3", "TavloTwice");
}

TEST(InstallerTest, MissingDatabaseBehindTheDataSourceFailsToConnect) {
  odbc_test::TempDir dir;
  std::filesystem::path missing = dir.Path() / "TavloCalendarDB.mdb";
  ASSERT_TRUE(platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloMissing"}, {"Database", missing.string()}}));
  EXPECT_THROW(Connection("DSN=TavloMissing;NoCreat=1;SyncPragma=2"), DatabaseError);
  EXPECT_FALSE(std::filesystem::exists(missing));
  platform::odbc::RemoveUserDataSource("SQLite3", "TavloMissing");
}

TEST(InstallerTest, FreshProcessSeesAMissingDataSource) {
  EXPECT_EQ(odbc_test::TryConnectInFreshProcess("DSN=TavloNeverCreated;NoCreat=1;SyncPragma=2"), 1);
}

// ODBCSEARCH in the environment overrides the installer's mode; a user data
// source still goes to the user's file, and the variable is left as it was.
TEST(InstallerTest, SearchModeInTheEnvironmentDoesNotMoveAUserDataSource) {
  odbc_test::TempDir system;
  std::filesystem::copy_file("/etc/odbcinst.ini", system.Path() / "odbcinst.ini");
  platform_testing::ScopedEnv systemIni("ODBCSYSINI", system.Path().c_str());
  platform_testing::ScopedEnv search("ODBCSEARCH", "ODBC_SYSTEM_DSN");

  ASSERT_TRUE(platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloSearch"}, {"Database", "/x.db"}}));
  EXPECT_NE(UserIni().find("[TavloSearch]"), std::string::npos) << UserIni();
  EXPECT_FALSE(std::filesystem::exists(system.Path() / "odbc.ini") &&
               std::filesystem::file_size(system.Path() / "odbc.ini") > 0);
  EXPECT_STREQ(std::getenv("ODBCSEARCH"), "ODBC_SYSTEM_DSN");

  platform::odbc::RemoveUserDataSource("SQLite3", "TavloSearch");
  EXPECT_EQ(UserIni().find("[TavloSearch]"), std::string::npos) << UserIni();
}

TEST(InstallerTest, DataSourceWithoutANameIsRefused) {
  EXPECT_FALSE(platform::odbc::CreateUserDataSource("SQLite3", {{"Database", "/nonexistent/x.db"}}));
}

}  // namespace
