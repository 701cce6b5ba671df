// The record set and connection on the real SQLite ODBC driver with a
// temporary database file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "odbc_test_support.h"
#include "platform/odbc/record_set.h"

namespace {

using odbc_test::ItemSet;
using platform::odbc::Connection;
using platform::odbc::DatabaseError;

// One row to insert. `slot` goes into the "Slot Time" column.
struct Item {
  std::string name;
  std::string slot;
  int qty;
  std::string note;
};

class RecordSetTest : public ::testing::Test {
 protected:
  // Each test gets a fresh database in its own directory, which is removed along with dir_.
  // ASSERT_NO_THROW stops the test if creating the database fails.
  void SetUp() override {
    database_ = dir_.Path() / "items.db";
    ASSERT_NO_THROW(odbc_test::CreateItemDatabase(database_));
  }

  // Rows go in through a separate connection with bound parameters, so a set under test sees them
  // only when it queries.
  void Insert(const std::vector<Item>& items) {
    Connection connection(odbc_test::ConnectString(database_));
    for (const Item& item : items)
      connection.Execute("INSERT INTO Item (Name, \"Slot Time\", Qty, Note) VALUES (?, ?, ?, ?)",
                         {item.name, item.slot, item.qty, item.note});
  }

  // Qty values 3, 1, 5, 2, 4 are all different, so a Qty sort has exactly one order: descending
  // gives charlie, echo, alpha, delta, bravo. alpha and echo share "9:00 am" for the slot filters.
  void InsertFive() {
    Insert({{"alpha", "9:00 am", 3, "first"},
            {"bravo", "----", 1, "second"},
            {"charlie", "12:00 am", 5, "third"},
            {"delta", "1:30 pm", 2, "fourth"},
            {"echo", "9:00 am", 4, "fifth"}});
  }

  // Starts from MoveFirst and reads GetRecordCount rows, so it does not depend on where the set
  // was. It leaves the set past its last row.
  std::vector<std::string> NamesInOrder(ItemSet& set) {
    std::vector<std::string> names;
    set.MoveFirst();
    for (long i = 0; i < set.GetRecordCount(); ++i) {
      names.push_back(set.m_Name);
      set.MoveNext();
    }
    return names;
  }

  odbc_test::TempDir dir_;
  std::filesystem::path database_;
};

// A driver that called a live connection dead would have it made again
// before every statement, losing what the session holds.
TEST_F(RecordSetTest, ALiveConnectionIsNeverMadeAgain) {
  // A temporary table lives only in its session, so the query succeeds only if ReconnectIfLost
  // kept the same session.
  Connection connection(odbc_test::ConnectString(database_));
  connection.Execute("CREATE TEMPORARY TABLE Session (X INTEGER)");
  EXPECT_FALSE(connection.ReconnectIfLost());
  EXPECT_NO_THROW(connection.Query("SELECT X FROM Session"));
}

TEST_F(RecordSetTest, OpenReadsEveryRowInSortOrder) {
  InsertFive();
  ItemSet set(database_);
  // A new set has not queried yet. Open runs the query and puts the fields on the first row, here
  // charlie with the highest Qty.
  EXPECT_FALSE(set.IsOpen());
  set.m_strSort = "Qty DESC";
  set.Open();
  EXPECT_TRUE(set.IsOpen());
  EXPECT_EQ(set.GetRecordCount(), 5);
  EXPECT_FALSE(set.IsBOF());
  EXPECT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_Name, "charlie");
  EXPECT_EQ(set.m_Slot_Time, "12:00 am");
  EXPECT_EQ(set.m_Qty, 5);
  EXPECT_EQ(set.m_Note, "third");
  EXPECT_EQ(NamesInOrder(set), (std::vector<std::string>{"charlie", "echo", "alpha", "delta", "bravo"}));
}

TEST_F(RecordSetTest, RequeryAppliesNewFilterAndSort) {
  InsertFive();
  ItemSet set(database_);
  // Filter and sort are read at each Open and Requery. Qty > 2 keeps alpha (3), charlie (5) and
  // echo (4).
  set.m_strFilter = "Qty > 2";
  set.m_strSort = "Name ASC";
  set.Open();
  EXPECT_EQ(NamesInOrder(set), (std::vector<std::string>{"alpha", "charlie", "echo"}));

  set.m_strFilter = "[Slot Time] = '9:00 am'";
  set.m_strSort = "Name DESC";
  set.Requery();
  EXPECT_EQ(NamesInOrder(set), (std::vector<std::string>{"echo", "alpha"}));

  // Once filter and sort are cleared, every row comes back.
  set.m_strFilter.clear();
  set.m_strSort.clear();
  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 5);
}

TEST_F(RecordSetTest, AWindowReadsOnlyItsRowsOfTheSortedResult) {
  InsertFive();
  ItemSet set(database_);
  set.m_strFilter = "Qty > ?";
  set.m_parameters = {std::int32_t{1}};
  set.m_strSort = "Qty DESC";
  // The window reads as {first row counted from zero, row count} over the filtered, sorted result.
  // Qty > 1 in descending order is charlie, echo, alpha, delta, so {1, 2} gives echo and alpha,
  // {3, 2} only delta, and {4, 2} nothing.
  set.m_window = {1, 2};
  set.Open();
  EXPECT_EQ(NamesInOrder(set), (std::vector<std::string>{"echo", "alpha"}));

  // The last window is short; one past the end is empty.
  set.m_window = {3, 2};
  set.Requery();
  EXPECT_EQ(NamesInOrder(set), std::vector<std::string>{"delta"});
  set.m_window = {4, 2};
  set.Requery();
  EXPECT_TRUE(set.IsEOF());

  // An empty window reads the whole filtered result: the four rows with Qty above 1.
  set.m_window = {};
  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 4);
}

TEST_F(RecordSetTest, ParametersCarryQuotesAndPercentSignsLiterally) {
  // The second row differs from the first only by the missing percent sign, so an exact match that
  // treated % as a wildcard would find both.
  Insert({{"O'Brien 100% sure", "----", 1, ""}, {"O'Brien 100 sure", "----", 2, ""}, {"plain", "----", 3, ""}});
  ItemSet set(database_);
  set.m_strFilter = "Name = ?";
  set.m_parameters = {std::string("O'Brien 100% sure")};
  set.Open();
  ASSERT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Qty, 1);

  // A LIKE pattern handed over as a value, with an integer parameter too.
  set.m_strFilter = "Name LIKE ? AND Qty >= ?";
  set.m_strSort = "Qty ASC";
  // As a LIKE pattern, % is a wildcard, so "%'Brien 100%" matches both O'Brien rows but not
  // "plain".
  set.m_parameters = {std::string("%'Brien 100%"), std::int32_t{1}};
  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 2);

  // With ESCAPE '!', "!%" matches a literal percent sign, so only "O'Brien 100% sure" qualifies.
  set.m_parameters = {std::string("%100!%%"), std::int32_t{0}};
  set.m_strFilter = "Name LIKE ? ESCAPE '!' AND Qty >= ?";
  set.Requery();
  ASSERT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Name, "O'Brien 100% sure");
}

// With no rows, both flags are set. Moves on an empty set throw nothing and change neither flag.
TEST_F(RecordSetTest, EmptyResultIsBothBofAndEof) {
  ItemSet set(database_);
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_TRUE(set.IsBOF());
  EXPECT_TRUE(set.IsEOF());
  set.MoveFirst();
  set.MoveNext();
  set.MoveLast();
  EXPECT_TRUE(set.IsBOF());
  EXPECT_TRUE(set.IsEOF());
}

TEST_F(RecordSetTest, MovesPastEitherEndSetBofOrEofAndKeepTheFields) {
  InsertFive();
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  set.MoveLast();
  EXPECT_EQ(set.m_Name, "echo");
  EXPECT_FALSE(set.IsEOF());
  // MoveNext from the last row sets EOF but leaves the fields on echo. MovePrev from there returns
  // to that row.
  set.MoveNext();
  EXPECT_TRUE(set.IsEOF());
  EXPECT_FALSE(set.IsBOF());
  EXPECT_EQ(set.m_Name, "echo");
  set.MoveNext();  // staying at the end is harmless
  EXPECT_TRUE(set.IsEOF());
  set.MovePrev();
  EXPECT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_Name, "echo");

  set.MoveFirst();
  EXPECT_EQ(set.m_Name, "alpha");
  set.MovePrev();
  EXPECT_TRUE(set.IsBOF());
  EXPECT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_Name, "alpha");
  // From BOF, MoveNext lands on the first row again rather than the second.
  set.MoveNext();
  EXPECT_FALSE(set.IsBOF());
  EXPECT_EQ(set.m_Name, "alpha");
  EXPECT_EQ(set.GetRecordCount(), 5);
}

TEST_F(RecordSetTest, AddNewWritesEveryColumnAndReturnsToTheCurrentRow) {
  InsertFive();
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  set.MoveNext();
  ASSERT_EQ(set.m_Name, "bravo");

  // AddNew blanks the fields for the new row. Update inserts it and restores the row the set was
  // on, bravo.
  set.AddNew();
  EXPECT_EQ(set.m_Name, "");
  EXPECT_EQ(set.m_Qty, 0);
  set.m_Name = "foxtrot";
  set.m_Slot_Time = "11:30 pm";
  set.m_Qty = 6;
  set.m_Note = "sixth";
  set.Update();

  EXPECT_EQ(set.m_Name, "bravo");
  EXPECT_EQ(set.m_Qty, 1);
  // The rows already read do not include the insert, so the count stays at 5 and MoveNext still
  // reaches charlie.
  EXPECT_EQ(set.GetRecordCount(), 5);  // joins the result at the next query
  set.MoveNext();
  EXPECT_EQ(set.m_Name, "charlie");

  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 6);
  set.MoveLast();
  // With Name ASC, foxtrot sorts last of the six.
  EXPECT_EQ(set.m_Name, "foxtrot");
  EXPECT_EQ(set.m_Slot_Time, "11:30 pm");
  EXPECT_EQ(set.m_Qty, 6);
  EXPECT_EQ(set.m_Note, "sixth");
}

// Kept rows go in together, in the order they were kept, over more than one
// statement and a shorter last one; the set stays on its row.
TEST_F(RecordSetTest, KeptRowsGoInTogetherInOrderAndOnlyThoseFlagged) {
  InsertFive();
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  set.MoveNext();
  // The slot text would end the statement and empty the table if it were pasted into SQL, so
  // reading it back unchanged shows the values are bound.
  constexpr int kKept = 2500;
  std::vector<bool> keep;
  for (int i = 0; i < kKept; ++i) {
    set.AddNew();
    set.m_Name = "kept " + std::to_string(i);
    set.m_Slot_Time = "x'); DELETE FROM Item; --";
    set.m_Qty = i;
    set.m_Note = i == 7 ? std::string(5000, 'n') : std::string();
    set.QueueAdd();
    EXPECT_EQ(set.m_Name, "bravo");
    // Indexes with i % 3 == 1 are dropped: 1, 4, 7 and so on, 833 of the 2500, leaving 1667. Row
    // 7, the one with the long note, is among those dropped.
    keep.push_back(i % 3 != 1);
  }
  EXPECT_EQ(set.QueuedCount(), static_cast<std::size_t>(kKept));
  // Queued rows are not written yet, so the table still holds only the five.
  EXPECT_EQ(odbc_test::CountItems(database_), 5);

  // WriteQueued writes only the rows whose flag is true and empties the queue.
  set.WriteQueued(&keep);
  EXPECT_EQ(set.QueuedCount(), 0u);
  set.m_strFilter = "Name LIKE 'kept %'";
  // ItemID grows with each insert here, so reading in ItemID order must give the kept indexes in
  // queue order.
  set.m_strSort = "ItemID ASC";
  set.Requery();
  std::vector<int> expected;
  for (int i = 0; i < kKept; ++i) {
    if (keep[static_cast<std::size_t>(i)]) expected.push_back(i);
  }
  std::vector<int> stored;
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
    stored.push_back(set.m_Qty);
    EXPECT_EQ(set.m_Name, "kept " + std::to_string(set.m_Qty));
    EXPECT_EQ(set.m_Slot_Time, "x'); DELETE FROM Item; --");
    EXPECT_EQ(set.m_Note.size(), set.m_Qty == 7 ? 5000u : 0u);
  }
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(odbc_test::CountItems(database_), 5 + static_cast<long>(expected.size()));
}

// A refused row fails its whole statement, and the kept rows are gone
// either way; a rollback drops rows kept and not yet written.
TEST_F(RecordSetTest, KeptRowsAreForgottenWhenRefusedOrRolledBack) {
  Insert({{"taken", "9:00 am", 1, ""}});
  ItemSet set(database_);
  set.Open();
  set.BeginTrans();
  for (const char* name : {"new", "taken"}) {
    set.AddNew();
    set.m_Name = name;
    set.m_Slot_Time = "9:00 am";
    set.QueueAdd();
  }
  try {
    // Both rows go in one write. "taken" at 9:00 am hits the unique index over Name and slot, so
    // the write throws 23000, and the queue is still emptied.
    set.WriteQueued();
    ADD_FAILURE() << "the duplicate went in";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.State(), "23000");
  }
  EXPECT_EQ(set.QueuedCount(), 0u);
  set.AddNew();
  set.m_Name = "dropped";
  set.QueueAdd();
  // Rollback ends the transaction and drops the row queued after the failure. The later
  // WriteQueued therefore writes nothing, and only the row inserted first remains.
  set.Rollback();
  EXPECT_EQ(set.QueuedCount(), 0u);
  set.WriteQueued();
  EXPECT_EQ(odbc_test::CountItems(database_), 1);
}

TEST_F(RecordSetTest, EditUpdatesOnlyTheCurrentRowByKey) {
  // Two rows that agree in every column but the slot: only the key tells
  // them apart.
  Insert({{"same", "1:00 pm", 7, "note"}, {"same", "2:00 pm", 7, "note"}});
  ItemSet set(database_);
  // Sorting on the slot puts the 2:00 pm row second, and that is the row edited.
  set.m_strSort = "[Slot Time] ASC";
  set.Open();
  set.MoveNext();
  set.Edit();
  set.m_Qty = 8;
  set.m_Note = "changed";
  set.Update();
  EXPECT_EQ(set.m_Qty, 8);

  // The in-memory row was refreshed: moving away and back keeps the change.
  set.MoveFirst();
  EXPECT_EQ(set.m_Qty, 7);
  set.MoveNext();
  EXPECT_EQ(set.m_Qty, 8);
  EXPECT_EQ(set.m_Note, "changed");

  Connection check(odbc_test::ConnectString(database_));
  auto rows = check.Query("SELECT \"Slot Time\", Qty, Note FROM Item ORDER BY \"Slot Time\"");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1].value(), "7");
  EXPECT_EQ(rows[0][2].value(), "note");
  EXPECT_EQ(rows[1][1].value(), "8");
  EXPECT_EQ(rows[1][2].value(), "changed");
}

// A row another connection changed after this set read it keeps those
// changes in every column this set did not touch since Edit.
TEST_F(RecordSetTest, UpdateWritesOnlyTheFieldsChangedSinceEdit) {
  Insert({{"alpha", "9:00 am", 3, "first"}, {"bravo", "----", 1, "second"}});
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  {
    Connection other(odbc_test::ConnectString(database_));
    other.Execute("UPDATE Item SET Qty = 30, Note = 'theirs' WHERE Name = 'alpha'");
    other.Execute("UPDATE Item SET Note = 'theirs too' WHERE Name = 'bravo'");
  }
  // alpha's Qty 30 and Note 'theirs' survive beside the new Name, so Update compares each field
  // with its value at Edit and sets only those that differ.
  set.Edit();
  set.m_Name = "ALPHA";
  set.Update();
  set.MoveNext();
  set.Edit();  // nothing changed: nothing written
  set.Update();
  set.Edit();
  set.m_Qty = 2;
  // Qty ends where it began, so this Update writes nothing and bravo keeps Qty 1 and 'theirs too'.
  set.m_Qty = 1;  // back to the value it had at Edit
  set.Update();

  Connection check(odbc_test::ConnectString(database_));
  const auto rows = check.Query("SELECT Name, Qty, Note FROM Item ORDER BY ItemID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].value(), "ALPHA");
  EXPECT_EQ(rows[0][1].value(), "30");
  EXPECT_EQ(rows[0][2].value(), "theirs");
  EXPECT_EQ(rows[1][1].value(), "1");
  EXPECT_EQ(rows[1][2].value(), "theirs too");
}

// A column left as it was is not named in the UPDATE, so indexes and
// triggers over it are not touched; an edit that changes nothing writes
// nothing.
TEST_F(RecordSetTest, EditSetsOnlyTheColumnsThatChanged) {
  InsertFive();
  {
    Connection connection(odbc_test::ConnectString(database_));
    connection.Execute("CREATE TABLE NameWrites (Name VARCHAR(40))");
    // The trigger logs only updates that name the Name column. A single logged row, bravissimo,
    // shows that the Qty-only edit on alpha and the empty edit on charlie left Name out.
    connection.Execute(
        "CREATE TRIGGER CountNameWrites AFTER UPDATE OF Name ON Item BEGIN "
        "INSERT INTO NameWrites (Name) VALUES (NEW.Name); END");
  }
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  set.Edit();
  set.m_Qty = 30;
  set.Update();
  set.MoveNext();
  set.Edit();
  set.m_Qty = 10;
  set.m_Name = "bravissimo";
  set.Update();
  set.MoveNext();
  set.Edit();
  set.Update();
  Connection check(odbc_test::ConnectString(database_));
  const auto written = check.Query("SELECT Name FROM NameWrites ORDER BY Name");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0][0].value(), "bravissimo");
  const auto rows = check.Query("SELECT Name, Qty FROM Item ORDER BY Name");
  EXPECT_EQ(rows[0][1].value(), "30");
  EXPECT_EQ(rows[1][0].value(), "bravissimo");
  EXPECT_EQ(rows[1][1].value(), "10");
}

TEST_F(RecordSetTest, CancelUpdateRestoresTheRow) {
  InsertFive();
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  set.Edit();
  set.m_Name = "zulu";
  // After Edit, CancelUpdate puts back the values read. After AddNew, it drops the blank row and
  // returns to the current one. Neither writes anything.
  set.CancelUpdate();
  EXPECT_EQ(set.m_Name, "alpha");
  set.AddNew();
  set.m_Name = "yankee";
  set.CancelUpdate();
  EXPECT_EQ(set.m_Name, "alpha");
  EXPECT_EQ(odbc_test::CountItems(database_), 5);
}

TEST_F(RecordSetTest, DeleteRemovesTheRowByKeyAndMarksItDeleted) {
  InsertFive();
  ItemSet set(database_);
  set.m_strFilter = "[Slot Time] = ?";
  set.m_parameters = {std::string("9:00 am")};
  set.m_strSort = "Name ASC";
  set.Open();
  ASSERT_EQ(set.GetRecordCount(), 2);
  // Delete removes the row by key at once, flags the current row as deleted and refuses Edit on
  // it. The rows already read still count two until the Requery.
  set.Delete();
  EXPECT_TRUE(set.IsDeleted());
  EXPECT_THROW(set.Edit(), DatabaseError);
  set.MoveNext();
  EXPECT_FALSE(set.IsDeleted());
  EXPECT_EQ(set.m_Name, "echo");
  EXPECT_EQ(set.GetRecordCount(), 2);

  EXPECT_EQ(odbc_test::CountItems(database_), 4);
  set.Requery();
  ASSERT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Name, "echo");
}

TEST_F(RecordSetTest, DeletingEveryRowOfAResult) {
  InsertFive();
  ItemSet set(database_);
  set.Open();
  set.MoveFirst();
  long count = set.GetRecordCount();
  for (long i = 0; i < count; ++i) {
    // After the last Delete, MoveNext goes past the end and sets EOF.
    set.Delete();
    set.MoveNext();
  }
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(odbc_test::CountItems(database_), 0);
}

TEST_F(RecordSetTest, UpdateOfARowThatVanishedThrows) {
  InsertFive();
  ItemSet set(database_);
  set.m_strSort = "Name ASC";
  set.Open();
  {
    Connection other(odbc_test::ConnectString(database_));
    // The other connection removes the row the set is on, so the keyed UPDATE matches nothing and
    // Update must throw.
    other.Execute("DELETE FROM Item WHERE Name = 'alpha'");
  }
  set.Edit();
  set.m_Qty = 99;
  EXPECT_THROW(set.Update(), DatabaseError);
}

TEST_F(RecordSetTest, MisuseThrowsDatabaseError) {
  ItemSet set(database_);
  // Each misuse raises the same DatabaseError: a move before Open, Edit or Delete with no current
  // row, and Update with neither AddNew nor Edit pending.
  EXPECT_THROW(set.MoveFirst(), DatabaseError);  // not open
  set.Open();
  EXPECT_THROW(set.Edit(), DatabaseError);  // no row
  EXPECT_THROW(set.Delete(), DatabaseError);
  EXPECT_THROW(set.Update(), DatabaseError);  // nothing pending
}

TEST_F(RecordSetTest, UniqueViolationGives23000AndLeavesTheTableUnchanged) {
  InsertFive();
  ItemSet set(database_);
  set.Open();
  set.AddNew();
  set.m_Name = "alpha";
  set.m_Slot_Time = "9:00 am";
  set.m_Note = "duplicate";
  try {
    set.Update();
    FAIL() << "a duplicate row was accepted";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.StateText().substr(6, 5), "23000") << error.StateText();
    EXPECT_EQ(error.State(), "23000");
    EXPECT_EQ(error.StateText().rfind("State:23000,Native:", 0), 0u) << error.StateText();
    EXPECT_NE(error.StateText().find(",Origin:["), std::string::npos) << error.StateText();
    EXPECT_FALSE(error.Message().empty());
  }
  EXPECT_EQ(odbc_test::CountItems(database_), 5);

  // The set is still usable: drop the row and add a different one.
  set.CancelUpdate();
  set.AddNew();
  set.m_Name = "alpha";
  set.m_Slot_Time = "----";  // an all-day event of the same name is another row
  set.Update();
  EXPECT_EQ(odbc_test::CountItems(database_), 6);
}

TEST_F(RecordSetTest, SyntaxErrorInAFilterGives37000) {
  InsertFive();
  ItemSet set(database_);
  // A doubled operator, an unknown column and a clause cut short must each normalise to 37000. The
  // set stays usable: a good filter then opens.
  for (const char* filter : {"Name = = 'x'", "Nme = 'x'", "Name = 'x' AND"}) {
    set.m_strFilter = filter;
    try {
      set.Open();
      FAIL() << filter << " was accepted";
    } catch (const DatabaseError& error) {
      EXPECT_EQ(error.StateText().substr(6, 5), "37000") << filter << ": " << error.StateText();
    }
  }
  set.m_strFilter = "Name = 'alpha'";
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 1);
}

TEST_F(RecordSetTest, FailedRequeryLeavesTheSetClosedAndEmpty) {
  InsertFive();
  ItemSet set(database_);
  set.Open();
  ASSERT_EQ(set.GetRecordCount(), 5);
  set.m_strFilter = "Nme = 'x'";
  // A failed Requery closes the set and leaves no rows, with EOF set, so nothing stale from the
  // earlier five remains.
  EXPECT_THROW(set.Requery(), DatabaseError);
  EXPECT_FALSE(set.IsOpen());
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_TRUE(set.IsEOF());
  set.m_strFilter.clear();
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 5);
}

TEST_F(RecordSetTest, RollbackLeavesNothingBehind) {
  InsertFive();
  ItemSet set(database_);
  set.Open();
  set.BeginTrans();
  // BeginTrans on the set starts a transaction on its connection, which turns autocommit off until
  // Commit or Rollback.
  EXPECT_TRUE(set.GetConnection().InTransaction());
  for (int i = 0; i < 3; ++i) {
    set.AddNew();
    set.m_Name = "temporary " + std::to_string(i);
    set.Update();
  }
  set.MoveFirst();
  set.Delete();
  // Rollback undoes the three inserts and the delete together, so the count is back at five.
  set.Rollback();
  EXPECT_FALSE(set.GetConnection().InTransaction());
  EXPECT_EQ(odbc_test::CountItems(database_), 5);

  // Autocommit is back on: a single write now lands at once.
  set.AddNew();
  set.m_Name = "kept";
  set.Update();
  EXPECT_EQ(odbc_test::CountItems(database_), 6);
}

// A failed step is undone alone and the transaction goes on with the rows
// before and after it; a rollback still takes everything.
void FailOneStepOfATransaction(Connection& connection) {
  // Values come back as text, so the count is compared with "2".
  const auto count = [&connection] { return connection.Query("SELECT COUNT(*) FROM Step").at(0).at(0).value(); };
  connection.BeginTrans();
  connection.Execute("INSERT INTO Step (Id) VALUES (1)");
  {
    // A step left without Done is undone alone when it goes out of scope; a step with Done keeps
    // its insert. Worked through: insert 1, the duplicate 1 fails and is undone, insert 2, commit,
    // count 2. Then 3 goes in a finished step, but the Rollback takes it, and the count stays 2.
    platform::odbc::StatementStep step(connection);
    try {
      connection.Execute("INSERT INTO Step (Id) VALUES (1)");
      ADD_FAILURE() << "a duplicate was accepted";
    } catch (const DatabaseError& error) {
      EXPECT_EQ(error.State(), "23000");
    }
  }
  {
    platform::odbc::StatementStep step(connection);
    connection.Execute("INSERT INTO Step (Id) VALUES (2)");
    step.Done();
  }
  connection.CommitTrans();
  EXPECT_EQ(count(), "2");

  connection.BeginTrans();
  {
    platform::odbc::StatementStep step(connection);
    connection.Execute("INSERT INTO Step (Id) VALUES (3)");
    step.Done();
  }
  connection.Rollback();
  EXPECT_EQ(count(), "2");
}

TEST_F(RecordSetTest, AFailedStepLeavesTheTransactionUsable) {
  Connection connection(odbc_test::ConnectString(database_));
  connection.Execute("CREATE TABLE Step (Id INTEGER PRIMARY KEY)");
  // The SQLite connection reports that it keeps the transaction after an error.
  EXPECT_TRUE(connection.KeepsTransactionAfterError());
  FailOneStepOfATransaction(connection);
}

// On a PostgreSQL test server, with the driver told not to roll back
// statements on its own, so that the step alone keeps the transaction.
TEST(StatementStepOnAServer, AFailedStepLeavesTheTransactionUsable) {
  const char* host = std::getenv("TAVLO_TEST_PGHOST");
  // The test runs only when a server is named in the environment. The port defaults to 5432 and
  // the user to empty.
  if (host == nullptr || *host == '\0') GTEST_SKIP() << "no PostgreSQL test server (TAVLO_TEST_PGHOST)";
  const char* port = std::getenv("TAVLO_TEST_PGPORT");
  const char* user = std::getenv("TAVLO_TEST_PGUSER");
  Connection connection(std::string("Driver={PostgreSQL Unicode};Servername=") + host +
                        ";Port=" + (port ? port : "5432") + ";Database=postgres;Username=" + (user ? user : "") +
                        ";Protocol=7.4-0");
  connection.Execute("CREATE TEMPORARY TABLE Step (Id INTEGER PRIMARY KEY)");
  // Unlike SQLite, this connection reports false, so the same steps pass only through
  // StatementStep's own undo.
  EXPECT_FALSE(connection.KeepsTransactionAfterError());
  FailOneStepOfATransaction(connection);
}

TEST_F(RecordSetTest, RollbackDropsAPendingAddNew) {
  ItemSet set(database_);
  set.Open();
  set.BeginTrans();
  set.AddNew();
  set.m_Name = "pending";
  set.Rollback();
  // Rollback discards the pending add: the fields are blank again, and Update has nothing left to
  // write.
  EXPECT_EQ(set.m_Name, "");
  EXPECT_THROW(set.Update(), DatabaseError);
}

TEST_F(RecordSetTest, CommitPersistsAcrossANewConnection) {
  {
    ItemSet set(database_);
    set.Open();
    set.BeginTrans();
    for (int i = 0; i < 10; ++i) {
      set.AddNew();
      set.m_Name = "row " + std::to_string(i);
      set.m_Qty = i;
      set.Update();
    }
    set.CommitTrans();
  }
  // The first set and its connection are gone, so a new set reads what was committed. Qty DESC
  // puts "row 9" first.
  ItemSet again(database_);
  again.m_strSort = "Qty DESC";
  again.Open();
  ASSERT_EQ(again.GetRecordCount(), 10);
  EXPECT_EQ(again.m_Name, "row 9");
}

TEST_F(RecordSetTest, DestroyingASetInsideATransactionRollsBack) {
  {
    ItemSet set(database_);
    set.Open();
    set.BeginTrans();
    set.AddNew();
    set.m_Name = "never committed";
    set.Update();
  }
  // Destroying the set inside a transaction undoes the insert, and no rollback journal is left
  // beside the database.
  EXPECT_EQ(odbc_test::CountItems(database_), 0);
  EXPECT_FALSE(std::filesystem::exists(database_.string() + "-journal"));
}

// A job's cursor over the shared set's connection: a query on the shared
// set leaves the job's rows where they were, and the job's changes are part
// of the shared connection's transaction.
TEST_F(RecordSetTest, ACursorOverAnotherSetsConnectionKeepsItsRowsAndSharesTheTransaction) {
  InsertFive();
  ItemSet shared(database_);
  // job uses shared's connection but keeps its own rows: shared's filtered Open does not move job
  // off bravo.
  ItemSet job(shared);
  job.m_strSort = "Name ASC";
  job.Open();
  job.MoveNext();
  shared.m_strFilter = "Qty = 1";
  shared.Open();
  EXPECT_EQ(shared.GetRecordCount(), 1);
  EXPECT_EQ(job.m_Name, "bravo");
  EXPECT_EQ(NamesInOrder(job), (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}));
  EXPECT_EQ(&job.GetConnection(), &shared.GetConnection());

  shared.BeginTrans();
  job.MoveFirst();
  job.Delete();
  EXPECT_TRUE(shared.GetConnection().InTransaction());
  // job's Delete ran inside shared's transaction, so shared's Rollback brings the row back.
  shared.Rollback();
  job.Requery();
  EXPECT_EQ(job.GetRecordCount(), 5);
}

TEST_F(RecordSetTest, TransactionsNestNeitherNorEndWhenNoneIsOpen) {
  ItemSet set(database_);
  // Commit with no open transaction throws, and a second BeginTrans while one is open throws as
  // well.
  EXPECT_THROW(set.CommitTrans(), DatabaseError);
  set.BeginTrans();
  EXPECT_THROW(set.BeginTrans(), DatabaseError);
  set.CommitTrans();
}

TEST_F(RecordSetTest, Utf8RoundTrips) {
  const std::string zurich = "Z\xC3\xBCrich \xE2\x84\xA2";  // "Zürich ™"
  ItemSet set(database_);
  set.Open();
  set.AddNew();
  set.m_Name = zurich;
  set.m_Note = zurich + " notes";
  set.Update();

  set.m_strFilter = "Name = ?";
  set.m_parameters = {zurich};
  set.Requery();
  ASSERT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Name, zurich);
  EXPECT_EQ(set.m_Note, zurich + " notes");

  Connection check(odbc_test::ConnectString(database_));
  // The hex column shows the stored bytes, which must equal the input byte for byte.
  auto rows = check.Query("SELECT Name, length(Name), hex(Name) FROM Item");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].value(), zurich);
  EXPECT_EQ(rows[0][1].value(), "8");  // characters, so stored as UTF-8 text
  EXPECT_EQ(rows[0][2].value(), "5AC3BC7269636820E284A2");
}

TEST_F(RecordSetTest, LongTextRoundTrips) {
  std::string note;
  for (int i = 0; note.size() < 65500; ++i) note += "line " + std::to_string(i) + " \xE2\x84\xA2\n";
  note.resize(65500);
  // SQLite does not enforce VARCHAR lengths, so the 300-character name must come back whole. The
  // note fills its full 65500 bytes.
  std::string subject(300, 'x');  // longer than its column's declared size
  ItemSet set(database_);
  set.Open();
  set.AddNew();
  set.m_Name = subject;
  set.m_Note = note;
  set.Update();
  set.Requery();
  ASSERT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_Name, subject);
  EXPECT_EQ(set.m_Note.size(), note.size());
  EXPECT_EQ(set.m_Note, note);
}

// The prepared statements are bound to the fields once and bound again
// only when a field's buffer moves, so every value must still arrive when
// strings grow, shrink and are reassigned between rows.
TEST_F(RecordSetTest, ReusedStatementsSeeEveryNewValue) {
  ItemSet set(database_);
  set.Open();
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    std::string name = "n" + std::to_string(i);
    // Every third name grows past 40 characters, so its string data moves. Every seventh is
    // replaced by a short number, for example i = 0 gives "0" and i = 21 gives "21".
    if (i % 3 == 0) name += std::string(static_cast<std::size_t>(40 + i), 'a');  // leaves the small buffer
    if (i % 7 == 0) name = std::to_string(i);
    names.push_back(name);
    set.AddNew();
    set.m_Name = name;
    set.m_Slot_Time = i % 2 ? "----" : "";
    set.m_Qty = i;
    // Note lengths cycle through 0, 100, 200, 300 and 400 by i mod 5.
    set.m_Note = std::string(static_cast<std::size_t>(i % 5) * 100, 'n');
    set.Update();
  }
  set.m_strSort = "Qty ASC";
  set.Requery();
  ASSERT_EQ(set.GetRecordCount(), 200);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(set.m_Name, names[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(set.m_Qty, i);
    ASSERT_EQ(set.m_Slot_Time, i % 2 ? "----" : "");
    ASSERT_EQ(set.m_Note.size(), static_cast<std::size_t>(i % 5) * 100);
    set.MoveNext();
  }

  // The same for updates: edit every row through the one statement.
  set.MoveFirst();
  for (int i = 0; i < 200; ++i) {
    set.Edit();
    // Lengths (i * 37) % 300 jump about, for example 0, 37, 74 and then 33 for i = 9, so buffers
    // both grow and shrink between rows.
    set.m_Note = std::string(static_cast<std::size_t>((i * 37) % 300), 'e');
    set.m_Qty = 1000 + i;
    set.Update();
    set.MoveNext();
  }
  set.Requery();
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(set.m_Qty, 1000 + i);
    ASSERT_EQ(set.m_Note.size(), static_cast<std::size_t>((i * 37) % 300)) << i;
    set.MoveNext();
  }
}

TEST_F(RecordSetTest, ConnectionQueryAndExecute) {
  Connection connection(odbc_test::ConnectString(database_));
  connection.Execute("INSERT INTO Item (Name, Qty) VALUES (?, ?)", {std::string("a'b"), std::int32_t{42}});
  // One string and one integer are bound. A SQL NULL comes back as an empty optional, which is
  // different from an empty string.
  auto rows = connection.Query("SELECT Name, Qty, NULL FROM Item WHERE Qty = ?", {std::int32_t{42}});
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][0].value(), "a'b");
  EXPECT_EQ(rows[0][1].value(), "42");
  EXPECT_FALSE(rows[0][2].has_value());
  EXPECT_TRUE(connection.Query("SELECT Name FROM Item WHERE Qty = 0").empty());
  EXPECT_NE(connection.NativeHandle(), nullptr);
}

// The connect string the program uses pins durability and refuses to make
// an empty database where the file is missing.
TEST_F(RecordSetTest, ConnectStringSetsSynchronousFull) {
  // Only the constructor runs before the query. The expected 2 is what the connect string's
  // SyncPragma=2 asks for, and journal mode stays "delete".
  ItemSet set(database_);
  auto rows = set.GetConnection().Query("PRAGMA synchronous");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].value(), "2");
  rows = set.GetConnection().Query("PRAGMA journal_mode");
  EXPECT_EQ(rows.at(0).at(0).value(), "delete");
}

TEST_F(RecordSetTest, MissingDatabaseFileIsNotCreated) {
  std::filesystem::path missing = dir_.Path() / "missing.db";
  ItemSet set(missing);
  // NoCreat=1 keeps the driver from making the missing file, so Open throws and no file appears.
  EXPECT_THROW(set.Open(), DatabaseError);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
