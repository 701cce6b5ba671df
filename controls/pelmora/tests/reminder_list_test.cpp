/*
 * Tests CReminderList, which maps a text of three-character codes to twelve ticked rows and back.
 * Reading ticks a row only for a whole piece matching its code and leaves the text alone; any
 * toggle rewrites the text as the ticked rows' codes in row order, dropping duplicates and unknown
 * pieces.
 */
#include "controls/pelmora/reminder_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects ticked rows in ascending order, so expectations are sorted lists.
std::vector<int> Ticked(const CReminderList& list) {
  std::vector<int> rows;
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    if (list.IsTicked(row)) rows.push_back(row);
  }
  return rows;
}

struct ReadCase {
  const char* text;
  std::vector<int> ticked;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ReminderListRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReminderListRead, TicksTheRowsWhoseCodesAreWholePieces) {
  const CReminderList list(GetParam().text);
  EXPECT_EQ(Ticked(list), GetParam().ticked);
  // Reading alone never rewrites the text.
  EXPECT_EQ(list.Text(), GetParam().text);
}

// Pieces are taken three characters at a time from the start: "1d15m" splits into "1d1" and "5m",
// so nothing ticks, while "01d15" ticks only row 5. Codes are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Cases, ReminderListRead,
                         ::testing::Values(ReadCase{"", {}}, ReadCase{"01d15m", {5, 10}}, ReadCase{"15m01d", {5, 10}},
                                           ReadCase{"90d05m", {0, 11}}, ReadCase{"15", {}}, ReadCase{"abc", {}},
                                           ReadCase{"01D", {}}, ReadCase{"01d15", {5}}, ReadCase{"1d15m", {}},
                                           ReadCase{"01d01dxyz", {5}}));

TEST(ReminderList, TickingInEitherOrderGivesRowOrder) {
  for (const auto& order : {std::vector<int>{5, 10}, std::vector<int>{10, 5}}) {
    CReminderList list("");
    for (int row : order) list.Toggle(row);
    EXPECT_EQ(list.Text(), "01d15m");
  }
}

// The first toggle ticks row 0 and drops xyz and the repeated 15m; the second unticks it.
TEST(ReminderList, AToggleNormalisesTheWholeText) {
  CReminderList list("15m01dxyz15m");
  list.Toggle(0);
  EXPECT_EQ(list.Text(), "90d01d15m");
  list.Toggle(0);
  EXPECT_EQ(list.Text(), "01d15m");
}

TEST(ReminderList, UntickingEverythingGivesTheEmptyText) {
  CReminderList list("01d15m");
  list.Toggle(5);
  list.Toggle(10);
  EXPECT_EQ(list.Text(), "");
  EXPECT_TRUE(Ticked(list).empty());
}

TEST(ReminderList, AllRowsTickedSpellEveryCodeLongestFirst) {
  CReminderList list("");
  for (int row = CReminderList::kRowCount - 1; row >= 0; --row) list.Toggle(row);
  EXPECT_EQ(list.Text(), "90d60d30d07d02d01d08h04h01h30m15m05m");
  EXPECT_EQ(CReminderList::Label(0), "90 days");
  EXPECT_EQ(CReminderList::Label(11), "5 minutes");
}

}  // namespace
