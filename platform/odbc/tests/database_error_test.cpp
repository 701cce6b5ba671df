// The one exception type: its state text and the normalisation of driver
// states to the two that callers test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "odbc_test_support.h"
#include "platform/odbc/database_error.h"
#include "platform/odbc/record_set.h"

namespace {

using platform::odbc::DatabaseError;
using platform::odbc::NormaliseState;

// StateText starts with "State:", six characters, so substr(6, 5) reads the five state characters
// from index 6. Callers that test a state by its position in the text depend on that layout, and
// here it gives "23000".
TEST(DatabaseErrorTest, StateTextPutsTheStateInCharactersSevenToEleven) {
  DatabaseError error("23000", 19, "[SQLite]", "[SQLite]UNIQUE constraint failed");
  EXPECT_EQ(error.StateText(), "State:23000,Native:19,Origin:[SQLite]");
  EXPECT_EQ(error.StateText().substr(6, 5), "23000");
  EXPECT_EQ(error.State(), "23000");
  EXPECT_EQ(error.Native(), 19);
  EXPECT_EQ(error.Message(), "[SQLite]UNIQUE constraint failed");
}

// One row of the normalisation table. The driver's state, native code and origin go in, and
// `expected` is the state NormaliseState must give back; `name` only labels the generated test.
struct StateCase {
  const char* name;
  const char* state;
  int native;
  const char* origin;
  const char* expected;
};

// gtest finds PrintTo by argument lookup and uses it to show a failing parameter. Printing the
// case name keeps the output short and readable.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class NormaliseStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(NormaliseStateTest, GivesTheStateCallersTest) {
  const StateCase& c = GetParam();
  EXPECT_EQ(NormaliseState(c.state, c.native, c.origin), c.expected);
}

// The cases lay out the mapping. SQLite's generic HY000 or S1000 becomes 23000 for natives 19 and
// 2067, and 37000 for native 1, but only under origin "[SQLite]": native 1 under another origin
// stays HY000. PostgreSQL's 23xxx states become 23000 and its 42xxx states 37000. An ODBC 2 37000
// passes through. Connection and driver manager states stay as they are, even with native 19. The
// lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Drivers, NormaliseStateTest,
    ::testing::Values(StateCase{"SqliteConstraint", "HY000", 19, "[SQLite]", "23000"},
                      StateCase{"SqliteExtendedUnique", "HY000", 2067, "[SQLite]", "23000"},
                      StateCase{"SqliteOdbc2Constraint", "S1000", 19, "[SQLite]", "23000"},
                      StateCase{"SqliteSyntax", "HY000", 1, "[SQLite]", "37000"},
                      StateCase{"SqliteBusyUnchanged", "HY000", 5, "[SQLite]", "HY000"},
                      StateCase{"PostgresUniqueViolation", "23505", 7, "[unixODBC]", "23000"},
                      StateCase{"PostgresNotNullViolation", "23502", 7, "[unixODBC]", "23000"},
                      StateCase{"PostgresSyntaxError", "42601", 7, "[unixODBC]", "37000"},
                      StateCase{"PostgresUndefinedColumn", "42703", 7, "[unixODBC]", "37000"},
                      StateCase{"Odbc2Syntax", "37000", 0, "[ODBC]", "37000"},
                      StateCase{"OtherDriverNativeOneUnchanged", "HY000", 1, "[unixODBC][Other]", "HY000"},
                      StateCase{"ConnectionFailureUnchanged", "08001", 19, "[SQLite]", "08001"},
                      StateCase{"DataSourceNotFoundUnchanged", "IM002", 0, "[unixODBC][Driver Manager]", "IM002"}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

// No test creates this data source name, so the constructor must throw. The rfind with position 0
// can match only at the start, so the message must begin with the driver manager's origin.
TEST(DatabaseErrorTest, DriverManagerErrorsNameTheDriverManagerAsOrigin) {
  try {
    platform::odbc::Connection connection("DSN=TavloNoSuchDataSource");
    FAIL() << "connected to a data source that does not exist";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.State(), "IM002");
    EXPECT_EQ(error.StateText(), "State:IM002,Native:0,Origin:[unixODBC][Driver Manager]");
    EXPECT_EQ(error.Message().rfind("[unixODBC][Driver Manager]", 0), 0u) << error.Message();
  }
}

// The misspelt keyword reaches SQLite as native 1. It must come back as 37000 while the text keeps
// native 1 and origin [SQLite].
TEST(DatabaseErrorTest, SqliteErrorsNameTheDriverAsOrigin) {
  odbc_test::TempDir dir;
  odbc_test::CreateItemDatabase(dir.Path() / "items.db");
  platform::odbc::Connection connection(odbc_test::ConnectString(dir.Path() / "items.db"));
  try {
    connection.Execute("SELEKT 1");
    FAIL() << "a syntax error was accepted";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.StateText(), "State:37000,Native:1,Origin:[SQLite]") << error.Message();
  }
}

// What psqlODBC says (state 08001 and libpq's text) when a connection
// fails, told apart; SQLite's and the driver manager's failures are none
// of these.
struct ConnectCase {
  const char* name;
  const char* state;
  const char* message;
  platform::odbc::ConnectFault expected;
};

void PrintTo(const ConnectCase& c, std::ostream* out) { *out << c.name; }

class ConnectFaultTest : public ::testing::TestWithParam<ConnectCase> {};

// Native 101 and origin "[ODBC]" are the same in every case, so only the state and the message
// text decide the fault.
TEST_P(ConnectFaultTest, NamesWhatTheUserCanActOn) {
  const ConnectCase& c = GetParam();
  EXPECT_EQ(DatabaseError(c.state, 101, "[ODBC]", c.message).GetConnectFault(), c.expected);
}

using platform::odbc::ConnectFault;

// All but one of the server cases share state 08001, so the text picks the fault. A missing
// socket, a refusal or a timeout means ServerUnreachable. A database that does not exist, in the
// text or as state 3D000, means NoSuchDatabase. An unknown role, a failed password or no password
// means LoginRefused. The SQLite and driver manager failures give None.
INSTANTIATE_TEST_SUITE_P(
    Drivers, ConnectFaultTest,
    ::testing::Values(
        ConnectCase{"NoServerAtTheSocket", "08001",
                    "connection to server on socket \"/tmp/pg/.s.PGSQL.1\" failed: No such file or directory\n"
                    "\tIs the server running locally and accepting connections on that socket?",
                    ConnectFault::ServerUnreachable},
        ConnectCase{"ConnectionRefused", "08001",
                    "connection to server at \"127.0.0.1\", port 5999 failed: Connection refused",
                    ConnectFault::ServerUnreachable},
        ConnectCase{"SilentServer", "08001",
                    "connection to server at \"127.0.0.1\", port 5998 failed: timeout expired",
                    ConnectFault::ServerUnreachable},
        ConnectCase{"NoSuchDatabase", "08001",
                    "connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: FATAL:  database \"calendar\""
                    " does not exist",
                    ConnectFault::NoSuchDatabase},
        ConnectCase{"ServerStateForNoSuchDatabase", "3D000", "FATAL: no such database", ConnectFault::NoSuchDatabase},
        ConnectCase{"UnknownRole", "08001",
                    "connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: FATAL:  role \"anna\" does not"
                    " exist",
                    ConnectFault::LoginRefused},
        ConnectCase{"WrongPassword", "08001",
                    "connection to server at \"db\" (10.0.0.2), port 5432 failed: FATAL:  password authentication"
                    " failed for user \"anna\"",
                    ConnectFault::LoginRefused},
        ConnectCase{"NoPassword", "08001",
                    "connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: fe_sendauth: no password"
                    " supplied",
                    ConnectFault::LoginRefused},
        ConnectCase{"DamagedSqliteFile", "S1000", "[SQLite]file is not a database (26)", ConnectFault::None},
        ConnectCase{"MissingSqliteFile", "S1000", "[SQLite]connect failed", ConnectFault::None},
        ConnectCase{"NoDataSource", "IM002",
                    "[unixODBC][Driver Manager]Data source name not found and no default driver specified",
                    ConnectFault::None}),
    [](const ::testing::TestParamInfo<ConnectCase>& param) { return std::string(param.param.name); });

// A generic HY000 failure must not count as a row that vanished; only the error RowGoneError
// builds does.
TEST(DatabaseErrorTest, OnlyTheRowGoneErrorIsRowGone) {
  EXPECT_TRUE(platform::odbc::RowGoneError().IsRowGone());
  EXPECT_FALSE(DatabaseError("HY000", 0, "[ODBC]", "[ODBC]Some other failure.").IsRowGone());
}

}  // namespace
