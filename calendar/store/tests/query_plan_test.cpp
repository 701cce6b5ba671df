// Every query of the catalogue that returns a day, a year or a range of
// dates is answered from an index, on both engines: an index change that
// brings back a walk of the whole table fails here rather than in a
// calendar of a million rows. Plans are read as the engines make them for
// an empty table without statistics, as a new calendar has; PostgreSQL is
// told to avoid a sequential scan wherever an index can serve at all.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/store_fixture.h"

namespace {

using platform::odbc::Parameter;

struct Query {
  std::string sql;
  std::vector<Parameter> parameters;
};

// The query a set ran last, as its filter, sort and parameters give it.
Query LastQueryOf(const CCalendarSet& set) {
  std::string sql = "SELECT * FROM Appointment";
  if (!set.m_strFilter.empty()) sql += " WHERE " + set.m_strFilter;
  if (!set.m_strSort.empty()) sql += " ORDER BY " + set.m_strSort;
  return {sql, set.m_parameters};
}

struct PlanCase {
  const char* name;
  std::function<Query(CCalendarSet&)> query;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

const char* const kStamp = "2003-01-01-10-00-00-000001";

const PlanCase kCases[] = {
    {"EventsOfDay",
     [](CCalendarSet& set) {
       set.EventsOfDay(2003, 1, 9, CCalendarSet::kSortDayMenu);
       return LastQueryOf(set);
     }},
    {"EventAtTime",
     [](CCalendarSet& set) {
       set.EventAtTime(2003, 1, 9, "9:30 pm");
       return LastQueryOf(set);
     }},
    {"OneOccurrence",
     [](CCalendarSet& set) {
       set.OneOccurrence(2003, 1, 9, kStamp);
       return LastQueryOf(set);
     }},
    {"WholeSeries",
     [](CCalendarSet& set) {
       set.WholeSeries(kStamp);
       return LastQueryOf(set);
     }},
    {"DateRange",
     [](CCalendarSet& set) {
       set.DateRange("2003-01-01", "2003-12-31");
       return LastQueryOf(set);
     }},
    {"DueReminders",
     [](CCalendarSet& set) {
       set.DueReminders("2003-04-10");
       return LastQueryOf(set);
     }},
    {"OneEvent",
     [](CCalendarSet& set) {
       set.OneEvent("2003-01-09", "----", "Alpha");
       return LastQueryOf(set);
     }},
    {"HolidaySet",
     [](CCalendarSet& set) {
       set.HolidaySet("USA Holidays");
       return LastQueryOf(set);
     }},
    {"KeysOnDates",
     [](CCalendarSet&) {
       return Query{CCalendarSet::KeysOnDatesQuery(2), {std::string("2003-01-09"), std::string("2003-02-10")}};
     }},
    {"DaysOfYear",
     [](CCalendarSet&) {
       return Query{CCalendarSet::kDaysOfYearQuery,
                    {CCalendarSet::StoredDate(2003, 1, 1), CCalendarSet::StoredDate(2003, 12, 31)}};
     }},
};

// The lines of the engine's plan for the query: PostgreSQL's EXPLAIN, told
// to avoid a sequential scan wherever an index can serve, or the detail
// column of SQLite's EXPLAIN QUERY PLAN (id, parent, unused, detail).
std::vector<std::string> PlanLines(platform::odbc::Connection& connection, Engine engine, const Query& query) {
  std::vector<std::string> lines;
  if (engine == Engine::PostgreSQL) {
    connection.Execute("SET enable_seqscan = off");
    for (const auto& row : connection.Query("EXPLAIN " + query.sql, query.parameters)) {
      lines.push_back(row[0].value_or(""));
    }
  } else {
    for (const auto& row : connection.Query("EXPLAIN QUERY PLAN " + query.sql, query.parameters)) {
      lines.push_back(row.at(3).value_or(""));
    }
  }
  return lines;
}

class QueryPlanTest : public StoreFixture, public ::testing::WithParamInterface<std::tuple<Engine, PlanCase>> {
 protected:
  QueryPlanTest() : StoreFixture(std::get<0>(GetParam())) {}
};

TEST_P(QueryPlanTest, ReadsThroughAnIndex) {
  CCalendarSet set;
  const Query query = std::get<1>(GetParam()).query(set);
  platform::odbc::Connection& connection = set.GetConnection();
  std::string plan;
  if (engine_ == Engine::PostgreSQL) {
    for (const std::string& line : PlanLines(connection, engine_, query)) plan += line + "\n";
    EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << plan;
    EXPECT_NE(plan.find("Index Cond"), std::string::npos) << plan;
    // A condition on a later column of an index still walks all of it: the
    // condition must name the index's first column.
    std::istringstream lines(plan);
    std::string index;
    for (std::string line; std::getline(lines, line);) {
      for (const char* marker : {"Scan using ", "Bitmap Index Scan on "}) {
        if (const std::size_t at = line.find(marker); at != std::string::npos) {
          index = line.substr(at + std::strlen(marker));
          index = index.substr(0, index.find(' '));
        }
      }
      const std::size_t cond = line.find("Index Cond: ");
      if (cond == std::string::npos) continue;
      const auto first = connection.Query(
          "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
          "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] WHERE c.relname = ?",
          {index});
      ASSERT_EQ(first.size(), 1u) << index;
      const std::string condition = line.substr(line.find_first_not_of("(\"", cond + 12));
      EXPECT_EQ(condition.rfind(first[0][0].value_or("?"), 0), 0u) << index << ": " << line;
    }
  } else {
    // A search reads a range of an index; a scan reads all of the table or
    // of an index.
    for (const std::string& detail : PlanLines(connection, engine_, query)) {
      plan += detail + "\n";
      EXPECT_NE(detail.rfind("SCAN", 0), 0u) << query.sql << "\n" << detail;
    }
    EXPECT_NE(plan.find("SEARCH"), std::string::npos) << plan;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, QueryPlanTest, ::testing::Combine(Engines(), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Engine, PlanCase>>& param) {
                           return std::string(EngineName(std::get<0>(param.param))) + "_" +
                                  std::get<1>(param.param).name;
                         });

// The two queries that read the whole table on purpose. The export's rows
// come in the order of the stamp index, only the rows of one stamp sorted
// among themselves, so that the first row arrives without a sort of the
// whole table and nothing holds them all; the count reads an index alone
// on SQLite.
struct WholeTableCase {
  const char* name;
  std::function<Query(CCalendarSet&)> query;
  const char* sqliteReads;    // in SQLite's plan
  const char* postgresReads;  // in PostgreSQL's plan
};

void PrintTo(const WholeTableCase& c, std::ostream* os) { *os << c.name; }

const WholeTableCase kWholeTableCases[] = {
    {"ExportRows",
     [](CCalendarSet& set) {
       set.ExportRows();
       return LastQueryOf(set);
     },
     "SCAN Appointment USING INDEX AppointmentStamp", "Index Scan using appointmentstamp"},
    // PostgreSQL looks at every row's visibility for a count whatever it reads.
    {"RowCount", [](CCalendarSet&) { return Query{CCalendarSet::kRowCountQuery, {}}; }, "USING COVERING INDEX",
     "Aggregate"},
};

class WholeTablePlanTest : public StoreFixture,
                           public ::testing::WithParamInterface<std::tuple<Engine, WholeTableCase>> {
 protected:
  WholeTablePlanTest() : StoreFixture(std::get<0>(GetParam())) {}
};

TEST_P(WholeTablePlanTest, ReadsInIndexOrderWithoutSortingTheTable) {
  CCalendarSet set;
  const WholeTableCase& c = std::get<1>(GetParam());
  const Query query = c.query(set);
  std::string plan;
  for (const std::string& line : PlanLines(set.GetConnection(), engine_, query)) plan += line + "\n";
  if (engine_ == Engine::PostgreSQL) {
    EXPECT_NE(plan.find(c.postgresReads), std::string::npos) << plan;
    // A sort above the scan that is not incremental takes every row first.
    EXPECT_EQ(plan.rfind("Sort", 0), std::string::npos) << plan;
  } else {
    EXPECT_NE(plan.find(c.sqliteReads), std::string::npos) << plan;
    EXPECT_EQ(plan.find("USE TEMP B-TREE FOR ORDER BY"), std::string::npos) << plan;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WholeTablePlanTest,
                         ::testing::Combine(Engines(), ::testing::ValuesIn(kWholeTableCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Engine, WholeTableCase>>& param) {
                           return std::string(EngineName(std::get<0>(param.param))) + "_" +
                                  std::get<1>(param.param).name;
                         });

}  // namespace
