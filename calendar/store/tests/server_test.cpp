// A calendar on a PostgreSQL server: the schema as the store's SQL names it,
// made all or nothing, and the data source that reaches it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "calendar/store/calendar_set.h"
#include "calendar/store/data_source.h"
#include "calendar/store/server_schema.h"
#include "calendar/store/store_messages.h"
#include "calendar/store/tests/engines.h"
#include "platform/odbc/installer.h"
#include "platform/odbc/record_set.h"

namespace {

using platform::odbc::Connection;
using platform::odbc::DatabaseError;

// Each test gets a PostgreSQL calendar of its own and a second connection to the same server,
// apart from the one the store opens, so a test can inspect and change the server behind the
// store's back.
class ServerSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenPrivateCalendar(Engine::PostgreSQL, calendar_);
    // When the private calendar cannot be opened or the engine is skipped, no connection is made
    // and gtest does not run the test body.
    if (IsSkipped() || HasFatalFailure()) return;
    connection_ = std::make_unique<Connection>(ServerConnectString(calendar_->Server()));
  }

  // Returns the first column of the first row as text, with SQL NULL shown as "NULL"; at() throws
  // when the result has no row.
  std::string One(const std::string& sql) { return connection_->Query(sql).at(0).at(0).value_or("NULL"); }

  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<Connection> connection_;
};

// Unquoted names fold to lower case; names with blanks keep theirs.
TEST_F(ServerSchemaTest, NamesResolveUnquotedAndNamesWithBlanksQuoted) {
  // Each column named here resolves, by either spelling; the count of 0 also shows the new table
  // is empty.
  EXPECT_EQ(One("SELECT COUNT(*) FROM Appointment WHERE Year = 0 AND APPOINTMENTID = 0 AND \"USA Time\" = '' "
                "AND \"Creation Timestamp\" = '' AND \"Euro Time\" = '' AND HolidaysFile = ''"),
            "0");
  // A new calendar's Format table holds one row whose file names, flags and password are empty and
  // whose EventCount is 0.
  EXPECT_EQ(One("SELECT COUNT(*) FROM FORMAT WHERE \"Appointments FileName\" = '' AND \"Export Data Flags\" = '' "
                "AND EventCount = 0 AND Password = ''"),
            "1");
  // The stored names show the folding: unquoted columns are lower case, and quoted ones keep their
  // blanks and capitals, in creation order.
  EXPECT_EQ(One("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
                "WHERE table_name = 'appointment'"),
            "year,month,day,subject,USA Time,categories,occurrence,Creation Timestamp,text,Euro Time,reminder,date,"
            "find,reminderstring,holidaysfile,column3,column4,column5,column6,column7,column8,appointmentid");
  // appointment_pkey is PostgreSQL's name for the primary key's index; the other five are the
  // store's own, folded to lower case.
  EXPECT_EQ(One("SELECT string_agg(indexname, ',' ORDER BY indexname) FROM pg_indexes WHERE tablename = 'appointment'"),
            "appointment_pkey,appointmentdatetimesubject,appointmentday,appointmentdue,appointmentholidays,"
            "appointmentstamp");
}

TEST_F(ServerSchemaTest, KeysAreGeneratedAndTheUniqueIndexGives23000) {
  const std::string insert =
      "INSERT INTO Appointment (Year, Month, Day, Date, \"USA Time\", Subject) VALUES (2003, 1, 9, '2003-01-09', ?, ?)";
  // The first two rows differ only in USA Time and are both accepted; the third repeats the
  // first's date, time and subject.
  connection_->Execute(insert, {std::string("----"), std::string("Meeting")});
  connection_->Execute(insert, {std::string("12:00 am"), std::string("Meeting")});
  try {
    connection_->Execute(insert, {std::string("----"), std::string("Meeting")});
    FAIL() << "a repeated date, time and subject was accepted";
  } catch (const DatabaseError& error) {
    // The five characters from offset 6 of StateText must read 23000.
    EXPECT_EQ(error.StateText().substr(6, 5), "23000") << error.StateText();
  }
  // The two stored rows were given no AppointmentID, and the server generated 1 and 2.
  EXPECT_EQ(One("SELECT string_agg(CAST(AppointmentID AS VARCHAR(10)), ',' ORDER BY AppointmentID) FROM Appointment"),
            "1,2");
}

// Sorts compare bytes, as SQLite's do: upper case before lower, "Z" before "a".
TEST_F(ServerSchemaTest, TextSortsBytewise) {
  for (const char* subject : {"b", "Z", "a", "\u00E4", "A"}) {
    connection_->Execute("INSERT INTO Appointment (Date, Subject) VALUES ('2003-01-09', ?)", {std::string(subject)});
  }
  // In UTF-8, ä starts with a byte above every ASCII letter, so it sorts after "b".
  EXPECT_EQ(One("SELECT string_agg(Subject, ',' ORDER BY Subject) FROM Appointment"), "A,Z,a,b,\u00E4");
}

// The schema already exists, so CreateServerSchema fails; EventCount set to 7 beforehand shows the
// Format row was neither replaced nor reset, and no transaction is left open.
TEST_F(ServerSchemaTest, SecondCreationFailsAndLeavesTheCalendarAsItWas) {
  connection_->Execute("UPDATE Format SET EventCount = 7");
  EXPECT_THROW(CreateServerSchema(*connection_), DatabaseError);
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(One("SELECT COUNT(*) FROM Format"), "1");
  EXPECT_EQ(One("SELECT EventCount FROM Format"), "7");
}

// A set then opens through the installed data source and finds the new calendar empty.
TEST_F(ServerSchemaTest, DataSourceNamesTheServerAndNoPassword) {
  const ServerAddress& server = calendar_->Server();
  EXPECT_EQ(platform::odbc::DataSourceAttribute(kCalendarDataSource, "Driver"), kServerDriver);
  EXPECT_EQ(platform::odbc::DataSourceAttribute(kCalendarDataSource, "Servername"), server.server);
  EXPECT_EQ(platform::odbc::DataSourceAttribute(kCalendarDataSource, "Database"), server.database);
  EXPECT_EQ(platform::odbc::DataSourceAttribute(kCalendarDataSource, "Password"), "");
  CCalendarSet set;
  set.ExportAll();
  EXPECT_TRUE(set.IsEOF());
}

// The program's own session waits at most 3 s for a lock and a minute for
// any statement (an export of a million rows takes some 15 s), so that a
// server that stops answering ends in a message, not in a window that hangs.
TEST_F(ServerSchemaTest, TheCalendarsSessionBoundsItsWaits) {
  // CalendarConnectString gives the connection the program itself opens, so these are the timeouts
  // its session sets, in the units the server shows.
  Connection session(CalendarConnectString());
  EXPECT_EQ(session.Query("SHOW lock_timeout").at(0).at(0), "3s");
  EXPECT_EQ(session.Query("SHOW statement_timeout").at(0).at(0), "1min");
}

// The server ends the calendar's session (a restart does that to every
// session): the next read connects again unseen; a change under way is
// lost and says so, and the one after it is stored.
TEST_F(ServerSchemaTest, AfterTheServerEndsTheSessionReadsGoOnAndOnlyTheChangeUnderWayIsLost) {
  CCalendarSet set;
  const auto EndSession = [&] {
    // The test's own connection asks the server to end the set's backend and wait up to 10000 ms
    // for it to go.
    const std::string pid = set.GetConnection().Query("SELECT pg_backend_pid()").at(0).at(0).value();
    connection_->Execute("SELECT pg_terminate_backend(" + pid + ", 10000)");
  };
  // Makes one change in its own transaction; on a database error it rolls back, ignoring a
  // rollback that fails on the dead session, and rethrows for the test to check.
  const auto Add = [&](const std::string& subject) {
    set.BeginTrans();
    try {
      set.AddNew();
      set.m_Year = 2026, set.m_Month = 12, set.m_Day = 16, set.m_Date = "2026-12-16";
      set.m_Subject = subject;
      set.Update();
      set.CommitTrans();
    } catch (const DatabaseError&) {
      try { set.Rollback(); } catch (const DatabaseError&) {}
      throw;
    }
  };
  // The first read opens the session that is then ended; the second read must reconnect without an
  // error and see an empty table.
  set.ExportAll();
  EndSession();
  set.ExportAll();
  EXPECT_TRUE(set.IsEOF());
  // The session is ended again, so the change that follows meets a dead one.
  EndSession();
  try {
    Add("Lost");
    ADD_FAILURE() << "a change on an ended session was reported stored";
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(error.IsConnectionLost()) << error.StateText() << " " << error.Message();
    // The message must start with this sentence, naming the server's address and port; what
    // follows it is not checked.
    EXPECT_EQ(DatabaseErrorMessage(error).rfind("The connection to the calendar server at " +
                                                    calendar_->Server().server + ":" + calendar_->Server().port +
                                                    " was lost, so the last change was not saved.\n",
                                                0),
              0u)
        << DatabaseErrorMessage(error);
  }
  // The change after the lost one reconnects and is stored, and "Lost" is absent from the table.
  Add("Stored");
  EXPECT_EQ(One("SELECT string_agg(Subject, ',') FROM Appointment"), "Stored");
}

struct AddressCase {
  const char* name;
  ServerAddress address;
};

class ServerAddressTest : public ::testing::TestWithParam<AddressCase> {};

// The data-source attributes and the connect string both refuse each address with
// std::invalid_argument.
TEST_P(ServerAddressTest, ValueThatWouldAddAnAttributeIsRefused) {
  EXPECT_THROW(ServerDataSourceAttributes(GetParam().address), std::invalid_argument);
  EXPECT_THROW(ServerConnectString(GetParam().address), std::invalid_argument);
}

// Semicolons, braces and line breaks could end a value or add an attribute; an empty user, a
// leading blank, a trailing tab and an SSL mode carrying a semicolon are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Values, ServerAddressTest,
    ::testing::Values(AddressCase{"Semicolon", {"db.example", "5432", "cal;Password=x", "anna"}},
                      AddressCase{"Brace", {"db.example", "5432", "cal", "{anna}"}},
                      AddressCase{"LineBreak", {"db.example\nPassword=x", "5432", "cal", "anna"}},
                      AddressCase{"EmptyUser", {"db.example", "5432", "cal", ""}},
                      AddressCase{"LeadingBlank", {"db.example", "5432", " cal", "anna"}},
                      AddressCase{"TrailingTab", {"db.example", "5432", "cal", "anna\t"}},
                      AddressCase{"UnknownSslMode", {"db.example", "5432", "cal", "anna", "verify-full;x=y"}}),
    [](const ::testing::TestParamInfo<AddressCase>& param) { return std::string(param.param.name); });

// The parts appear in a fixed order, with Protocol=7.4-0 in both cases; a socket directory is
// passed unchanged as the server name.
TEST(ServerAddress, ConnectStringNamesTheDriverAndEveryPart) {
  EXPECT_EQ(ServerConnectString({"/run/pg", "5433", "calendar", "anna"}),
            "Driver={PostgreSQL Unicode};Servername=/run/pg;Port=5433;Database=calendar;Username=anna;"
            "Protocol=7.4-0");
  // An SSL mode, when given, is added last as SSLmode.
  EXPECT_EQ(ServerConnectString({"db.example", "5432", "calendar", "anna", "verify-full"}),
            "Driver={PostgreSQL Unicode};Servername=db.example;Port=5432;Database=calendar;Username=anna;"
            "Protocol=7.4-0;SSLmode=verify-full");
}

}  // namespace
