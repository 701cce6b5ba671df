// The generated TavloCalendarDB.mdb, read through the SQLite ODBC driver as
// the program reads it: tables and columns in order, the settings row, the
// unique index, the journal mode and the query plans the schema was made
// for. Each test works on its own copy of the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/odbc/record_set.h"

namespace {

namespace fs = std::filesystem;
using platform::odbc::Connection;
using platform::odbc::DatabaseError;

// Checks the generated calendar database through the SQLite ODBC driver: the columns of
// Appointment and Format in order, the single settings row, the journal and synchronous settings,
// the unique index over date, time and subject, and the index each of the program's queries uses.
// Before each test, DatabaseFileTest copies the file into a fresh temporary directory, and it
// removes that directory afterwards, so a test that writes changes neither the source nor another
// test. AppointmentSet binds the program's 21 columns so rows can be added and requeried as the
// program does. Plan reduces EXPLAIN QUERY PLAN output to one searchable string.
class DatabaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The medium named by the environment, else the one this build makes.
    const char* medium = std::getenv("TAVLO_MEDIUM_DIR");
    // Setting TAVLO_MEDIUM_DIR checks the database on a medium instead of the one in the build's
    // output.
    fs::path source = medium ? fs::path(medium) / "TavloCalendarDB.mdb" : fs::path(TAVLO_DATABASE_FILE);
    ASSERT_TRUE(fs::exists(source)) << source;
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern's own buffer is
    // passed. A null result means no directory was made.
    std::string pattern = (fs::temp_directory_path() / "tavlo-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    database_ = dir_ / "TavloCalendarDB.mdb";
    fs::copy_file(source, database_);
  }

  void TearDown() override {
    std::error_code ignored;
    // dir_ stays empty when SetUp stops before mkdtemp succeeds, so nothing is removed then.
    // Errors while removing are ignored, so teardown never fails a test.
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  std::string ConnectString() const {
    // NoCreat=1 makes a missing file an error instead of creating a new empty database.
    // SyncPragma=2 asks for full synchronous writes, which a later test reads back as 2.
    return "Driver=SQLite3;Database=" + database_.string() + ";NoCreat=1;SyncPragma=2";
  }

  // The detail column of EXPLAIN QUERY PLAN, joined with " / ".
  static std::string Plan(Connection& connection, const std::string& sql) {
    std::string plan;
    for (const auto& row : connection.Query("EXPLAIN QUERY PLAN " + sql)) {
      if (!plan.empty()) plan += " / ";
      // The detail text is the last column of each plan row. A null detail adds only the
      // separator.
      plan += row.back().value_or("");
    }
    return plan;
  }

  fs::path dir_;
  fs::path database_;
};

// A record set over the whole table with the program's 21 columns.
class AppointmentSet final : public platform::odbc::RecordSet {
 public:
  explicit AppointmentSet(const std::string& connectString)
      : RecordSet(connectString, "Appointment", "AppointmentID") {
    BindInt("Year", &m_Year);
    BindInt("Month", &m_Month);
    BindInt("Day", &m_Day);
    BindText("Subject", &m_Subject, 255);
    BindText("[USA Time]", &m_USA_Time, 255);
    BindText("Categories", &m_Categories, 255);
    BindText("Occurrence", &m_Occurrence, 255);
    BindText("[Creation Timestamp]", &m_Creation_Timestamp, 255);
    BindText("Text", &m_Text, 65500);
    BindText("[Euro Time]", &m_Euro_Time, 255);
    BindInt("Reminder", &m_Reminder);
    BindText("Date", &m_Date, 255);
    BindInt("Find", &m_Find);
    BindText("ReminderString", &m_ReminderString, 255);
    BindText("HolidaysFile", &m_HolidaysFile, 255);
    BindText("Column3", &m_Column3, 255);
    BindText("Column4", &m_Column4, 255);
    BindInt("Column5", &m_Column5);
    BindInt("Column6", &m_Column6);
    BindInt("Column7", &m_Column7);
    BindInt("Column8", &m_Column8);
  }

  std::int32_t m_Year = 0, m_Month = 0, m_Day = 0;
  std::string m_Subject, m_USA_Time, m_Categories, m_Occurrence, m_Creation_Timestamp, m_Text, m_Euro_Time;
  std::int32_t m_Reminder = 0;
  std::string m_Date;
  std::int32_t m_Find = 0;
  std::string m_ReminderString, m_HolidaysFile, m_Column3, m_Column4;
  std::int32_t m_Column5 = 0, m_Column6 = 0, m_Column7 = 0, m_Column8 = 0;

  void Fill(const std::string& date, const std::string& usaTime, const std::string& euroTime,
            const std::string& subject) {
    // The date must be "YYYY-MM-DD", read at fixed offsets, so "2003-01-09" gives 2003, 1 and 9.
    // Every filled row gets the same creation stamp.
    m_Year = std::stoi(date.substr(0, 4));
    m_Month = std::stoi(date.substr(5, 2));
    m_Day = std::stoi(date.substr(8, 2));
    m_Date = date;
    m_USA_Time = usaTime;
    m_Euro_Time = euroTime;
    m_Subject = subject;
    m_Categories = "other";
    m_Occurrence = "none";
    m_Creation_Timestamp = "2003-01-09 10:00:00.000001";
    m_Find = 1;
  }
};

TEST_F(DatabaseFileTest, AppointmentHasTheColumnsInOrderAndTheKeyLast) {
  Connection connection(ConnectString());
  auto columns = connection.Query("PRAGMA table_info(Appointment)");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Year", "INTEGER"},          {"Month", "INTEGER"},        {"Day", "INTEGER"},
      {"Subject", "VARCHAR(255)"},  {"USA Time", "VARCHAR(255)"}, {"Categories", "VARCHAR(255)"},
      {"Occurrence", "VARCHAR(255)"}, {"Creation Timestamp", "VARCHAR(255)"}, {"Text", "VARCHAR(65500)"},
      {"Euro Time", "VARCHAR(255)"}, {"Reminder", "INTEGER"},     {"Date", "VARCHAR(255)"},
      {"Find", "INTEGER"},          {"ReminderString", "VARCHAR(255)"}, {"HolidaysFile", "VARCHAR(255)"},
      {"Column3", "VARCHAR(255)"},  {"Column4", "VARCHAR(255)"}, {"Column5", "INTEGER"},
      {"Column6", "INTEGER"},       {"Column7", "INTEGER"},      {"Column8", "INTEGER"},
      {"AppointmentID", "INTEGER"}};
  ASSERT_EQ(columns.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(columns[i][1].value(), expected[i].first) << i;
    EXPECT_EQ(columns[i][2].value(), expected[i].second) << i;
    // Column 5 of table_info is the primary key flag. Only the last column, AppointmentID, may
    // carry it.
    EXPECT_EQ(columns[i][5].value(), i + 1 == expected.size() ? "1" : "0") << "primary key flag of " << i;
  }
  // The shipped file holds no appointments.
  EXPECT_EQ(connection.Query("SELECT COUNT(*) FROM Appointment").at(0).at(0).value(), "0");
}

TEST_F(DatabaseFileTest, FormatHoldsExactlyTheEmptySettingsRow) {
  Connection connection(ConnectString());
  auto columns = connection.Query("PRAGMA table_info(Format)");
  ASSERT_EQ(columns.size(), 5u);
  EXPECT_EQ(columns[0][1].value(), "Password");
  EXPECT_EQ(columns[1][1].value(), "Appointments FileName");
  EXPECT_EQ(columns[2][1].value(), "Export Data Flags");
  EXPECT_EQ(columns[3][1].value(), "EventCount");
  EXPECT_EQ(columns[4][1].value(), "FormatID");
  EXPECT_EQ(columns[4][5].value(), "1");
  auto rows = connection.Query(
      "SELECT Password, [Appointments FileName], [Export Data Flags], EventCount FROM Format");
  ASSERT_EQ(rows.size(), 1u);
  // The one row holds empty text in the three text settings and 0 in EventCount.
  EXPECT_EQ(rows[0][0].value(), "");
  EXPECT_EQ(rows[0][1].value(), "");
  EXPECT_EQ(rows[0][2].value(), "");
  EXPECT_EQ(rows[0][3].value(), "0");
}

TEST_F(DatabaseFileTest, RollbackJournalAndFullSynchronousOnTheProgramsConnection) {
  // Bytes 18 and 19 of the header are 1 for the rollback journal, 2 for WAL.
  std::ifstream file(database_, std::ios::binary);
  char header[20] = {};
  // The header is read from the copy before any connection opens it, so it shows the file as it
  // was generated.
  file.read(header, sizeof header);
  ASSERT_TRUE(file);
  EXPECT_EQ(header[18], 1);
  EXPECT_EQ(header[19], 1);

  Connection connection(ConnectString());
  // The journal mode is read through the program's connection string. Synchronous FULL is reported
  // as 2.
  EXPECT_EQ(connection.Query("PRAGMA journal_mode").at(0).at(0).value(), "delete");
  EXPECT_EQ(connection.Query("PRAGMA synchronous").at(0).at(0).value(), "2");
  EXPECT_EQ(connection.Query("PRAGMA integrity_check").at(0).at(0).value(), "ok");
}

TEST_F(DatabaseFileTest, UniqueIndexTellsAllDayFromMidnight) {
  AppointmentSet set(ConnectString());
  set.Open();
  set.AddNew();
  set.Fill("2003-01-09", "----", "0000", "Meeting");
  set.Update();
  set.AddNew();
  // Both rows have Euro Time 0000, and both are accepted. So USA Time is what keeps an all-day row
  // apart from a midnight one.
  set.Fill("2003-01-09", "12:00 am", "0000", "Meeting");  // same Euro Time, other USA Time
  set.Update();
  set.AddNew();
  set.Fill("2003-01-10", "----", "0000", "Meeting");  // same time and subject, other date
  set.Update();

  set.AddNew();
  set.Fill("2003-01-09", "----", "0000", "Meeting");
  try {
    // This row repeats the first. Its state, characters 6 to 10 of StateText, must be 23000, the
    // SQLSTATE class for a constraint violation.
    set.Update();
    FAIL() << "a repeated date, time and subject was accepted";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.StateText().substr(6, 5), "23000") << error.StateText();
  }
  // Drops the refused row before the set is requeried.
  set.CancelUpdate();

  set.m_strFilter = "Year = 2003 AND Month = 1 AND Day = 9";
  set.m_strSort = "[Euro Time] ASC, Subject ASC";
  set.Requery();
  // Only the two rows of 9 January match. The fields checked are the same in both, so whichever
  // row sorts first passes.
  EXPECT_EQ(set.GetRecordCount(), 2);
  EXPECT_EQ(set.m_Subject, "Meeting");
  EXPECT_EQ(set.m_Categories, "other");
  EXPECT_EQ(set.m_Date, "2003-01-09");
}

struct PlanCase {
  const char* name;
  const char* where;  // WHERE and ORDER BY as the record set writes them
  const char* uses;   // must appear in the plan
  const char* never;  // must not appear in the plan (empty: no check)
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class QueryPlanTest : public DatabaseFileTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(QueryPlanTest, UsesTheIntendedIndex) {
  const PlanCase& c = GetParam();
  Connection connection(ConnectString());
  // The case's WHERE and ORDER BY are appended to the full-table select the record set issues.
  std::string plan = Plan(connection, std::string("SELECT * FROM Appointment ") + c.where);
  EXPECT_NE(plan.find(c.uses), std::string::npos) << plan;
  if (*c.never) {
    EXPECT_EQ(plan.find(c.never), std::string::npos) << plan;
  }
}

// Each case is one of the program's queries. DueReminders must also take its order from the index
// without a temporary B-tree. The text search, a LIKE with a leading %, must scan the table rather
// than use an index.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, QueryPlanTest,
    ::testing::Values(
        PlanCase{"EventsOfDay", "WHERE Year = 2003 AND Month = 1 AND Day = 9 ORDER BY [Euro Time] ASC, Subject ASC",
                 "SEARCH Appointment USING INDEX AppointmentDay (Day=? AND Month=? AND Year=?)", ""},
        PlanCase{"OneOccurrence",
                 "WHERE Year = 2003 AND Month = 1 AND Day = 9 AND [Creation Timestamp] = '2003-01-09 10:00:00.000001'",
                 "AppointmentDay (Day=? AND Month=? AND Year=? AND Creation Timestamp=?)", ""},
        PlanCase{"WholeSeries", "WHERE [Creation Timestamp] = '2003-01-09 10:00:00.000001'",
                 "SEARCH Appointment USING INDEX AppointmentStamp", ""},
        PlanCase{"DueReminders", "WHERE Reminder > 0 AND Date <= '2003-04-09' ORDER BY Date ASC, [Euro Time] ASC",
                 "SEARCH Appointment USING INDEX AppointmentDue", "TEMP B-TREE"},
        PlanCase{"DateRange",
                 "WHERE Date >= '2003-01-01' AND Date <= '2003-01-31' "
                 "ORDER BY Year ASC, Month ASC, Day ASC,[Euro Time] ASC, Subject ASC",
                 "SEARCH Appointment USING INDEX AppointmentDateTimeSubject", ""},
        PlanCase{"TextSearchScansTheTableNotAnIndex",
                 "WHERE (Subject LIKE '%a%' OR Text LIKE '%a%') AND Find > 0 "
                 "ORDER BY Year ASC, Month ASC, Day ASC,[Euro Time] ASC, Subject ASC",
                 "SCAN Appointment", "USING INDEX"},
        PlanCase{"HolidaySet", "WHERE HolidaysFile = 'USA Holidays'", "SEARCH Appointment USING INDEX AppointmentHolidays",
                 ""}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

}  // namespace
