// Import on a private calendar: duplicates left out, a series whole or not
// at all, one transaction with the count, cancel, and every message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "calendar/backup/backup_header.h"
#include "calendar/backup/tests/transfer_fixture.h"
#include "calendar/store/tests/engine_sql.h"
#include "platform/odbc/record_set.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::Icon;
using ImportTest = EngineTransferTest;

std::vector<std::string> Subjects(const std::vector<BackupRow>& rows) {
  std::vector<std::string> subjects;
  for (const BackupRow& row : rows) subjects.push_back(row.subject + " " + row.date);
  std::sort(subjects.begin(), subjects.end());
  return subjects;
}

TEST_P(ImportTest, FileOfTheSameCalendarAddsNothingAndKeepsTheCount) {
  std::vector<BackupRow> rows = GeneratedRows(40);
  Seed(rows);
  const std::string path = PathOf("same.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  const std::vector<BackupRow> before = Rows();

  EXPECT_EQ(transfer_->ImportEvents(path), 1);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), 40);
  EXPECT_EQ(settings_->m_EventCount, 40);
  EXPECT_EQ(scans_, 1);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_P(ImportTest, AddsTheMissingRowsAndTheirCountTogether) {
  const std::vector<BackupRow> rows = GeneratedRows(30);
  const std::string path = PathOf("new.bak");
  WriteFileBytes(path, BackupBytes(kBackupHeader, 30, rows));
  Seed({rows[3]});

  EXPECT_EQ(transfer_->ImportEvents(path), 1);
  EXPECT_EQ(Subjects(Rows()), Subjects(rows));
  EXPECT_EQ(StoredCount(), 30);
  EXPECT_EQ(settings_->m_EventCount, 30);
  // The first record sets position 0.
  EXPECT_EQ(progress_.ranges, (std::vector<int>{30}));
  EXPECT_EQ(progress_.positions.front(), 0);
  EXPECT_EQ(progress_.positions.back(), 29);
  EXPECT_EQ(progress_.closed, 1);
}

// The series' third row is already in the calendar: its first two rows are
// added and taken out again, the rest is skipped, and nothing of it counts.
TEST_P(ImportTest, SeriesWithADuplicateThirdRowAddsNoneOfItsRows) {
  const std::vector<BackupRow> series = Series(2003, 4, 1, 6, "Course", "2003-01-01-10-00-00-000050");
  BackupRow clash = series[2];
  clash.stamp = "2002-01-01-10-00-00-000001";
  clash.occurrence = "none";
  clash.find = 1;
  Seed({clash});

  std::vector<BackupRow> file = {RowOn(2003, 1, 1, "Before")};
  file.back().stamp = "2003-01-01-10-00-00-000001";
  file.insert(file.end(), series.begin(), series.end());
  const std::vector<BackupRow> next = Series(2003, 5, 1, 2, "Next series", "2003-01-01-10-00-00-000060");
  file.insert(file.end(), next.begin(), next.end());
  file.push_back(RowOn(2003, 6, 1, "After"));
  file.back().stamp = "2003-01-01-10-00-00-000070";
  WriteFileBytes(PathOf("series.bak"), BackupBytes(kBackupHeader, 10, file));

  EXPECT_EQ(transfer_->ImportEvents(PathOf("series.bak")), 1);
  std::vector<BackupRow> expected = {clash, file[0], next[0], next[1], file.back()};
  EXPECT_EQ(Subjects(Rows()), Subjects(expected));
  EXPECT_EQ(StoredCount(), 1 + 4);
}

// More rows than go in at once: a row meets the rows of the same file that
// went in before it, and a refused series stays out when its stamp comes
// back further on.
TEST_P(ImportTest, DuplicatesAreFoundAmongTheRowsOfALargeFile) {
  const std::string refusedStamp = "2001-01-01-10-00-00-000001";
  const std::vector<BackupRow> refused = Series(2001, 1, 1, 3, "Refused", refusedStamp);
  BackupRow stored = refused[1];
  stored.stamp = "2000-01-01-10-00-00-000001";
  stored.occurrence = "none";
  Seed({stored});

  std::vector<BackupRow> file = refused;
  std::vector<BackupRow> expected = {stored};
  for (int i = 0; i < 2500; ++i) {
    file.push_back(RowOn(2002 + i / 336, 1 + i / 28 % 12, 1 + i % 28, "Row " + std::to_string(i)));
    expected.push_back(file.back());
  }
  const BackupRow fifth = file[3 + 5];
  for (const BackupRow& row : Series(2012, 1, 1, 2, "Back", refusedStamp)) file.push_back(row);
  std::vector<BackupRow> late = Series(2013, 1, 1, 3, "Late", "2013-01-01-10-00-00-000001");
  late[1].year = fifth.year;
  late[1].month = fifth.month;
  late[1].day = fifth.day;
  late[1].date = fifth.date;
  late[1].usaTime = fifth.usaTime;
  late[1].euroTime = fifth.euroTime;
  late[1].subject = fifth.subject;
  file.insert(file.end(), late.begin(), late.end());
  file.push_back(file[3 + 10]);
  file.push_back(RowOn(2014, 1, 1, "Last"));
  expected.push_back(file.back());
  WriteFileBytes(PathOf("large.bak"), BackupBytes(kBackupHeader, static_cast<std::int32_t>(file.size()), file));

  EXPECT_EQ(transfer_->ImportEvents(PathOf("large.bak")), 1);
  EXPECT_EQ(Subjects(Rows()), Subjects(expected));
  EXPECT_EQ(StoredCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(settings_->m_EventCount, static_cast<int>(expected.size()));
  EXPECT_EQ(transfer_->LastCounts().rows, static_cast<int>(expected.size()) - 1);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Timers that fire inside the pump wait for the import's transaction or
// read through the shared set: every row of the file comes in.
TEST_P(ImportTest, TimerWorkInThePumpTakesEveryRow) {
  Seed({RowOn(2000, 1, 1, "Kept")});
  const std::vector<BackupRow> rows = GeneratedRows(40);
  WriteFileBytes(PathOf("all.bak"), BackupBytes(kBackupHeader, 40, rows));
  TimerWork work(*set_, 2000);
  progress_.onPump = [&work] { work.Run(); };

  EXPECT_EQ(transfer_->ImportEvents(PathOf("all.bak")), 1);
  EXPECT_EQ(work.runs, 40);
  EXPECT_EQ(work.errors, std::vector<std::string>{});
  EXPECT_EQ(Rows().size(), 41u);
  EXPECT_EQ(StoredCount(), 41);
}

TEST_P(ImportTest, DuplicateOneTimeRowIsLeftOutAlone) {
  Seed({RowOn(2003, 1, 2, "Two")});
  WriteFileBytes(PathOf("one.bak"), BackupBytes(kBackupHeader, 3,
                                                {RowOn(2003, 1, 1, "One"), RowOn(2003, 1, 2, "Two"),
                                                 RowOn(2003, 1, 3, "Three")}));
  EXPECT_EQ(transfer_->ImportEvents(PathOf("one.bak")), 1);
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(StoredCount(), 3);
}

TEST_P(ImportTest, CancelledHalfWayLeavesTableAndCountExactlyAsBefore) {
  Seed({RowOn(2001, 1, 1, "Kept")});
  const std::vector<BackupRow> rows = GeneratedRows(60);
  WriteFileBytes(PathOf("cancel.bak"), BackupBytes(kBackupHeader, 60, rows));
  const std::vector<BackupRow> before = Rows();
  progress_.CancelAtPump(25);

  EXPECT_EQ(transfer_->ImportEvents(PathOf("cancel.bak")), 1);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(settings_->m_EventCount, 1);
  EXPECT_EQ(progress_.pumps, 25);
  EXPECT_EQ(scans_, 1);
}

TEST_P(ImportTest, OldHeaderImportsWithARangeOf100) {
  const std::vector<BackupRow> rows = {RowOn(2002, 2, 2, "Old one"), RowOn(2002, 2, 3, "Old two")};
  WriteFileBytes(PathOf("old.bak"), BackupBytes(kOldBackupHeader, 0, rows));
  EXPECT_EQ(transfer_->ImportEvents(PathOf("old.bak")), 1);
  EXPECT_EQ(progress_.ranges, (std::vector<int>{100}));
  EXPECT_EQ(Rows(), rows);
}

TEST_P(ImportTest, TruncatedLastRecordImportsEveryRecordBeforeIt) {
  const std::vector<BackupRow> rows = GeneratedRows(5);
  std::string bytes = BackupBytes(kBackupHeader, 5, rows);
  bytes.resize(bytes.size() - 2);
  WriteFileBytes(PathOf("cut.bak"), bytes);
  EXPECT_EQ(transfer_->ImportEvents(PathOf("cut.bak")), 1);
  EXPECT_EQ(Rows().size(), 4u);
  EXPECT_EQ(StoredCount(), 4);
}

TEST_P(ImportTest, HeaderAndCountWithoutRecordsImportsNothing) {
  WriteFileBytes(PathOf("none.bak"), BackupBytes(kBackupHeader, 9, {}));
  EXPECT_EQ(transfer_->ImportEvents(PathOf("none.bak")), 1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Both engines keep the same from a file whose texts are longer than the
// columns: a server refused the whole file for one of them, the SQLite file
// kept them whole. Each is cut to the characters its column holds (not to
// bytes), and the summary names the events.
TEST_P(ImportTest, TextsLongerThanTheColumnsAreShortenedAndNamed) {
  std::string longSubject;
  for (int i = 0; i < 300; ++i) longSubject += "\xC3\xA9";  // é
  std::string longNote;
  for (int i = 0; i < 70000; ++i) longNote += "\xC3\xBC";  // ü
  BackupRow one = RowOn(2003, 1, 9, longSubject);
  std::vector<BackupRow> rows = {one};
  for (BackupRow row : Series(2003, 2, 1, 3, "Choir", "2003-01-01-10-00-00-000002")) {
    row.text = longNote;
    rows.push_back(row);
  }
  const std::string path = PathOf("long.bak");
  WriteFileBytes(path, BackupBytes(kBackupHeader, static_cast<std::int32_t>(rows.size()), rows));
  EXPECT_EQ(transfer_->ImportEvents(path), 1);
  EXPECT_TRUE(boxes_.Calls().empty());
  const std::vector<BackupRow> stored = Rows();
  ASSERT_EQ(stored.size(), 4u);
  const std::string cutSubject = longSubject.substr(0, 2 * 255);
  const std::string cutNote = longNote.substr(0, 2 * 65500);
  for (const BackupRow& row : stored) {
    if (row.subject == "Choir") {
      EXPECT_EQ(row.text, cutNote);
    } else {
      EXPECT_EQ(row.subject, cutSubject);
    }
  }
  const TransferCounts& counts = transfer_->LastCounts();
  EXPECT_EQ(counts.shortened, (std::vector<std::string>{cutSubject, "Choir"}));
  EXPECT_NE(ImportSummary(counts, path).find("\n2 events had a subject or note longer than the calendar keeps, which "
                                             "were shortened: \"" + longSubject.substr(0, 80) + "...\", \"Choir\"."),
            std::string::npos)
      << ImportSummary(counts, path);
}

struct MessageCase {
  std::string name;
  std::string file;   // written below the calendar's folder unless empty
  std::string bytes;  // its content
  std::string path;   // what is imported, below the calendar's folder
  std::string text;   // "%s" stands for the full path
  Icon icon;
};

void PrintTo(const MessageCase& row, std::ostream* os) { *os << row.name; }

class ImportMessage : public TransferTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ImportMessage, IsShownAndNothingIsImported) {
  const MessageCase& c = GetParam();
  if (!c.file.empty()) WriteFileBytes(PathOf(c.file), c.bytes);
  fs::create_directories(calendar_->Directory() / "folder.bak");
  // Nobody ever writes into it: a reader that opened it would wait for ever.
  ASSERT_EQ(::mkfifo(PathOf("pipe.bak").c_str(), 0600), 0);
  const std::string path = PathOf(c.path);
  std::string text = c.text;
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);

  EXPECT_EQ(transfer_->ImportEvents(path), 0);
  ASSERT_EQ(Messages(), (std::vector<std::string>{text}));
  EXPECT_EQ(boxes_.Calls().front().icon, c.icon);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(progress_.opened, 0);
  EXPECT_EQ(scans_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ImportMessage,
    ::testing::Values(
        MessageCase{"PathNotFound", "", "", "gone/x.bak", "Import data error: %s path not found.", Icon::None},
        MessageCase{"FileNotFound", "", "", "x.bak", "Import data error: %s file not found.", Icon::None},
        MessageCase{"Folder", "", "", "folder.bak", "Import data error: %s: Is a directory.", Icon::None},
        MessageCase{"Pipe", "", "", "pipe.bak", "Import data error: %s is not a file.", Icon::None},
        MessageCase{"EndlessDevice", "", "", "/dev/zero", "Import data error: %s is not a file.", Icon::None},
        MessageCase{"ZeroBytes", "e.bak", "", "e.bak", "Backup file is empty.", Icon::Information},
        MessageCase{"HeaderOnly", "h.bak", BackupBytes(kBackupHeader, 0, {}).substr(0, 36), "h.bak",
                    "Backup file is empty.", Icon::Information},
        MessageCase{"CutCount", "c.bak", BackupBytes(kBackupHeader, 0, {}).substr(0, 38), "c.bak",
                    "Backup file is empty.", Icon::Information},
        MessageCase{"WrongHeader", "w.bak", BackupBytes("Something else", 0, {}), "w.bak",
                    "Import file has invalid file format.\nImport will be terminated.", Icon::Error},
        MessageCase{"FewBytesOfText", "t.bak", "Hello\n", "t.bak",
                    "Import file has invalid file format.\nImport will be terminated.", Icon::Error},
        MessageCase{"CutInsideTheHeader", "c.bak", BackupBytes(kBackupHeader, 0, {}).substr(0, 20), "c.bak",
                    "Import file has invalid file format.\nImport will be terminated.", Icon::Error}),
    [](const ::testing::TestParamInfo<MessageCase>& row) { return row.param.name; });

TEST_P(ImportTest, OtherDatabaseErrorRollsEverythingBack) {
  Seed({RowOn(2001, 1, 1, "Kept")});
  // A row the database refuses for a reason other than a duplicate.
  RefuseChanges(engine_, "Boom", "BEFORE INSERT", "Appointment", "NEW.Subject = 'Boom'");
  WriteFileBytes(PathOf("boom.bak"), BackupBytes(kBackupHeader, 3,
                                                 {RowOn(2003, 1, 1, "Fine"), RowOn(2003, 1, 2, "Boom"),
                                                  RowOn(2003, 1, 3, "Never")}));
  EXPECT_EQ(transfer_->ImportEvents(PathOf("boom.bak")), 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text.rfind("SQL error: ", 0), 0u) << boxes_.Calls()[0].text;
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Error);
  EXPECT_EQ(Subjects(Rows()), (std::vector<std::string>{"Kept 2001-01-01"}));
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(progress_.closed, 1);
  EXPECT_EQ(scans_, 0);
}

TEST_P(ImportTest, TextsFromTheFileReachTheDatabaseOnlyAsValues) {
  BackupRow row = RowOn(2003, 1, 1, "x'); DELETE FROM Appointment; --");
  row.stamp = "2003' OR '1' = '1";
  row.occurrence = "rule";
  Seed({RowOn(2001, 1, 1, "Kept")});
  WriteFileBytes(PathOf("quote.bak"), BackupBytes(kBackupHeader, 1, {row, row}));
  // The second row repeats the first: the series goes, found by its values.
  EXPECT_EQ(transfer_->ImportEvents(PathOf("quote.bak")), 1);
  EXPECT_EQ(Subjects(Rows()), (std::vector<std::string>{"Kept 2001-01-01"}));
  EXPECT_EQ(StoredCount(), 1);
}

// A file that ends before all its records: cut inside a record, or shorter
// than its header promises. The event its last rows belong to may miss
// some of them, so it is left out whole; every event before it is taken.
struct CutFile {
  std::string name;
  std::int32_t count;            // what the header promises
  std::vector<BackupRow> rows;   // what the file holds
  std::size_t cutBytes;          // taken off the end, inside the last record
  std::vector<BackupRow> taken;  // what the import adds
  bool incomplete;
};

std::vector<BackupRow> Join(std::initializer_list<std::vector<BackupRow>> parts) {
  std::vector<BackupRow> rows;
  for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

BackupRow OneTime(int day, const std::string& subject) {
  BackupRow row = RowOn(2004, 3, day, subject);
  row.stamp = "2004-01-01-10-00-00-0000" + std::to_string(10 + day);
  return row;
}

TEST_P(ImportTest, FileEndingBeforeAllItsRecordsLeavesTheCutEventOutWhole) {
  const auto s1 = Series(2004, 4, 1, 5, "Whole series", "2004-01-01-10-00-00-000050");
  const auto s2 = Series(2004, 5, 1, 5, "Cut series", "2004-01-01-10-00-00-000060");
  const auto s3 = Series(2004, 6, 1, 5, "Short series", "2004-01-01-10-00-00-000070");
  const std::vector<BackupRow> s2Cut(s2.begin(), s2.begin() + 3);
  const std::vector<BackupRow> s3Short(s3.begin(), s3.begin() + 2);
  const std::vector<CutFile> files = {
      {"CutInsideTheThirdRowOfASeries", 12, Join({{OneTime(1, "A")}, s1, {OneTime(2, "B")}, s2Cut}), 5,
       Join({{OneTime(1, "A")}, s1, {OneTime(2, "B")}}), true},
      {"HeaderPromisesMoreThanTheFileHolds", 10, Join({{OneTime(3, "C")}, s1, s3Short}), 0,
       Join({{OneTime(3, "C")}, s1}), true},
      {"CutInsideAOneTimeRow", 7, Join({s1, {OneTime(4, "D")}, {OneTime(5, "E")}}), 3,
       Join({s1, {OneTime(4, "D")}}), true},
      {"Complete", 6, Join({{OneTime(6, "F")}, s1}), 0, Join({{OneTime(6, "F")}, s1}), false},
  };
  for (const CutFile& file : files) {
    SCOPED_TRACE(file.name);
    // Each file on a calendar of its own rows: the previous file's go.
    set_->GetConnection().Execute("DELETE FROM Appointment");
    std::string bytes = BackupBytes(kBackupHeader, file.count, file.rows);
    bytes.resize(bytes.size() - file.cutBytes);
    WriteFileBytes(PathOf("cut.bak"), bytes);

    EXPECT_EQ(transfer_->ImportEvents(PathOf("cut.bak")), 1);
    EXPECT_EQ(Subjects(Rows()), Subjects(file.taken));
    EXPECT_EQ(transfer_->LastCounts().rows, static_cast<int>(file.taken.size()));
    EXPECT_EQ(transfer_->LastCounts().incomplete, file.incomplete);
    EXPECT_TRUE(transfer_->LastCounts().finished);
  }
  EXPECT_TRUE(boxes_.Calls().empty());
}

// A damaged file is refused whole, before the calendar changes, naming the
// first record the calendar could not hold.
TEST_P(ImportTest, DamagedFilesAreRefusedWholeNamingTheFirstBadRecord) {
  const auto Changed = [](std::function<void(BackupRow&)> change) {
    BackupRow row = RowOn(2026, 3, 2, "Damaged");
    change(row);
    return row;
  };
  const std::vector<BackupRow> good = {RowOn(2026, 3, 1, "Fine"), RowOn(2026, 3, 3, "Also fine")};
  std::string junk(3000, '\0');
  std::mt19937 random(27);
  for (char& c : junk) c = static_cast<char>(random());
  struct Damage {
    std::string name;
    std::string bytes;
    std::string why;  // after "cannot be imported: "; empty for any
  };
  const auto File = [&](const BackupRow& bad) { return BackupBytes(kBackupHeader, 3, {good[0], bad, good[1]}); };
  const std::vector<Damage> files = {
      {"YearFarOff", File(Changed([](BackupRow& r) { r.year = 1119180262; })),
       "record 2 has the year 1119180262, outside 100 to 9999"},
      {"DayThatDoesNotExist", File(Changed([](BackupRow& r) { r.day = 30, r.month = 2, r.date = "2026-02-30"; })),
       "record 2 has the date 2026-2-30, which does not exist"},
      {"MonthThirteen", File(Changed([](BackupRow& r) { r.month = 13; })),
       "record 2 has the date 2026-13-2, which does not exist"},
      {"DateTextOfAnotherDay", File(Changed([](BackupRow& r) { r.date = "2026-03-12"; })),
       "record 2 has the date text \"2026-03-12\" for the date 2026-03-02"},
      {"TimeThatDoesNotRead", File(Changed([](BackupRow& r) { r.usaTime = "13:00 pm"; })),
       "record 2 has the time \"13:00 pm\", which is not a time"},
      {"TwentyFourHourTimeThatDoesNotRead", File(Changed([](BackupRow& r) { r.euroTime = "2460"; })),
       "record 2 has the 24-hour time \"2460\", which is not a time"},
      {"SearchFlagOtherThanZeroOrOne", File(Changed([](BackupRow& r) { r.find = 7; })),
       "record 2 has the search flag 7, not 0 or 1"},
      {"RuleLongerThanItsColumn", File(Changed([](BackupRow& r) { r.occurrence = std::string(256, 'D'); })),
       "record 2 has a recurrence rule longer than 255 characters"},
      {"NulInASubject", File(Changed([](BackupRow& r) { r.subject = std::string("Da\0maged", 8); })),
       "record 2 has a NUL character in its subject"},
      {"BytesAfterTheCountedEvents", BackupBytes(kBackupHeader, 2, good) + "\x05" "abc",
       "after its last whole event it holds bytes that are not an event"},
      {"JunkAfterTheRecords", BackupBytes(kBackupHeader, 2, good) + junk, ""},
  };
  Seed({RowOn(2001, 1, 1, "Kept")});
  for (const Damage& file : files) {
    SCOPED_TRACE(file.name);
    const std::size_t shown = Messages().size();
    const std::string path = PathOf(file.name + ".bak");
    WriteFileBytes(path, file.bytes);
    EXPECT_EQ(transfer_->ImportEvents(path), 0);
    const std::string start = "The backup file " + path + " cannot be imported: ";
    ASSERT_EQ(Messages().size(), shown + 1);
    const std::string message = Messages().back();
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(".\nNothing was imported.")) << message;
    if (!file.why.empty()) {
      EXPECT_EQ(message, start + file.why + ".\nNothing was imported.");
    }
    EXPECT_EQ(boxes_.Calls().back().icon, Icon::Error);
    EXPECT_EQ(Subjects(Rows()), (std::vector<std::string>{"Kept 2001-01-01"}));
    EXPECT_EQ(StoredCount(), 1);
  }
  EXPECT_EQ(scans_, 0);
}

// Earlier versions wrote the settings' event count, which may lag behind the
// rows: whole events past the count are events, not junk.
TEST_P(ImportTest, WholeEventsPastAnOlderFilesCountAreTaken) {
  const std::vector<BackupRow> rows = {RowOn(2026, 3, 1, "One"), RowOn(2026, 3, 2, "Two"),
                                       RowOn(2026, 3, 3, "Three")};
  WriteFileBytes(PathOf("lagging.bak"), BackupBytes(kBackupHeader, 1, rows));
  EXPECT_EQ(transfer_->ImportEvents(PathOf("lagging.bak")), 1);
  EXPECT_EQ(Rows(), rows);
  EXPECT_FALSE(transfer_->LastCounts().incomplete);
}

// A length of 4 GB where a subject's length belongs reads as the end of the
// file: the events before it come in and the summary says the file is
// incomplete, where it once said nothing of what was left out.
TEST_P(ImportTest, AHugeLengthPrefixEndsTheRecordsAndIsReported) {
  const std::vector<BackupRow> rows = {OneTime(1, "A"), OneTime(2, "B"), OneTime(3, "C")};
  std::string bytes = BackupBytes(kBackupHeader, 3, rows);
  const std::size_t subject = bytes.find(std::string("\x01" "B"));
  ASSERT_NE(subject, std::string::npos);
  bytes.replace(subject, 1, std::string(7, '\xFF'));
  WriteFileBytes(PathOf("huge.bak"), bytes);
  EXPECT_EQ(transfer_->ImportEvents(PathOf("huge.bak")), 1);
  EXPECT_EQ(Subjects(Rows()), Subjects({rows[0]}));
  EXPECT_TRUE(transfer_->LastCounts().incomplete);
  EXPECT_EQ(ImportSummary(transfer_->LastCounts(), "huge.bak").rfind("The backup file huge.bak is incomplete", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportTest, Engines(), EngineTestName);

}  // namespace
