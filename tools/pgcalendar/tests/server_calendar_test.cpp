// tavlo-pgcalendar against the test server, run as a user runs it, each
// time a process of its own: a new calendar, a second machine joining it,
// an existing data source, a database of the wrong encoding, a missing
// database and wrong arguments.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "calendar/store/data_source.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"
#include "platform/testing/private_environment.h"

namespace {

using platform::odbc::Connection;

// `status` stays -1 when popen fails or the command does not exit normally.
struct CommandRun {
  int status = -1;
  std::string output;
};

class ServerCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<ServerAddress> server = TestServer();
    if (!server) GTEST_SKIP() << "no PostgreSQL test server: start one with eval \"$(scripts/pg-test-server start)\"";
    maintenance_ = *server;
    address_ = *server;
    // A database named after this process, so test runs on the same server do not meet each
    // other's database.
    address_.database = "tavlo_tool_" + std::to_string(::getpid());
    CreateDatabase("UTF8");
  }

  void TearDown() override {
    // `maintenance_` still has an empty server here when SetUp skipped for want of a test server.
    if (maintenance_.server.empty()) return;
    // FORCE ends sessions still open on the database, such as those left by CLogonSet.
    Connection(ServerConnectString(maintenance_)).Execute("DROP DATABASE IF EXISTS " + address_.database + " WITH (FORCE)");
  }

  void CreateDatabase(const std::string& encoding) {
    Connection maintenance(ServerConnectString(maintenance_));
    // Dropping first lets a test call this again to remake the database with another encoding.
    maintenance.Execute("DROP DATABASE IF EXISTS " + address_.database + " WITH (FORCE)");
    // template0 is needed for an encoding that differs from the cluster's default template.
    maintenance.Execute("CREATE DATABASE " + address_.database + " TEMPLATE template0 ENCODING '" + encoding +
                        "' STRATEGY FILE_COPY");
  }

  // As the server's superuser, whoever the command logs in as.
  std::string One(const std::string& sql) {
    // Logs in as the maintenance user on the test database, so these checks still work after a
    // test changes `address_.user`.
    ServerAddress superuser = maintenance_;
    superuser.database = address_.database;
    return Connection(ServerConnectString(superuser)).Query(sql).at(0).at(0).value_or("NULL");
  }

  std::string Tables() {
    // No schema filter: tables in any schema of the test database count.
    return One("SELECT COUNT(*) FROM information_schema.tables WHERE table_name IN ('appointment', 'format')");
  }

  static CommandRun Command(const std::string& arguments) {
    CommandRun run;
    // The command runs through the shell with stderr joined to stdout, so refusals are read too,
    // and quotes in the arguments are shell quotes.
    FILE* pipe = ::popen((std::string(TAVLO_PGCALENDAR) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = ::pclose(pipe);
    // An exit by signal gives -1, as a failed popen does.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  std::string Arguments() const {
    return "--server " + address_.server + " --port " + address_.port + " --database " + address_.database +
           " --user " + address_.user;
  }

  // The user's odbc.ini as written, read from the file: this process's
  // driver manager may still hold an earlier answer for a while.
  static std::string OdbcIni() {
    std::ifstream file(std::getenv("ODBCINI"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  static bool IniHas(const std::string& key, const std::string& value) {
    // Newlines on both sides keep Port=5432 from matching Port=54321; a key on the very first line
    // of the file would not be found.
    return OdbcIni().find("\n" + key + "=" + value + "\n") != std::string::npos;
  }

  platform_testing::PrivateEnvironment environment_{"tavlo-pgcalendar-"};
  ServerAddress maintenance_;
  ServerAddress address_;
};

TEST_F(ServerCalendarTest, NewCalendarThenASecondMachineJoinsIt) {
  const CommandRun made = Command(Arguments());
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_NE(made.output.find("made a new calendar"), std::string::npos) << made.output;
  EXPECT_TRUE(IniHas("Driver", kServerDriver)) << OdbcIni();
  EXPECT_TRUE(IniHas("Servername", address_.server)) << OdbcIni();
  EXPECT_TRUE(IniHas("Port", address_.port)) << OdbcIni();
  EXPECT_TRUE(IniHas("Database", address_.database)) << OdbcIni();
  EXPECT_TRUE(IniHas("Username", address_.user)) << OdbcIni();
  EXPECT_TRUE(IniHas("Protocol", "7.4-0")) << OdbcIni();
  EXPECT_EQ(OdbcIni().find("Password"), std::string::npos) << OdbcIni();
  {
    // The program's own set reaches the calendar through the data source.
    CLogonSet settings;
    settings.Open();
    ASSERT_EQ(settings.GetRecordCount(), 1);
    settings.Edit();
    // Written through the data source, so the second machine below can be shown the same row.
    settings.m_Export_Data_Flags = "0";
    settings.Update();
  }

  // Another machine: its own data sources, the same database.
  platform_testing::PrivateEnvironment other("tavlo-pgcalendar-other-");
  const CommandRun joined = Command(Arguments());
  ASSERT_EQ(joined.status, 0) << joined.output;
  EXPECT_NE(joined.output.find("joined the calendar"), std::string::npos) << joined.output;
  EXPECT_TRUE(IniHas("Database", address_.database)) << OdbcIni();
  // Joining kept the first machine's single Format row and its edit.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Format"), "1");
  EXPECT_EQ(One("SELECT \"Export Data Flags\" FROM Format"), "0");
}

TEST_F(ServerCalendarTest, ExistingDataSourceIsReplacedOnlyWhenAsked) {
  ASSERT_TRUE(platform::odbc::CreateUserDataSource(kCalendarDriver, CalendarDataSourceAttributes("/home/a/cal.mdb")));
  const CommandRun refused = Command(Arguments());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("--replace"), std::string::npos) << refused.output;
  EXPECT_TRUE(IniHas("Driver", kCalendarDriver)) << OdbcIni();
  // The refusal comes before any connection, so no schema was made.
  EXPECT_EQ(Tables(), "0");

  // The socket ignores the SSL mode; a host name would be held to it.
  const CommandRun replaced = Command(Arguments() + " --replace --sslmode verify-full");
  ASSERT_EQ(replaced.status, 0) << replaced.output;
  // The replaced file data source's database is named in the success message.
  EXPECT_NE(replaced.output.find("/home/a/cal.mdb"), std::string::npos) << replaced.output;
  EXPECT_TRUE(IniHas("Driver", kServerDriver)) << OdbcIni();
  EXPECT_TRUE(IniHas("SSLmode", "verify-full")) << OdbcIni();
  // Replacing also created both tables.
  EXPECT_EQ(Tables(), "2");
}

// The test server asks this role, and only this one, for a password.
TEST_F(ServerCalendarTest, PasswordComesFromPgpassAndIsWrittenNowhere) {
  // The process id makes the password differ between runs.
  const std::string password = "pw-" + std::to_string(::getpid());
  {
    Connection maintenance(ServerConnectString(maintenance_));
    try {
      // The role outlives a run's database, so a second run finds it already made.
      maintenance.Execute("CREATE ROLE tavlo_password LOGIN");
    } catch (const platform::odbc::DatabaseError&) {
      // made by an earlier run on this server
    }
    maintenance.Execute("ALTER ROLE tavlo_password PASSWORD '" + password + "'");
    // Owning the database lets the role create the schema in it.
    maintenance.Execute("ALTER DATABASE " + address_.database + " OWNER TO tavlo_password");
  }
  address_.user = "tavlo_password";

  const CommandRun asked = Command(Arguments());
  EXPECT_EQ(asked.status, 1);
  EXPECT_NE(asked.output.find("~/.pgpass"), std::string::npos) << asked.output;
  // Counted as the superuser: the refused command created nothing.
  EXPECT_EQ(Tables(), "0");

  {
    const std::string line = address_.server + ":" + address_.port + ":" + address_.database + ":" + address_.user;
    // The command's message must give the exact ~/.pgpass line, only with the password left to
    // fill in.
    EXPECT_NE(asked.output.find(line + ":PASSWORD"), std::string::npos) << asked.output;
    std::ofstream pgpass(environment_.Folder() / ".pgpass");
    pgpass << line << ":" << password << "\n";
  }
  // libpq ignores a .pgpass that group or others may read, hence owner read and write only.
  std::filesystem::permissions(environment_.Folder() / ".pgpass", std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write);
  const CommandRun made = Command(Arguments());
  ASSERT_EQ(made.status, 0) << made.output;
  // The password read from ~/.pgpass must not reach odbc.ini.
  EXPECT_EQ(OdbcIni().find(password), std::string::npos) << OdbcIni();
  CLogonSet settings;
  settings.Open();
  EXPECT_EQ(settings.GetRecordCount(), 1);
}

TEST_F(ServerCalendarTest, RefusalsLeaveTheServerAndTheDataSourcesAlone) {
  // Remakes the test database as LATIN1, which the command must refuse.
  CreateDatabase("LATIN1");
  const CommandRun latin1 = Command(Arguments());
  EXPECT_EQ(latin1.status, 1);
  EXPECT_NE(latin1.output.find("LATIN1"), std::string::npos) << latin1.output;
  EXPECT_EQ(Tables(), "0");

  // A database that does not exist is refused by the server, whose message names it.
  const CommandRun missing = Command("--server " + address_.server + " --port " + address_.port +
                              " --database tavlo_no_such_database --user " + address_.user);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("tavlo_no_such_database"), std::string::npos) << missing.output;

  // The shell joins the quoted text to the last value, so the user name becomes the name followed
  // by ;Password=x, which the connect string must refuse.
  const CommandRun injected = Command(Arguments() + "';Password=x'");
  EXPECT_EQ(injected.status, 1);
  EXPECT_NE(injected.output.find("cannot hold"), std::string::npos) << injected.output;

  // No --database: a usage error, status 2.
  EXPECT_EQ(Command("--server " + address_.server).status, 2);
  const CommandRun help = Command("--help");
  EXPECT_EQ(help.status, 0) << "asking how to use it is not an error";
  EXPECT_NE(help.output.find("usage: tavlo-pgcalendar"), std::string::npos) << help.output;
  // The later --database wins, and a name with a leading blank is refused.
  const CommandRun spaced = Command(Arguments() + " --database ' spaced'");
  EXPECT_EQ(spaced.status, 1);
  EXPECT_NE(spaced.output.find("blank"), std::string::npos) << spaced.output;
  // An option with no value after it is a usage error.
  EXPECT_EQ(Command("--database " + address_.database + " --server").status, 2);
  // An unknown option is a usage error too.
  EXPECT_EQ(Command(Arguments() + " --password x").status, 2);
  // None of the refusals above wrote the calendar's data source.
  EXPECT_EQ(OdbcIni().find("TavloCalendarDB"), std::string::npos) << OdbcIni();
}

}  // namespace
