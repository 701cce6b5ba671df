// A process killed in the middle of a large transaction leaves the database
// as it was before the transaction, and intact. The child writes 100,000
// rows through the record set in one transaction; after 50,000 it tells the
// parent through a pipe and the parent kills it with SIGKILL. By then SQLite
// has spilled changed pages into the database file, so the next connection
// has to roll the hot journal back.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "odbc_test_support.h"
#include "platform/odbc/record_set.h"

namespace {

using platform::odbc::Connection;

constexpr int kRowsBefore = 25;
constexpr int kRowsInTransaction = 100000;
constexpr int kSignalAfter = 50000;

// Runs in the child; never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& database, int signalFd, int waitFd) {
  try {
    odbc_test::ItemSet set(database);
    set.m_strFilter = "1 = 0";
    set.Open();
    set.BeginTrans();
    for (int i = 0; i < kRowsInTransaction; ++i) {
      set.AddNew();
      set.m_Name = "crash row " + std::to_string(i);
      set.m_Slot_Time = "9:00 am";
      set.m_Qty = i;
      set.m_Note = "written inside the transaction that never commits";
      set.Update();
      if (i + 1 == kSignalAfter && write(signalFd, "5", 1) != 1) _exit(3);
    }
    // Never commit on our own: wait for the parent, which kills instead.
    char byte;
    (void)!read(waitFd, &byte, 1);
    set.CommitTrans();
    _exit(0);
  } catch (...) {
    _exit(2);
  }
}

TEST(CrashTest, KillDuringALargeTransactionLeavesTheDatabaseAsItWas) {
  odbc_test::TempDir dir;
  std::filesystem::path database = dir.Path() / "crash.db";
  odbc_test::CreateItemDatabase(database);
  std::string before;
  {
    Connection connection(odbc_test::ConnectString(database));
    for (int i = 0; i < kRowsBefore; ++i)
      connection.Execute("INSERT INTO Item (Name, Qty, Note) VALUES (?, ?, ?)",
                         {"kept " + std::to_string(i), std::int32_t{i}, std::string("before")});
    before = connection.Query("SELECT group_concat(Name || '/' || Qty, ',') FROM Item").at(0).at(0).value();
  }  // no connection is open across the fork
  const auto sizeBefore = std::filesystem::file_size(database);

  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(toParent[0]);
    close(toChild[1]);
    WriteUntilKilled(database, toParent[1], toChild[0]);
  }
  close(toParent[1]);
  close(toChild[0]);

  pollfd ready{toParent[0], POLLIN, 0};
  int polled = poll(&ready, 1, 120000);
  char byte = 0;
  bool signalled = polled == 1 && read(toParent[0], &byte, 1) == 1;
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(toParent[0]);
  close(toChild[1]);
  ASSERT_TRUE(signalled) << "the child did not reach " << kSignalAfter << " rows (exit status " << status << ")";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // The transaction was cut off with its journal in place, after SQLite had
  // already written changed pages into the database file itself.
  EXPECT_TRUE(std::filesystem::exists(database.string() + "-journal"));
  EXPECT_GT(std::filesystem::file_size(database), sizeBefore);

  Connection connection(odbc_test::ConnectString(database));
  EXPECT_EQ(connection.Query("PRAGMA integrity_check").at(0).at(0).value(), "ok");
  EXPECT_EQ(connection.Query("SELECT COUNT(*) FROM Item").at(0).at(0).value(), std::to_string(kRowsBefore));
  EXPECT_EQ(connection.Query("SELECT group_concat(Name || '/' || Qty, ',') FROM Item").at(0).at(0).value(), before);
  EXPECT_EQ(connection.Query("SELECT COUNT(*) FROM Item WHERE Name LIKE 'crash row %'").at(0).at(0).value(), "0");
  EXPECT_EQ(std::filesystem::file_size(database), sizeBefore);
  EXPECT_FALSE(std::filesystem::exists(database.string() + "-journal"));
}

}  // namespace
