// The holiday rules, the dates they give in years of each era, and the
// holiday set the build makes from the table.
#include "data/holidays/holiday_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "calendar/backup/archive.h"
#include "calendar/backup/backup_archive.h"
#include "calendar/backup/backup_header.h"

namespace {

// Checks the holiday parser and HolidaysOf against the USA table the build uses, and reads back
// the holiday set file the build stages. UsaRules parses that table once per process. Texts turns
// dates into "YYYY-MM-DD subject" strings, so a whole year can be compared as a list in table
// order and single days can be searched for. The parameterised years cover eras such as before and
// after Juneteenth, New Year observed in the year before, the Monday rules and the latest year.
// Bad table lines must raise an error that names their line. The set file must be a current backup
// of all-day rows of one set, with distinct keys and stamps, whose count matches the header.
std::string Slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::vector<HolidayRule>& UsaRules() {
  static const std::vector<HolidayRule> rules = ParseHolidayTable(Slurp(TAVLO_HOLIDAY_TABLE));
  return rules;
}

std::vector<std::string> Texts(const std::vector<HolidayDate>& dates) {
  std::vector<std::string> texts;
  for (const HolidayDate& d : dates) {
    char date[16];
    // The zero padding turns 2000, 1 and 17 into "2000-01-17", the form the expected strings use.
    std::snprintf(date, sizeof date, "%.4d-%.2d-%.2d", d.year, d.month, d.day);
    texts.push_back(std::string(date) + " " + d.subject);
  }
  return texts;
}

TEST(UsaHolidays, TheYear2000Whole) {
  // Each observed day follows its own holiday in the list, even when it falls in the year before,
  // as 31 December 1999 does here.
  EXPECT_EQ(Texts(HolidaysOf(UsaRules(), 2000)),
            (std::vector<std::string>{
                "2000-01-01 New Year's Day", "1999-12-31 New Year's Day (observed)",
                "2000-01-17 Martin Luther King Jr. Day", "2000-02-21 Washington's Birthday",
                "2000-05-29 Memorial Day", "2000-07-04 Independence Day", "2000-09-04 Labor Day",
                "2000-10-09 Columbus Day", "2000-11-11 Veterans Day", "2000-11-10 Veterans Day (observed)",
                "2000-11-23 Thanksgiving Day", "2000-12-25 Christmas Day"}));
}

struct YearCase {
  std::string name;
  int year;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// This lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const YearCase& row, std::ostream* os) { *os << row.name; }

class UsaHolidayYears : public ::testing::TestWithParam<YearCase> {};

TEST_P(UsaHolidayYears, GiveTheirDays) {
  const std::vector<std::string> texts = Texts(HolidaysOf(UsaRules(), GetParam().year));
  for (const std::string& day : GetParam().present) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), day), texts.end()) << day;
  }
  // Absent strings are matched as substrings. "(observed)" rules out every observed day of the
  // year, and "King" rules out that holiday by any subject containing it.
  for (const std::string& subject : GetParam().absent) {
    for (const std::string& text : texts) EXPECT_EQ(text.find(subject), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Eras, UsaHolidayYears,
    ::testing::Values(
        YearCase{"BeforeJuneteenth2020", 2020, {"2020-07-03 Independence Day (observed)"}, {"Juneteenth"}},
        YearCase{"FirstJuneteenthOnASaturday2021",
                 2021,
                 {"2021-06-19 Juneteenth National Independence Day",
                  "2021-06-18 Juneteenth National Independence Day (observed)",
                  "2021-07-05 Independence Day (observed)", "2021-12-24 Christmas Day (observed)"},
                 {}},
        YearCase{"NewYearObservedTheYearBefore2022",
                 2022,
                 {"2021-12-31 New Year's Day (observed)",
                  "2022-06-20 Juneteenth National Independence Day (observed)",
                  "2022-12-26 Christmas Day (observed)"},
                 {}},
        YearCase{"SundayNewYear2023", 2023, {"2023-01-02 New Year's Day (observed)", "2023-11-10 Veterans Day (observed)"}, {}},
        YearCase{"MondayRulesOf2025",
                 2025,
                 {"2025-01-20 Martin Luther King Jr. Day", "2025-05-26 Memorial Day", "2025-09-01 Labor Day",
                  "2025-10-13 Columbus Day", "2025-11-27 Thanksgiving Day"},
                 {"(observed)"}},
        YearCase{"LastYear2060",
                 2060,
                 {"2060-01-19 Martin Luther King Jr. Day", "2060-05-31 Memorial Day", "2060-11-25 Thanksgiving Day",
                  "2060-07-05 Independence Day (observed)", "2060-12-24 Christmas Day (observed)"},
                 {}},
        YearCase{"VeteransDayInOctober1975", 1975, {"1975-10-27 Veterans Day"}, {"King", "Juneteenth"}},
        YearCase{"NoObservedDaysBefore1971", 1970, {"1970-07-04 Independence Day"}, {"(observed)", "Memorial"}}),
    [](const ::testing::TestParamInfo<YearCase>& row) { return row.param.name; });

TEST(HolidayTable, LinesThatAreNoRulesAreNamed) {
  for (const char* line : {"2000\t\t13-01\tBad month", "2000\t\t01 5 Mon\tFifth", "2000\t\t01 1 Funday\tX",
                           "2000\t\t01-01", "year\t\t01-01\tX", "2000\t\t01 last Mon extra\tX"}) {
    try {
      ParseHolidayTable(std::string("# comment\n\n") + line + "\n");
      ADD_FAILURE() << "parsed: " << line;
    } catch (const HolidayTableError& error) {
      EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
  }
}

// The file the build stages on the installation medium.
TEST(UsaHolidaySet, IsABackupOfAllDayRowsOfTheSetWithTheirCount) {
  const std::string bytes = Slurp(TAVLO_USA_HOLIDAYS);
  CArchiveReader reader(bytes);
  const BackupHeader header = ReadBackupHeader(reader);
  ASSERT_EQ(header.kind, BackupHeader::Kind::Current);
  CBackupArchive row(nullptr);
  int rows = 0;
  std::set<std::tuple<std::string, std::string, std::string>> keys;
  std::set<std::string> stamps;
  bool juneteenth2021 = false;
  try {
    // The loop ends only when ReadRecord throws CArchiveEnd. Any other exception propagates and
    // fails the test.
    for (;;) {
      row.ReadRecord(reader);
      ++rows;
      EXPECT_EQ(row.m_HolidaysFile, "USA Holidays");
      EXPECT_EQ(row.m_USA_Time, "----");
      EXPECT_EQ(row.m_Euro_Time, "0000");
      EXPECT_EQ(row.m_Occurrence, "none");
      EXPECT_EQ(row.m_Find, 1);
      // The stamp is the date, "-00-00-00-" and a six-digit sequence, 10 + 10 + 6 = 26 characters.
      EXPECT_EQ(row.m_Creation_Timestamp.size(), 26u);
      EXPECT_GE(row.m_Year, 1999);
      EXPECT_LE(row.m_Year, 2060);
      keys.insert({row.m_Date, row.m_USA_Time, row.m_Subject});
      stamps.insert(row.m_Creation_Timestamp);
      juneteenth2021 |= row.m_Date == "2021-06-18" && row.m_Subject == "Juneteenth National Independence Day (observed)";
    }
  } catch (const CArchiveEnd&) {
  }
  EXPECT_EQ(rows, header.count);
  // There must be more than 671 rows, which is eleven holidays a year for 61 years.
  EXPECT_GT(rows, 61 * 11);
  // No two rows may share a date, USA time and subject, and no two may share a creation stamp.
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(stamps.size(), static_cast<std::size_t>(rows));
  EXPECT_TRUE(juneteenth2021);
}

}  // namespace
