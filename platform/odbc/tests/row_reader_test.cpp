// The forward reader on the real SQLite ODBC driver, stepping through the
// result as the calendar's data source has it do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odbc_test_support.h"
#include "platform/odbc/row_reader.h"

namespace {

using platform::odbc::Connection;
using platform::odbc::DatabaseError;
using platform::odbc::RowReader;

// One row as the test reads it; defaulted equality lets whole result vectors be compared at once.
struct ReadItem {
  std::string name;
  std::int32_t qty = 0;
  std::string note;
  std::int64_t id = 0;
  bool operator==(const ReadItem&) const = default;
};

class RowReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto database = dir_.Path() / "items.db";
    ASSERT_NO_THROW(odbc_test::CreateItemDatabase(database));
    // The database file must exist before the connection opens, so a failed ASSERT_NO_THROW
    // returns from SetUp before any connection is made.
    connection_ = std::make_unique<Connection>(odbc_test::ConnectString(database) + ";StepAPI=1");
  }

  void Insert(const std::string& name, int qty, const std::string& note) {
    connection_->Execute("INSERT INTO Item (Name, \"Slot Time\", Qty, Note) VALUES (?, '----', ?, ?)",
                         {name, qty, note});
  }

  // A reader over Item's rows by name, bound to item; a quantity of 0 and
  // an empty note come as NULL.
  std::unique_ptr<RowReader> ReaderOf(ReadItem& item, const std::string& condition = "1 = 1",
                                      std::vector<platform::odbc::Parameter> parameters = {}) {
    auto reader = std::make_unique<RowReader>(
        *connection_,
        "SELECT Name, NULLIF(Qty, 0), NULLIF(Note, ''), ItemID FROM Item WHERE " + condition + " ORDER BY Name",
        std::move(parameters));
    reader->BindText(&item.name, 255);
    reader->BindInt(&item.qty);
    reader->BindText(&item.note, 65500);
    reader->BindBigInt(&item.id);
    return reader;
  }

  // Each Next overwrites the bound fields in place, so the row is copied right after each step;
  // pushing a pointer would leave only the last row.
  static std::vector<ReadItem> ReadAll(RowReader& reader, ReadItem& item) {
    std::vector<ReadItem> items;
    while (reader.Next()) items.push_back(item);
    return items;
  }

  odbc_test::TempDir dir_;
  std::unique_ptr<Connection> connection_;
};

TEST_F(RowReaderTest, ReadsEachRowIntoTheFieldsInOrder) {
  // Its 20001 characters stay under the 65500 bound for the note.
  const std::string longNote(20000, 'n');
  Insert("bravo", 0, "");
  Insert("alpha", 1, "first, with 'quotes' and ünïcödé");
  Insert("charlie", 3, longNote + "!");
  // The starting values are all nonzero, so each expected value, including the NULL ones, shows
  // that it was written rather than left over.
  ReadItem item{"before", 5, "before", 5};
  auto reader = ReaderOf(item);
  // ItemID follows insert order (bravo 1, alpha 2, charlie 3) while ORDER BY Name sets the read
  // order. Bravo's 0 and "" come back as NULL and reach the fields as 0 and "".
  EXPECT_EQ(ReadAll(*reader, item), (std::vector<ReadItem>{{"alpha", 1, "first, with 'quotes' and ünïcödé", 2},
                                                           {"bravo", 0, "", 1},
                                                           {"charlie", 3, longNote + "!", 3}}));
  // Past the end the fields stay on the last row.
  EXPECT_FALSE(reader->Next());
  EXPECT_EQ(item.name, "charlie");
}

TEST_F(RowReaderTest, EmptyResultLeavesTheFieldsAsTheyWere) {
  Insert("alpha", 1, "");
  ReadItem item{"kept", 7, "note", 9};
  // The quote-laden text is bound as a parameter, so it is compared as a literal name, matches
  // nothing, and never becomes SQL.
  auto reader = ReaderOf(item, "Name = ?", {std::string("x' OR '1' = '1")});
  EXPECT_FALSE(reader->Next());
  EXPECT_EQ(item, (ReadItem{"kept", 7, "note", 9}));
}

TEST_F(RowReaderTest, AFailingQueryThrows) {
  ReadItem item;
  auto reader = ReaderOf(item, "NoSuchColumn = 1");
  // The bad column is reported at the first Next, not when the reader is built.
  EXPECT_THROW(reader->Next(), DatabaseError);
}

// Other statements of the connection, reads and a committed write, run
// between the reader's rows without moving it.
TEST_F(RowReaderTest, OtherStatementsOfTheConnectionRunWhileItReads) {
  // Each row starts at Qty 1 and the loop adds 1 to each of the four, so the sum at the end is 4 ×
  // 2 = 8.
  for (const char* name : {"alpha", "bravo", "charlie", "delta"}) Insert(name, 1, "");
  ReadItem item;
  auto reader = ReaderOf(item);
  std::vector<std::string> names;
  while (reader->Next()) {
    names.push_back(item.name);
    // The row count is still 4 between reads, so the open reader does not block other queries.
    EXPECT_EQ(connection_->Query("SELECT count(*) FROM Item").at(0).at(0), "4");
    connection_->BeginTrans();
    connection_->Execute("UPDATE Item SET Qty = Qty + 1 WHERE Name = ?", {item.name});
    connection_->CommitTrans();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta"}));
  EXPECT_EQ(connection_->Query("SELECT sum(Qty) FROM Item").at(0).at(0), "8");
}

}  // namespace
