// A child importing or exporting is killed with SIGKILL part-way: the
// database stays sound and holds all of the file's rows or none, and a
// previous backup at the export's path survives.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calendar/backup/backup_header.h"
#include "calendar/backup/tests/transfer_fixture.h"
#include "platform/odbc/record_set.h"

namespace {

constexpr int kRows = 20000;

// Starts the child and kills it once it has written `dots` dots (100
// records each); 0 kills it at once. True when it was killed before it
// finished.
bool KillPartWay(const char* mode, const std::string& file, int dots) {
  int out[2];
  if (::pipe(out) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(TAVLO_CRASH_CHILD, TAVLO_CRASH_CHILD, mode, file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  int seen = 0;
  bool finished = false;
  char byte = 0;
  while (seen < dots && ::read(out[0], &byte, 1) == 1) {
    if (byte == 'D') {
      finished = true;
      break;
    }
    ++seen;
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);
  return !finished && WIFSIGNALED(status);
}

class CrashTest : public TransferTest {
 protected:
  long Count(const std::string& sql) {
    CCalendarSet fresh;
    const auto rows = fresh.GetConnection().Query(sql);
    return rows.empty() || !rows[0][0] ? -1 : std::stol(*rows[0][0]);
  }
  std::string IntegrityCheck() {
    CCalendarSet fresh;
    const auto rows = fresh.GetConnection().Query("PRAGMA integrity_check");
    return rows.empty() || !rows[0][0] ? "" : *rows[0][0];
  }
};

TEST_F(CrashTest, KilledImportLeavesNoneOrAllOfTheFile) {
  const std::string path = PathOf("big.bak");
  WriteFileBytes(path, BackupBytes(kBackupHeader, kRows, GeneratedRows(kRows)));
  // Early, half-way, near the end, and at the last record, when the commit
  // is about to run or running.
  for (const int dots : {10, 100, 195, kRows / 100}) {
    SCOPED_TRACE(dots);
    KillPartWay("import", path, dots);
    EXPECT_EQ(IntegrityCheck(), "ok");
    const long rows = Count("SELECT COUNT(*) FROM Appointment");
    EXPECT_TRUE(rows == 0 || rows == kRows) << rows;
    EXPECT_EQ(Count("SELECT EventCount FROM Format"), rows);
    if (rows == kRows) {
      set_->GetConnection().Execute("DELETE FROM Appointment");
      set_->GetConnection().Execute("UPDATE Format SET EventCount = 0");
    }
  }
}

TEST_F(CrashTest, KilledExportKeepsThePreviousBackup) {
  Seed(GeneratedRows(kRows));
  const std::string path = PathOf("previous.bak");
  const std::string previous = BackupBytes(kBackupHeader, 1, {RowOn(1999, 9, 9, "Previous")});
  WriteFileBytes(path, previous);
  EXPECT_TRUE(KillPartWay("export", path, 50));
  EXPECT_EQ(ReadFileBytes(path), previous);
}

}  // namespace
