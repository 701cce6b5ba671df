// Row texts and series dates of the results list.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/find/found_row.h"
#include "calendar/store/calendar_set.h"

namespace {

// The stamp every row here is built with; each expected filter is built from the same stamp.
constexpr const char* kStamp = "2003-01-02-10-00-00-000001";
// Every third year on 4 July, 2003 to 2010: 2003, 2006 and 2009.
constexpr const char* kEveryThirdYear = "003,Y,###,07,04,2003,2010";

struct NameOf {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

struct Ymd {
  int year, month, day;
};

CQmDate Date(Ymd d) { return CQmDate(d.year, d.month, d.day); }

// The day that counts as today, and the next occurrence expected as of that day.
struct SeriesCase {
  const char* name;
  Ymd today;
  Ymd next;
};

void PrintTo(const SeriesCase& row, std::ostream* os) { *os << row.name; }

class SeriesNext : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesNext, IsTheFirstOccurrenceAfterTodayElseTheLast) {
  const std::optional<SeriesDates> dates = WalkSeries(kEveryThirdYear, Date(GetParam().today));
  ASSERT_TRUE(dates);
  EXPECT_EQ(dates->first, CQmDate(2003, 7, 4));
  EXPECT_EQ(dates->last, CQmDate(2009, 7, 4));
  EXPECT_EQ(dates->next, Date(GetParam().next));
}

// An occurrence dated today counts as past, so on 4 July 2003 the next one is 2006. From the last
// occurrence on, none lies ahead, and next falls back to the last, 2009.
INSTANTIATE_TEST_SUITE_P(Today, SeriesNext,
                         ::testing::Values(SeriesCase{"BeforeAll", {2003, 1, 1}, {2003, 7, 4}},
                                           SeriesCase{"DayBeforeTheFirst", {2003, 7, 3}, {2003, 7, 4}},
                                           SeriesCase{"OnAnOccurrenceItDoesNotCount", {2003, 7, 4}, {2006, 7, 4}},
                                           SeriesCase{"Between", {2007, 12, 31}, {2009, 7, 4}},
                                           SeriesCase{"OnTheLast", {2009, 7, 4}, {2009, 7, 4}},
                                           SeriesCase{"AllPast", {2026, 12, 15}, {2009, 7, 4}}),
                         NameOf());

TEST(SeriesDates, RuleWithoutADateHasNone) {
  // None of these rules yields a date, whether it is "none", empty, unreadable or a rule whose
  // walk finds nothing, so WalkSeries gives none.
  for (const char* rule : {"none", "", "001,Y,###,07,04,2005,2003", "001,W,#######,01012003,12312003", "garbage"}) {
    EXPECT_FALSE(WalkSeries(rule, CQmDate(2003, 1, 1))) << rule;
  }
}

struct RowCase {
  const char* name;
  Ymd row;
  const char* usaTime;
  const char* occurrence;
  const char* heading;
  const char* detail;
  Ymd shown;  // the occurrence the row opens and goes to
};

void PrintTo(const RowCase& row, std::ostream* os) { *os << row.name; }

class FoundRowText : public ::testing::TestWithParam<RowCase> {};

TEST_P(FoundRowText, HeadingDetailAndIdentity) {
  const RowCase& c = GetParam();
  CCalendarSet set;
  set.m_Year = c.row.year;
  set.m_Month = c.row.month;
  set.m_Day = c.row.day;
  // The subject holds "&", which the detail line keeps unchanged.
  set.m_Subject = "Dentist & co";
  set.m_USA_Time = c.usaTime;
  set.m_Occurrence = c.occurrence;
  set.m_Creation_Timestamp = kStamp;
  // Today is 1 January 2005 in every case.
  const FoundRow row = FoundRowOf(set, CQmDate(2005, 1, 1));
  EXPECT_EQ(row.heading, c.heading);
  EXPECT_EQ(row.detail, c.detail);
  EXPECT_EQ(row.date, Date(c.shown));
  // The filter and the date name the shown occurrence, which for a series differs from the row's
  // own date.
  EXPECT_EQ(row.rowFilter, CCalendarSet::OneOccurrenceFilter(c.shown.year, c.shown.month, c.shown.day, kStamp));
  EXPECT_FALSE(row.IsEmpty());
}

// A recurring row stored on 4 July 2003 shows 2006, the first occurrence after 2005. A rule that
// yields no date falls back to the row's own date and its long heading.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FoundRowText,
    ::testing::Values(RowCase{"AllDay", {2003, 1, 9}, "----", "none", "Thursday  January 9   1/9/2003",
                              "Dentist & co", {2003, 1, 9}},
                      RowCase{"Timed", {2004, 2, 29}, "9:00 am", "none", "Sunday  February 29   2/29/2004",
                              "9:00 am  Dentist & co", {2004, 2, 29}},
                      RowCase{"Recurring", {2003, 7, 4}, "12:30 pm", kEveryThirdYear,
                              "recurs from 7/4/2003 to 7/4/2009", "12:30 pm  Dentist & co", {2006, 7, 4}},
                      RowCase{"DamagedRuleShowsItsOwnRow", {2003, 7, 4}, "----", "garbage",
                              "Friday  July 4   7/4/2003", "Dentist & co", {2003, 7, 4}}),
    NameOf());

}  // namespace
