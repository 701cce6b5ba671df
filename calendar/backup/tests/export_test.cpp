// Export on a private calendar: what the file holds, the progress it
// shows, a cancel half-way, and a previous backup kept when writing fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "calendar/backup/archive.h"
#include "calendar/backup/backup_header.h"
#include "calendar/backup/tests/transfer_fixture.h"

namespace {

namespace fs = std::filesystem;
using ExportTest = EngineTransferTest;

TEST_P(ExportTest, EmptyCalendarMakesAZeroByteFileReadableByTheUserAlone) {
  const std::string path = PathOf("empty.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(progress_.positions, (std::vector<int>{100}));
  EXPECT_EQ(progress_.closed, 1);

  EXPECT_EQ(transfer_->ImportEvents(path), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Backup file is empty."}));
  EXPECT_EQ(boxes_.Calls().back().icon, platform::ui::Icon::Information);
}

TEST_P(ExportTest, RowsInCreationOrderWithTheStoredCountAsHeader) {
  std::vector<BackupRow> rows = Series(2003, 3, 1, 3, "Later series", "2003-01-01-10-00-00-000009");
  rows.push_back(RowOn(2003, 1, 9, "First"));
  rows.back().stamp = "2003-01-01-10-00-00-000001";
  rows.push_back(RowOn(2002, 5, 5, "Second"));
  rows.back().stamp = "2003-01-01-10-00-00-000002";
  Seed(rows);
  // The header carries the stored count even when it is not the true one.
  set_->AddToEventCount(70000 - 5);
  settings_->FollowEventCount(70000 - 5);

  const std::string path = PathOf("five.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  std::vector<BackupRow> expected = {rows[3], rows[4], rows[0], rows[1], rows[2]};
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, 70000, expected));
  // The progress runs over the count's low 16 bits.
  EXPECT_EQ(progress_.ranges, (std::vector<int>{100, 70000 & 0xFFFF}));
  EXPECT_EQ(progress_.positions, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(progress_.pumps, 5);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_P(ExportTest, CancelledHalfWayLeavesAShorterValidFile) {
  const std::vector<BackupRow> rows = GeneratedRows(50);
  Seed(rows);
  progress_.CancelAtPump(20);
  const std::string path = PathOf("half.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  const std::vector<BackupRow> written = [&] {
    std::vector<BackupRow> stored = Rows();
    return std::vector<BackupRow>(stored.begin(), stored.begin() + 20);
  }();
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, 50, written));
}

TEST_P(ExportTest, ReplacesAnExistingFileOnlyWhenDone) {
  Seed({RowOn(2003, 1, 9, "New")});
  const std::string path = PathOf("old.bak");
  WriteFileBytes(path, "the previous backup");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, 1, {RowOn(2003, 1, 9, "New")}));
  // No temporary file stays behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(calendar_->Directory())) files += entry.path().extension() == ".bak";
  EXPECT_EQ(files, 1);
}

TEST_P(ExportTest, SymbolicLinkKeepsPointingAtTheBackup) {
  Seed({RowOn(2003, 1, 9, "Linked")});
  const std::string target = PathOf("target.bak");
  const std::string link = PathOf("link.bak");
  WriteFileBytes(target, "old");
  fs::create_symlink(target, link);
  ASSERT_TRUE(transfer_->ExportEvents(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target), BackupBytes(kBackupHeader, 1, {RowOn(2003, 1, 9, "Linked")}));
}

struct FailureCase {
  std::string name;
  std::string relative;  // below the calendar's folder
  std::string message;   // after "Export data error: " and the path
};

void PrintTo(const FailureCase& row, std::ostream* os) { *os << row.name; }

class ExportFailure : public TransferTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailure, IsReportedAndWritesNothing) {
  fs::create_directories(calendar_->Directory() / "folder.bak");
  const std::string path = PathOf(GetParam().relative);
  EXPECT_FALSE(transfer_->ExportEvents(path));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Export data error: " + path + GetParam().message}));
  EXPECT_EQ(progress_.opened, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExportFailure,
    ::testing::Values(FailureCase{"MissingFolder", "no/such/folder/x.bak", " path not found."},
                      FailureCase{"PathIsAFolder", "folder.bak", ": Is a directory."}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

TEST_P(ExportTest, FolderWithoutWriteRightIsReportedWithTheSystemsWords) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  const fs::path folder = calendar_->Directory() / "locked";
  fs::create_directories(folder);
  const std::string path = (folder / "x.bak").string();
  WriteFileBytes(path, "kept");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(transfer_->ExportEvents(path));
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Export data error: " + path + ": Permission denied."}));
  EXPECT_EQ(ReadFileBytes(path), "kept");
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportTest, Engines(), EngineTestName);

}  // namespace
