// Export on a private calendar: what the file holds, the progress it
// shows, a cancel half-way, and a previous backup kept when writing fails.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "calendar/backup/archive.h"
#include "calendar/backup/backup_header.h"
#include "calendar/backup/tests/transfer_fixture.h"

namespace {

namespace fs = std::filesystem;
class ExportTest : public EngineTransferTest {
 protected:
  // Seeds the rows and exports them with the timers' work in every pump:
  // the work meets no error and the file holds every row.
  void ExportWithTimerWorkInThePump(const std::vector<BackupRow>& rows) {
    Seed(rows);
    const std::vector<BackupRow> before = Rows();
    TimerWork work(*set_, 2000);
    progress_.onPump = [&work] { work.Run(); };
    const std::string path = PathOf("all.bak");
    ASSERT_TRUE(transfer_->ExportEvents(path));
    EXPECT_EQ(work.runs, static_cast<int>(rows.size()));
    EXPECT_EQ(work.errors, std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, static_cast<std::int32_t>(rows.size()), before));
  }
};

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

TEST_P(ExportTest, RowsInCreationOrderWithTheirNumberAsHeader) {
  std::vector<BackupRow> rows = Series(2003, 3, 1, 3, "Later series", "2003-01-01-10-00-00-000009");
  rows.push_back(RowOn(2003, 1, 9, "First"));
  rows.back().stamp = "2003-01-01-10-00-00-000001";
  rows.push_back(RowOn(2002, 5, 5, "Second"));
  rows.back().stamp = "2003-01-01-10-00-00-000002";
  Seed(rows);
  // The header promises the rows the file holds, also when the stored count
  // has gone wrong, so that an import can tell a file cut short.
  set_->AddToEventCount(70000 - 5);
  settings_->FollowEventCount(70000 - 5);

  const std::string path = PathOf("five.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  std::vector<BackupRow> expected = {rows[3], rows[4], rows[0], rows[1], rows[2]};
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, 5, expected));
  EXPECT_EQ(progress_.ranges, (std::vector<int>{100, 5}));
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
  // The header counts the rows the file holds: an import takes it whole
  // rather than as a file cut short.
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, 20, written));
}

// A reminder scan and a marks refresh that timers run inside the pump do
// not end the export early: the file holds every row.
TEST_P(ExportTest, TimerWorkInThePumpLeavesEveryRowInTheFile) {
  std::vector<BackupRow> rows = GeneratedRows(40);
  rows[3].reminder = 1;
  rows[3].reminderString = "01d";
  ExportWithTimerWorkInThePump(rows);
  EXPECT_EQ(transfer_->LastCounts().rows, 40);
  EXPECT_TRUE(transfer_->LastCounts().finished);
}

// With no reminder due the scan only reads: the export goes on reading its
// rows as they arrive between the timers' queries of the same connection.
TEST_P(ExportTest, TimerQueriesInThePumpLeaveEveryRowInTheFile) {
  std::vector<BackupRow> rows = GeneratedRows(40);
  for (BackupRow& row : rows) {
    row.reminder = 0;
    row.reminderString.clear();
  }
  ExportWithTimerWorkInThePump(rows);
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

// In a folder that others may write to (/tmp), a link another user made
// could name any file of this user's to be replaced: it is refused, and
// the file it names stays as it was.
TEST_P(ExportTest, ALinkAnotherUserMadeInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
  Seed({RowOn(2003, 1, 9, "Mine")});
  const fs::path shared = calendar_->Directory() / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms(01777));
  const std::string victim = PathOf("victim.txt");
  WriteFileBytes(victim, "kept");
  const std::string link = (shared / "x.bak").string();
  fs::create_symlink(victim, link);
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
  EXPECT_FALSE(transfer_->ExportEvents(link));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Export data error: " + link + " is a link another user made in a shared folder."}));
  EXPECT_EQ(ReadFileBytes(victim), "kept");
  // This user's own link there is followed as anywhere else.
  ASSERT_EQ(::lchown(link.c_str(), ::geteuid(), ::getegid()), 0);
  EXPECT_TRUE(transfer_->ExportEvents(link));
  EXPECT_EQ(ReadFileBytes(victim), BackupBytes(kBackupHeader, 1, {RowOn(2003, 1, 9, "Mine")}));
}

// An export killed before its end leaves its hidden temporary file; the
// next export of that file removes it, and only the temporaries of that file.
TEST_P(ExportTest, TemporariesAKilledExportLeftAreRemovedByTheNext) {
  Seed({RowOn(2003, 1, 9, "Again")});
  for (const char* name : {".t.bak.Ab12Cd", ".t.bak.zz99YY", ".other.bak.Ab12Cd", ".t.bak.longer1", "t.bak.Ab12Cd"}) {
    WriteFileBytes(PathOf(name), "left");
  }
  ASSERT_TRUE(transfer_->ExportEvents(PathOf("t.bak")));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(calendar_->Directory())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".bak") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".other.bak.Ab12Cd", ".t.bak.longer1", "t.bak", "t.bak.Ab12Cd"}));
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

// Another program changes the calendar after the export counted its rows
// and before it read them: the header still counts the rows of the file.
struct ChangeCase {
  std::string name;
  std::function<void(CCalendarSet&)> change;
};

void PrintTo(const ChangeCase& row, std::ostream* os) { *os << row.name; }

class ExportAfterChange : public TransferTest, public ::testing::WithParamInterface<std::tuple<Engine, ChangeCase>> {
 protected:
  ExportAfterChange() : TransferTest(std::get<0>(GetParam())) {}
};

TEST_P(ExportAfterChange, HeaderCountsTheRowsOfTheFile) {
  Seed(GeneratedRows(30));
  CCalendarSet other;
  progress_.onOpen = [&] { std::get<1>(GetParam()).change(other); };
  const std::string path = PathOf("changed.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  const std::vector<BackupRow> stored = Rows();
  EXPECT_NE(stored.size(), 30u);
  EXPECT_EQ(ReadFileBytes(path), BackupBytes(kBackupHeader, static_cast<std::int32_t>(stored.size()), stored));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ExportAfterChange,
    ::testing::Combine(Engines(), ::testing::Values(ChangeCase{"RowAdded",
                                                               [](CCalendarSet& other) {
                                                                 AddRows(other, {RowOn(2010, 5, 5, "Added")});
                                                               }},
                                                    ChangeCase{"RowDeleted",
                                                               [](CCalendarSet& other) {
                                                                 other.GetConnection().Execute(
                                                                     "DELETE FROM Appointment WHERE AppointmentID = "
                                                                     "(SELECT MIN(AppointmentID) FROM Appointment)");
                                                               }})),
    [](const ::testing::TestParamInfo<std::tuple<Engine, ChangeCase>>& param) {
      return std::string(EngineName(std::get<0>(param.param))) + "_" + std::get<1>(param.param).name;
    });

}  // namespace

namespace {

struct SummaryCase {
  std::string name;
  std::string text;
  std::string expected;
};

void PrintTo(const SummaryCase& row, std::ostream* os) { *os << row.name; }

class Summary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, SaysWhatTheJobDid) { EXPECT_EQ(GetParam().text, GetParam().expected); }

TransferCounts Counts(int rows, bool finished, int present = 0) {
  TransferCounts counts;
  counts.rows = rows;
  counts.present = present;
  counts.finished = finished;
  return counts;
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, Summary,
    ::testing::Values(
        SummaryCase{"Export", ExportSummary(Counts(12, true), "/b/x.bak"), "Exported 12 events to /b/x.bak."},
        SummaryCase{"ExportOfOne", ExportSummary(Counts(1, true), "/b/x.bak"), "Exported 1 event to /b/x.bak."},
        SummaryCase{"CancelledExport", ExportSummary(Counts(5, false), "/b/x.bak"),
                    "Export cancelled: exported 5 events to /b/x.bak."},
        SummaryCase{"Import", ImportSummary(Counts(3, true), "/b/x.bak"), "Imported 3 events from /b/x.bak."},
        SummaryCase{"ImportWithSomePresent", ImportSummary(Counts(0, true, 2), "/b/x.bak"),
                    "Imported 0 events from /b/x.bak.\n2 events of the file were in the calendar already."},
        SummaryCase{"Removal", RemovalSummary(Counts(1, true), "USA Holidays"),
                    "Removed 1 event of the holiday set USA Holidays."}),
    [](const ::testing::TestParamInfo<SummaryCase>& row) { return row.param.name; });

}  // namespace
