// The query catalogue against the real drivers of both engines.
#include <gtest/gtest.h>

#include <vector>

#include "calendar/store/calendar_set.h"
#include "calendar/store/tests/store_fixture.h"

using platform::odbc::DatabaseError;

namespace {

// The three rows of one series share this stamp; WholeSeries and SeriesText find them by it.
const char* kSeriesStamp = "2003-01-01-10-00-00-000005";

// Takes the row count from GetRecordCount and reads one subject per row from the first. An empty
// set gives an empty list without moving.
std::vector<std::string> Subjects(CCalendarSet& set) {
  std::vector<std::string> subjects;
  if (set.IsEOF()) return subjects;
  set.MoveFirst();
  for (long i = 0; i < set.GetRecordCount(); ++i, set.MoveNext()) subjects.push_back(set.m_Subject);
  return subjects;
}

using Strings = std::vector<std::string>;

class CatalogueTest : public EngineStoreFixture {
 protected:
  // Ten rows. Three fall on 2003-01-09, added in an order unlike their times, with an all-day
  // "----" among them. The series has three rows, and only its first has 1 and the notes. The
  // leap-day notes hold LIKE and quote characters. Two rows carry holiday-set names, one of them
  // with quotes. Delta alone carries "01h".
  void SetUp() override {
    EngineStoreFixture::SetUp();
    // A skipped engine or a failed calendar leaves no store to add rows to.
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<Row> rows = {
        {2003, 1, 9, "Beta", "9:30 pm", "2003-01-01-10-00-00-000002"},
        {2003, 1, 9, "Alpha", "----", "2003-01-01-10-00-00-000001"},
        {2003, 1, 9, "Gamma", "12:30 am", "2003-01-01-10-00-00-000003"},
        {2003, 1, 10, "Delta", "12:30 pm", "2003-01-01-10-00-00-000004", "none", 1, "", "01h"},
        {2003, 3, 1, "Series", "8:00 am", kSeriesStamp, "rule", 1, "series notes"},
        {2003, 4, 1, "Series", "8:00 am", kSeriesStamp, "rule", 0},
        {2003, 5, 1, "Series", "8:00 am", kSeriesStamp, "rule", 0},
        {2004, 2, 29, "Leap", "10:00 am", "2003-01-01-10-00-00-000006", "none", 1,
         "contains 100% [sure] under_score it's back\\slash"},
        {2003, 12, 25, "Christmas", "----", "2003-01-01-10-00-00-000007", "none", 1, "", "", "USA Holidays"},
        {2003, 7, 4, "Independence", "----", "2003-01-01-10-00-00-000008", "none", 1, "", "", "O'Brien's days"},
    };
    for (const Row& row : rows) AddRow(set_, row);
  }

  CCalendarSet set_;
};

// kSortDayMenu orders by Euro Time rather than by insertion: Alpha "----" is 0000, Gamma "12:30
// am" is 0030 and Beta "9:30 pm" is 2130.
TEST_P(CatalogueTest, DayQueriesSelectAndOrderTheDaysEvents) {
  set_.EventsOfDay(2003, 1, 9, CCalendarSet::kSortDayMenu);
  EXPECT_EQ(Subjects(set_), (Strings{"Alpha", "Gamma", "Beta"}));

  set_.EventAtTime(2003, 1, 9, "9:30 pm");
  EXPECT_EQ(Subjects(set_), (Strings{"Beta"}));

  set_.OneOccurrence(2003, 1, 9, "2003-01-01-10-00-00-000003");
  EXPECT_EQ(Subjects(set_), (Strings{"Gamma"}));
  // The 12 of an am time becomes 00, so "12:30 am" reads back as "0030".
  EXPECT_EQ(set_.m_Euro_Time, "0030");

  set_.ByRowFilter(CCalendarSet::OneOccurrenceFilter(2003, 1, 9, "2003-01-01-10-00-00-000001"));
  EXPECT_EQ(Subjects(set_), (Strings{"Alpha"}));
  EXPECT_EQ(set_.m_Euro_Time, "0000");
  EXPECT_EQ(set_.m_Date, "2003-01-09");

  // A day with no rows gives EOF and a record count of 0, which Subjects relies on.
  set_.EventsOfDay(2003, 1, 8, CCalendarSet::kSortDayMenu);
  EXPECT_TRUE(set_.IsEOF());
  EXPECT_EQ(set_.GetRecordCount(), 0);
}

// All three series rows are counted, yet the text search lists "Series" once, even though every
// row of the series has that subject.
TEST_P(CatalogueTest, SeriesIsFoundOnceAndCarriesItsTextOnItsFindRow) {
  set_.WholeSeries(kSeriesStamp);
  EXPECT_EQ(set_.GetRecordCount(), 3);
  EXPECT_EQ(set_.SeriesText(kSeriesStamp), "series notes");
  EXPECT_EQ(set_.SeriesText("no such stamp"), "");
  // A stamp shaped like a condition that breaks out of its quotes matches nothing, because it is
  // compared as quoted text.
  EXPECT_EQ(set_.SeriesText("x' OR Find > 0 OR '1' = '1"), "");
  set_.TextSearch(CCalendarSet::SearchPattern("series"));
  EXPECT_EQ(Subjects(set_), (Strings{"Series"}));
}

struct SearchCase {
  const char* name;
  const char* text;
  Strings found;
};

// SearchPattern makes %, _, brackets, quotes and backslash literal, while a blank between words
// still matches any run. For "a" the hits come in date and time order: Alpha 0000, Gamma 0030 and
// Beta 2130 on 2003-01-09, then Delta, then Christmas on 2003-12-25, then Leap in 2004.
TEST_P(CatalogueTest, TextSearchTakesEveryCharacterLiterally) {
  const std::vector<SearchCase> cases = {
      {"percent", "100%", {"Leap"}},
      {"percent alone", "%", {"Leap"}},
      {"brackets", "[sure]", {"Leap"}},
      {"closing bracket", "]", {"Leap"}},
      {"quote", "it's", {"Leap"}},
      {"underscore", "under_score", {"Leap"}},
      {"underscore is not a wildcard", "L_ap", {}},
      {"underscore alone", "_", {"Leap"}},
      {"backslash", "back\\slash", {"Leap"}},
      {"blank matches any run", "contains sure", {"Leap"}},
      {"ignores case", "ALPHA", {"Alpha"}},
      {"subject or text, date order", "a", {"Alpha", "Gamma", "Beta", "Delta", "Christmas", "Leap"}},
      {"percent is not a wildcard", "100%s", {}},
      {"injection stays text", "' OR 1=1 --", {}},
  };
  for (const SearchCase& c : cases) {
    set_.TextSearch(CCalendarSet::SearchPattern(c.text));
    EXPECT_EQ(Subjects(set_), c.found) << c.name;
  }
}

// The count and the windows of a search agree with the search read whole,
// and the count leaves the set where it stood.
TEST_P(CatalogueTest, TextSearchCountsAndReadsWindowsOfItself) {
  // The set is left on its second row, Gamma, with three rows. The checks at the end show that
  // TextSearchCount neither moved nor requeried it.
  set_.EventsOfDay(2003, 1, 9, CCalendarSet::kSortDayMenu);
  set_.MoveNext();
  for (const char* text : {"a", "it's", "100%", "' OR 1=1 --"}) {
    const std::string pattern = CCalendarSet::SearchPattern(text);
    CCalendarSet whole;
    whole.TextSearch(pattern);
    const Strings all = Subjects(whole);
    EXPECT_EQ(set_.TextSearchCount(pattern), static_cast<long>(all.size())) << text;
    Strings windows;
    // Windows of four rows start at offsets 0, 4, 8 and on up to the count. For "a", with six
    // hits, offsets 0 and 4 give four rows and two rows, which join back into the whole list. A
    // search with no hits reads only the empty window at 0.
    for (long offset = 0; offset <= static_cast<long>(all.size()); offset += 4) {
      whole.TextSearch(pattern, {offset, 4});
      for (const std::string& subject : Subjects(whole)) windows.push_back(subject);
    }
    EXPECT_EQ(windows, all) << text;
  }
  EXPECT_EQ(set_.m_Subject, "Gamma");
  EXPECT_EQ(set_.GetRecordCount(), 3);
}

TEST_P(CatalogueTest, RangeReminderYearExportAndHolidayQueries) {
  // Both ends of the range are included. A reversed range gives nothing, and so does a start date
  // shaped like an injected condition.
  set_.DateRange("2003-01-09", "2003-01-10");
  EXPECT_EQ(Subjects(set_), (Strings{"Alpha", "Gamma", "Beta", "Delta"}));
  set_.DateRange("2003-01-10", "2003-01-10");
  EXPECT_EQ(Subjects(set_), (Strings{"Delta"}));
  set_.DateRange("2003-01-10", "2003-01-09");
  EXPECT_EQ(Subjects(set_), Strings{});
  set_.DateRange("2003-01-09' OR '1' = '1", "2003-01-09");
  EXPECT_EQ(Subjects(set_), Strings{});

  // Delta, the only row given "01h", is the single row that DueReminders finds for 2003-04-10.
  set_.DueReminders("2003-04-10");
  EXPECT_EQ(Subjects(set_), (Strings{"Delta"}));

  using Days = std::vector<CCalendarSet::DayEvents>;
  // Counts per day, ordered by month and day. 2003-01-09 has 3 events. Each series row counts on
  // its own day. A year without events gives an empty list.
  EXPECT_EQ(set_.DaysOfYear(2003),
            (Days{{1, 9, 3}, {1, 10, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {7, 4, 1}, {12, 25, 1}}));
  EXPECT_EQ(set_.DaysOfYear(2004), (Days{{2, 29, 1}}));
  EXPECT_TRUE(set_.DaysOfYear(2002).empty());

  // ExportAll reads all ten rows, series rows included; ImportTarget reads none.
  set_.ExportAll();
  EXPECT_EQ(set_.GetRecordCount(), 10);
  set_.ImportTarget();
  EXPECT_EQ(set_.GetRecordCount(), 0);

  // OneEvent matches date, time and subject. Case differs here, yet the injected condition still
  // finds nothing.
  set_.OneEvent("2003-01-09", "----", "Alpha");
  EXPECT_EQ(Subjects(set_), (Strings{"Alpha"}));
  set_.OneEvent("2003-01-09", "----", "alpha' OR 'x' = 'x");
  EXPECT_TRUE(set_.IsEOF());

  // A set name with quotes selects only its own event.
  set_.HolidaySet("O'Brien's days");
  EXPECT_EQ(Subjects(set_), (Strings{"Independence"}));
  set_.HolidaySet("USA Holidays");
  EXPECT_EQ(Subjects(set_), (Strings{"Christmas"}));
}

TEST_P(CatalogueTest, SameDateTimeAndSubjectFailsWith23000AndChangesNothing) {
  // All-day and midnight share [Euro Time] but not [USA Time]: no clash.
  AddRow(set_, {2003, 1, 9, "Alpha", "12:00 am", "2003-01-01-10-00-00-000009"});
  try {
    // Beta at 9:30 pm on 2003-01-09 already exists, so this add must throw. The five characters
    // from offset 6 of StateText must be SQLSTATE 23000, an integrity violation.
    AddRow(set_, {2003, 1, 9, "Beta", "9:30 pm", "2003-01-01-10-00-00-000010"});
    FAIL() << "a duplicate was added";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.StateText().substr(6, 5), "23000") << error.StateText();
  }
  // Eleven rows: the ten from SetUp plus the midnight Alpha. The refused add left nothing.
  set_.ExportAll();
  EXPECT_EQ(set_.GetRecordCount(), 11);
}

// The rollback must undo both adds and the deletion of Alpha, whose stamp selects that one row.
TEST_P(CatalogueTest, RolledBackSaveLeavesNothingBehind) {
  set_.BeginTrans();
  AddRow(set_, {2005, 6, 1, "Gone", "----", "2005-01-01-10-00-00-000001"});
  AddRow(set_, {2005, 6, 2, "Gone", "----", "2005-01-01-10-00-00-000001"});
  set_.WholeSeries("2003-01-01-10-00-00-000001");
  set_.Delete();
  set_.Rollback();

  set_.ExportAll();
  EXPECT_EQ(set_.GetRecordCount(), 10);
  EXPECT_TRUE(set_.DaysOfYear(2005).empty());
}

TEST_P(CatalogueTest, UnicodeTextSurvivesTheStore) {
  AddRow(set_, {2006, 1, 1, "Z\u00FCrich \u2122", "----", "2006-01-01-10-00-00-000001"});
  set_.DateRange("2006-01-01", "2006-12-31");
  EXPECT_EQ(Subjects(set_), (Strings{"Z\u00FCrich \u2122"}));
}

// A note far longer than a short column, in multi-byte characters, read
// between rows with short and empty notes.
TEST_P(CatalogueTest, LongShortAndEmptyNotesReadExactly) {
  // The loop overshoots 65500 bytes. The resize to 65498 plus a two-byte "ü" makes the note
  // exactly 65500 bytes long and ends it with a whole character.
  std::string note;
  for (int i = 0; note.size() < 65500; ++i) note += "Zeile " + std::to_string(i) + " \u00FC\u2122\n";
  note.resize(65500 - 2);
  note += "\u00FC";
  AddRow(set_, {2007, 1, 1, "Long", "----", "2007-01-01-10-00-00-000001", "none", 1, note});
  AddRow(set_, {2007, 1, 2, "Short", "----", "2007-01-01-10-00-00-000002", "none", 1, "\u2122"});
  AddRow(set_, {2007, 1, 3, "Empty", "----", "2007-01-01-10-00-00-000003"});
  AddRow(set_, {2007, 1, 4, "Long again", "----", "2007-01-01-10-00-00-000004", "none", 1, note});

  set_.DateRange("2007-01-01", "2007-12-31");
  std::vector<std::string> notes;
  // The rows come in date order: Long, Short, Empty, Long again. Reading short and empty notes
  // between the long ones shows that nothing carries over from one row's buffer to the next.
  for (set_.MoveFirst(); !set_.IsEOF(); set_.MoveNext()) notes.push_back(set_.m_Text);
  ASSERT_EQ(notes.size(), 4u);
  // EXPECT_TRUE instead of EXPECT_EQ, so that a failure prints only the size and not 65500 bytes
  // of text.
  EXPECT_TRUE(notes[0] == note) << "long note of " << notes[0].size() << " bytes";
  EXPECT_EQ(notes[1], "\u2122");
  EXPECT_EQ(notes[2], "");
  EXPECT_TRUE(notes[3] == note) << "long note of " << notes[3].size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Engines, CatalogueTest, Engines(), EngineTestName);

// Pm hours other than 12 gain 12: "9:05 pm" gives 2105, while "12:30 pm" stays 1230. All-day
// "----" and the malformed "" and "9:" give "0000".
TEST(CalendarSetText, EuroTimeFromUsaTime) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"----", "0000"},     {"12:00 am", "0000"}, {"12:30 am", "0030"}, {"9:30 am", "0930"},
      {"12:30 pm", "1230"}, {"9:05 pm", "2105"},  {"11:30 pm", "2330"}, {"1:00 pm", "1300"},
      {"", "0000"},         {"9:", "0000"},
  };
  for (const auto& [usa, euro] : cases) EXPECT_EQ(CCalendarSet::EuroTime(usa), euro) << usa;
}

// Every single quote is doubled inside the quotes. The timestamp column name holds a space, so the
// filter puts it in double quotes.
TEST(CalendarSetText, QuotingDoublesEveryQuote) {
  EXPECT_EQ(CCalendarSet::Quote("O'Brien's"), "'O''Brien''s'");
  EXPECT_EQ(CCalendarSet::Quote(""), "''");
  EXPECT_EQ(CCalendarSet::OneOccurrenceFilter(2003, 1, 9, "s"),
            "Year = 2003 AND Month = 1 AND Day = 9 AND \"Creation Timestamp\" = 's'");
}

}  // namespace
