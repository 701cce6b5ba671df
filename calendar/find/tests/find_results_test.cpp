// The search and its pages on the real ODBC drivers of both engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/find/find_results.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/store_fixture.h"
#include "platform/clock/clock.h"
#include "platform/odbc/database_error.h"
#include "platform/text/text.h"

using platform::odbc::DatabaseError;
using Strings = std::vector<std::string>;

namespace {

// Names each parameterized case after its name field, so a failure reports the case, such as
// "Rejected", instead of an index.
struct NameOf {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Gives each added row its own creation stamp, with the counter padded to six digits: Stamp(3)
// ends in "-000003". The stamp goes into each row's filter, so rows on one date stay apart.
std::string Stamp(int n) { return platform::text::Format("2003-01-02-10-00-00-%.6d", n); }

// Sets the fixed clock to noon on the given day, with the other fields left at their defaults.
// With the clock at 1 January 2005, a series on 2003, 2006 and 2009 shows 2006 as its next
// occurrence.
platform::DateTime Noon(int year, int month, int day) {
  platform::DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = 12;
  return t;
}

// Rows are written through writer_, while the search reads through shared_, the set that other
// queries in a test also use.
class FindResultsFixture : public StoreFixture {
 protected:
  explicit FindResultsFixture(Engine engine) : StoreFixture(engine) {}

  // Every added row falls in 2003 and has no recurrence rule. The default time "----" marks it
  // all-day, so its detail line is the subject alone.
  void Add(int month, int day, const std::string& subject, const std::string& text = "",
           const std::string& usaTime = "----") {
    AddRow(writer_, {2003, month, day, subject, usaTime, Stamp(++stamps_), "none", 1, text});
  }

  // The detail lines of a page, empty rows left out.
  Strings PageDetails() const {
    Strings details;
    // The last page is padded with empty rows: at position 19 of 20 results, four of the six are
    // empty. Those rows are skipped so that pages compare by content.
    for (const FoundRow& row : results_.Page()) {
      if (!row.IsEmpty()) details.push_back(row.detail);
    }
    return details;
  }

  // Searches, then fills each page from position 1 in steps of six while the position is within
  // Count, and joins their details. For example, 20 results read the pages at 1, 7, 13 and 19. A
  // row listed twice, or left out, shows in the joined list.
  Strings Found(const std::string& text) {
    results_.Search(CCalendarSet::SearchPattern(text));
    Strings all;
    for (long position = 1; position <= results_.Count(); position += kFoundRowsPerPage) {
      results_.FillPage(position);
      for (const std::string& detail : PageDetails()) all.push_back(detail);
    }
    return all;
  }

  // Members are built in declaration order: the clock exists before scopedClock_ installs it, and
  // shared_ exists before results_ binds to it.
  platform::FixedClock clock_{Noon(2005, 1, 1)};
  platform::ScopedClock scopedClock_{clock_};
  CCalendarSet writer_;
  CCalendarSet shared_;
  CFindResults results_{shared_};
  int stamps_ = 0;
};

// Runs each test once for each engine from Engines(); the engine is chosen before the store
// fixture is built.
class FindResultsTest : public FindResultsFixture, public ::testing::WithParamInterface<Engine> {
 protected:
  FindResultsTest() : FindResultsFixture(GetParam()) {}
};

struct PatternCase {
  const char* name;
  const char* text;
  Strings found;
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const PatternCase& row, std::ostream* os) { *os << row.name; }

// Each engine compares case and escapes in LIKE its own way.
class SearchPattern : public FindResultsFixture,
                      public ::testing::WithParamInterface<std::tuple<PatternCase, Engine>> {
 protected:
  // The engine is the tuple's second element; the pattern case is read in the test body.
  SearchPattern() : FindResultsFixture(std::get<1>(GetParam())) {}

  void SetUp() override {
    FindResultsFixture::SetUp();
    // Returns before adding rows when the base setup skipped this engine or failed fatally.
    if (IsSkipped() || HasFatalFailure()) return;
    // These rows hold the characters LIKE can treat specially, namely %, _, [ and ]. They also
    // hold a quote, backslashes and accented letters, some in the subject and some in the text.
    Add(1, 9, "Dentist", "dentist: bring the insurance card");
    Add(1, 10, "axb");
    Add(1, 11, "a_b");
    Add(1, 12, "Sale", "100% off [all] items");
    Add(1, 13, "O'Brien's party");
    Add(1, 14, "Path", "C:\\calendar\\notes");
    Add(1, 15, "Caf\xC3\xA9 \xC3\x89tienne");
  }
};

TEST_P(SearchPattern, FindsWhatTheTextSays) {
  const PatternCase& c = std::get<0>(GetParam());
  // A database error becomes a failure of this case alone, carrying the driver's state and
  // message, rather than ending the run.
  try {
    EXPECT_EQ(Found(c.text), c.found);
  } catch (const DatabaseError& error) {
    ADD_FAILURE() << error.StateText() << " " << error.Message();
  }
}

// Words match within one column and in order: "dentist card" finds "dentist: bring the insurance
// card", but "card dentist" finds nothing. "sale items" also finds nothing, because its words lie
// in the subject and the text. %, _, [ and ] match only themselves, so "_" finds "a_b" but not
// "axb". ASCII letters match in either case, and accented letters are found as typed.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchPattern,
    ::testing::Combine(::testing::Values(PatternCase{"TwoWordsInOrder", "dentist card", {"Dentist"}},
                      PatternCase{"TwoWordsOutOfOrder", "card dentist", {}},
                      PatternCase{"EachColumnOnItsOwn", "sale items", {}},
                      PatternCase{"Percent", "100%", {"Sale"}},
                      PatternCase{"PercentIsNoWildcard", "1%off", {}},
                      PatternCase{"OpeningBracket", "[", {"Sale"}},
                      PatternCase{"ClosingBracket", "]", {"Sale"}},
                      PatternCase{"Brackets", "[all]", {"Sale"}},
                      PatternCase{"Underscore", "a_b", {"a_b"}},
                      PatternCase{"UnderscoreAlone", "_", {"a_b"}},
                      PatternCase{"Quote", "O'Brien's", {"O'Brien's party"}},
                      PatternCase{"Backslash", "\\calendar\\", {"Path"}},
                      PatternCase{"AsciiCaseIgnored", "dEnTiSt", {"Dentist"}},
                      PatternCase{"AccentedLettersAsTyped", "\xC3\x89tienne", {"Caf\xC3\xA9 \xC3\x89tienne"}},
                      PatternCase{"LowerAccentedLettersAsTyped", "caf\xC3\xA9", {"Caf\xC3\xA9 \xC3\x89tienne"}},
                      PatternCase{"NothingLikeIt", "zebra", {}}),
                       Engines()),
    [](const auto& pattern) {
      // Each test name joins the case and the engine, as in "Percent_" followed by the engine's
      // name.
      return std::string(std::get<0>(pattern.param).name) + "_" + EngineName(std::get<1>(pattern.param));
    });

TEST_P(FindResultsTest, PagesRunInDateOrderSixAtATime) {
  // Rows are added from 20 February back to the 1st, so the pages can only match by following the
  // dates, not the order in which the rows were added.
  for (int day = 20; day >= 1; --day) Add(2, day, platform::text::Format("Piano %d", day), "", "9:00 am");
  EXPECT_EQ(results_.Search(CCalendarSet::SearchPattern("piano")), 20);
  // Position 7 starts at the seventh result, Piano 7, and shows six rows. The heading is the long
  // date of a one-time event.
  results_.FillPage(7);
  EXPECT_EQ(PageDetails(), (Strings{"9:00 am  Piano 7", "9:00 am  Piano 8", "9:00 am  Piano 9", "9:00 am  Piano 10",
                                    "9:00 am  Piano 11", "9:00 am  Piano 12"}));
  EXPECT_EQ(results_.Page()[0].heading, "Friday  February 7   2/7/2003");
  // From position 19 only results 19 and 20 remain, and the rest of the page is empty, starting at
  // index 2.
  results_.FillPage(19);
  EXPECT_EQ(PageDetails(), (Strings{"9:00 am  Piano 19", "9:00 am  Piano 20"}));
  EXPECT_TRUE(results_.Page()[2].IsEmpty());
}

// The engine counts; a page reads a few pages around it, never the result.
TEST_P(FindResultsTest, ASearchReadsOnlyRowsAroundThePageShown) {
  // Row n falls on month 1 + n / 28 and day 1 + n % 28, so the dates rise with n. For example, n =
  // 0 is 1 January, n = 28 is 1 February and n = 149 is 10 June.
  for (int n = 0; n < 150; ++n) Add(1 + n / 28, 1 + n % 28, platform::text::Format("Lesson %.3d", n));
  EXPECT_EQ(results_.Search(CCalendarSet::SearchPattern("lesson")), 150);
  // After the count, the set holds at most ten pages, 60 rows, out of the 150 results.
  EXPECT_LE(shared_.GetRecordCount(), 10 * kFoundRowsPerPage);
  // The positions move forward, to the end and back to 7. Position p starts with Lesson p - 1, so
  // 95 starts with Lesson 094.
  for (const long position : {1L, 2L, 8L, 95L, 145L, 7L}) {
    results_.FillPage(position);
    EXPECT_EQ(PageDetails().front(), platform::text::Format("Lesson %.3ld", position - 1)) << position;
    EXPECT_LE(shared_.GetRecordCount(), 10 * kFoundRowsPerPage) << position;
  }
  EXPECT_EQ(PageDetails().size(), 6u);
}

// Around the few pages a search reads first, whose rows may be all it found.
TEST_P(FindResultsTest, CountsAroundTheFirstRowsRead) {
  for (int n = 1; n <= 31; ++n) {
    // Row n gets x29 while n is at most 29, x30 while n is at most 30, and x31 always. Searching
    // xN therefore finds exactly N rows: one short of, equal to and one over five whole pages.
    const std::string text = std::string(n <= 29 ? "x29 " : "") + (n <= 30 ? "x30 " : "") + "x31";
    Add(6, 1 + n % 28, platform::text::Format("Walk %d", n), text);
  }
  for (const int count : {29, 30, 31}) {
    const std::string word = "x" + std::to_string(count);
    EXPECT_EQ(results_.Search(CCalendarSet::SearchPattern(word)), count);
    Strings found = Found(word);
    std::sort(found.begin(), found.end());
    // Dropping repeats leaves count distinct details only if no result is left off the pages,
    // since every subject differs.
    EXPECT_EQ(std::unique(found.begin(), found.end()) - found.begin(), count);
  }
}

// An all-day event and one at midnight share the sort's time, as do times
// an import brought in that read as none.
TEST_P(FindResultsTest, EventsInTheSameSortPlaceAreEachListedOnce) {
  Strings expected;
  for (int n = 0; n < 40; ++n) {
    // Row 0 is all-day, row 1 is at midnight and the rest carry times "at n". All 40 fall on 1 May
    // and fill seven pages, so the tied rows cross page boundaries.
    const std::string time = n == 0 ? "----" : n == 1 ? "12:00 am" : platform::text::Format("at %d", n);
    Add(5, 1, "Tie", "", time);
    // An all-day row's detail is the subject alone; the others put the time and two spaces before
    // it.
    expected.push_back(n == 0 ? "Tie" : time + "  Tie");
  }
  Strings found = Found("tie");
  // Both lists are sorted so that the check does not depend on any order among tied rows.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

TEST_P(FindResultsTest, ASeriesIsListedOnceByItsFindRow) {
  const std::string rule = "003,Y,###,07,04,2003,2010";
  // The three rows share one stamp and one rule, and only the first carries the text "downtown".
  // Even so, the search counts the series once.
  AddRow(writer_, {2003, 7, 4, "Parade", "----", Stamp(50), rule, 1, "downtown"});
  AddRow(writer_, {2006, 7, 4, "Parade", "----", Stamp(50), rule, 0});
  AddRow(writer_, {2009, 7, 4, "Parade", "----", Stamp(50), rule, 0});
  EXPECT_EQ(results_.Search(CCalendarSet::SearchPattern("parade")), 1);
  results_.FillPage(1);
  const FoundRow& row = results_.Page()[0];
  // The heading runs to the last occurrence, 2009, although the rule's years run to 2010. The date
  // shown is 2006, the first occurrence after the clock's 1 January 2005.
  EXPECT_EQ(row.heading, "recurs from 7/4/2003 to 7/4/2009");
  EXPECT_EQ(row.date, CQmDate(2006, 7, 4));
  // The row filter selects the one stored row of the shown occurrence, the 2006 row.
  shared_.ByRowFilter(row.rowFilter);
  ASSERT_EQ(shared_.GetRecordCount(), 1);
  EXPECT_EQ(shared_.m_Year, 2006);
}

// The reminder scan and the event dialog run their own queries on the same
// set between two pages.
TEST_P(FindResultsTest, APagePutsTheSearchBackAfterAnotherQuery) {
  for (int day = 1; day <= 8; ++day) Add(3, day, platform::text::Format("Swim %d", day), "pool");
  Add(3, 9, "Run", "park");
  results_.Search(CCalendarSet::SearchPattern("pool"));

  // Another query runs on the shared set between the search and the page, yet position 7 still
  // shows the seventh and eighth of the eight "pool" results.
  shared_.DateRange("2003-01-01", "2003-12-31");
  results_.FillPage(7);
  EXPECT_EQ(PageDetails(), (Strings{"Swim 7", "Swim 8"}));

  // The same condition with another pattern bound to it.
  shared_.TextSearch(CCalendarSet::SearchPattern("park"));
  // After a search condition with "park" bound to it, page 1 still shows the first six "pool"
  // rows.
  results_.FillPage(1);
  EXPECT_EQ(PageDetails().size(), 6u);
  EXPECT_EQ(PageDetails().front(), "Swim 1");
}

TEST_P(FindResultsTest, AFailedSearchKeepsThePageAndTheQuery) {
  Add(4, 1, "Kept");
  results_.Search(CCalendarSet::SearchPattern("kept"));
  results_.FillPage(1);
  // Renaming the table makes the next search fail in the driver.
  shared_.GetConnection().Execute("ALTER TABLE Appointment RENAME TO Elsewhere");
  try {
    results_.Search(CCalendarSet::SearchPattern("other"));
    ADD_FAILURE() << "the search ran on a missing table";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(SearchErrorText(error), "Invalid search string. Please remove special characters.");
  }
  // The failed search left the shown page and the count as they were.
  EXPECT_EQ(PageDetails(), Strings{"Kept"});
  EXPECT_EQ(results_.Count(), 1);
  shared_.GetConnection().Execute("ALTER TABLE Elsewhere RENAME TO Appointment");
  // With the table back, the kept query runs again and finds the same row.
  results_.FillPage(1);
  EXPECT_EQ(PageDetails(), Strings{"Kept"});
}

INSTANTIATE_TEST_SUITE_P(Engines, FindResultsTest, Engines(), EngineTestName);

struct ErrorCase {
  const char* name;
  const char* state;
  const char* shown;
};

void PrintTo(const ErrorCase& row, std::ostream* os) { *os << row.name; }

class SearchError : public ::testing::TestWithParam<ErrorCase> {};

// Only state 37000 asks the user to remove special characters. Any other state shows "SQL error: "
// followed by the driver's message, without the "[SQLite]" text passed alongside it.
TEST_P(SearchError, RejectedQueriesAskToRemoveSpecialCharacters) {
  const DatabaseError error(GetParam().state, 1, "[SQLite]", "near \"x\": driver text");
  EXPECT_EQ(SearchErrorText(error), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(States, SearchError,
                         ::testing::Values(ErrorCase{"Rejected", "37000",
                                                     "Invalid search string. Please remove special characters."},
                                           ErrorCase{"Constraint", "23000", "SQL error: near \"x\": driver text"},
                                           ErrorCase{"Other", "HY000", "SQL error: near \"x\": driver text"}),
                         NameOf());

}  // namespace
