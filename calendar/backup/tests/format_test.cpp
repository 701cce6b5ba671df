// Whole backup files: both headers, the ends a file may have, and rows that
// go through a file and come back with every column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/backup/archive.h"
#include "calendar/backup/backup_archive.h"
#include "calendar/backup/backup_header.h"
#include "calendar/backup/tests/backup_testing.h"
#include "calendar/backup/tests/transfer_fixture.h"
#include "calendar/store/calendar_set.h"

namespace {

using Kind = BackupHeader::Kind;

// Builds a string from raw byte values, each cast to a char, so expected files can spell out
// length bytes and little-endian integers next to their text.
std::string Bytes(std::initializer_list<unsigned> bytes) {
  std::string out;
  for (unsigned b : bytes) out += static_cast<char>(b);
  return out;
}

// One file to read: its bytes, the kind and count ReadBackupHeader must report, and the complete
// records an import would still read after the header.
struct HeaderCase {
  std::string name;
  std::string bytes;
  Kind kind;
  std::int32_t count;
  int records;  // complete records after the header
};

// Failure messages print only the case name, keeping bytes with control characters out of the
// output.
void PrintTo(const HeaderCase& row, std::ostream* os) { *os << row.name; }

// The records that follow a header, counted as an import reads them.
int RecordsAfter(CArchiveReader& reader) {
  CCalendarSet set;
  CBackupArchive archive(&set);
  int records = 0;
  // The loop ends only when ReadRecord throws CArchiveEnd, so a record cut short is not counted;
  // TruncatedLastRecordIsDropped expects 1 of its 2 records.
  try {
    for (;;) {
      archive.ReadRecord(reader);
      ++records;
    }
  } catch (const CArchiveEnd&) {
  }
  return records;
}

class Headers : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Headers, AreToldApart) {
  CArchiveReader reader(GetParam().bytes);
  const BackupHeader header = ReadBackupHeader(reader);
  EXPECT_EQ(header.kind, GetParam().kind);
  EXPECT_EQ(header.count, GetParam().count);
  // The records column is checked only for Current and Old headers; Empty and Invalid cases list 0
  // but are not read further.
  if (header.kind == Kind::Current || header.kind == Kind::Old) {
    EXPECT_EQ(RecordsAfter(reader), GetParam().records);
  }
}

const std::vector<BackupRow> kTwo = {RowOn(2003, 1, 9, "One"), RowOn(2003, 1, 10, "Two")};

// A current header is 36 bytes (a length byte of 35, then 35 characters), so substr(0, 36) ends
// before the count and substr(0, 38) holds 2 of its 4 bytes; both read as Empty. A length byte
// promising more characters than follow reads as Invalid, and only a header starting with "Tavlo",
// case-sensitively, is Current. Old headers carry no count, so count is 0 even with two records.
INSTANTIATE_TEST_SUITE_P(
    Files, Headers,
    ::testing::Values(
        HeaderCase{"ZeroBytes", "", Kind::Empty, 0, 0},
        HeaderCase{"CutInsideTheHeader", Bytes({35}) + "TavloCalendar", Kind::Invalid, 0, 0},
        HeaderCase{"CurrentHeaderOnly", BackupBytes(kBackupHeader, 0, {}).substr(0, 36), Kind::Empty, 0, 0},
        HeaderCase{"CutInsideTheCount", BackupBytes(kBackupHeader, 7, {}).substr(0, 38), Kind::Empty, 0, 0},
        HeaderCase{"HeaderAndCountOnly", BackupBytes(kBackupHeader, 7, {}), Kind::Current, 7, 0},
        HeaderCase{"CurrentWithRecords", BackupBytes(kBackupHeader, 2, kTwo), Kind::Current, 2, 2},
        HeaderCase{"OldHeaderHasNoCount", BackupBytes(kOldBackupHeader, 0, kTwo), Kind::Old, 0, 2},
        HeaderCase{"OldHeaderOnly", BackupBytes(kOldBackupHeader, 0, {}), Kind::Old, 0, 0},
        HeaderCase{"AnyOtherTavloIsCurrent", BackupBytes("Tavlo and more", 2, kTwo), Kind::Current, 2, 2},
        HeaderCase{"JustTavloIsCurrent", BackupBytes("Tavlo", 2, kTwo), Kind::Current, 2, 2},
        HeaderCase{"LowerCaseIsInvalid", BackupBytes("tavlo,version 2002", 0, {}), Kind::Invalid, 0, 0},
        HeaderCase{"OtherFileIsInvalid", Bytes({8}) + "%PDF-1.4 and so on", Kind::Invalid, 0, 0},
        HeaderCase{"OtherFileShorterThanItsFirstByteIsInvalid", std::string("%PDF-1.4"), Kind::Invalid, 0, 0},
        HeaderCase{"TruncatedLastRecordIsDropped",
                   BackupBytes(kBackupHeader, 2, kTwo).substr(0, BackupBytes(kBackupHeader, 2, kTwo).size() - 3),
                   Kind::Current, 2, 1}),
    [](const ::testing::TestParamInfo<HeaderCase>& row) { return row.param.name; });

// The count 0x01020304 comes out as bytes 4, 3, 2, 1: four bytes little-endian, right after the
// header text.
TEST(Format, CurrentHeaderIs35CharactersWithItsCountRightAfter) {
  const std::string bytes = BackupBytes(kBackupHeader, 0x01020304, {});
  EXPECT_EQ(bytes, Bytes({35}) + "TavloCalendar Backup  , version 001" + Bytes({4, 3, 2, 1}));
}

TEST(Format, RecordFieldsInTheirOrder) {
  BackupRow row = RowOn(2003, 1, 9, "S");
  row.categories = "c";
  row.euroTime = "e";
  row.occurrence = "o";
  row.text = "t";
  row.usaTime = "u";
  row.stamp = "k";
  row.reminder = 1;
  row.date = "d";
  row.find = 2;
  row.reminderString = "r";
  row.holidaysFile = "h";
  row.column3 = "3";
  row.column4 = "4";
  row.column5 = 5;
  row.column6 = 6;
  row.column7 = 7;
  row.column8 = 8;
  // Each text is a one-byte length and its characters, each integer four bytes little-endian. With
  // RowOn's 9, 1 and 2003, the columns run categories, 9, euroTime, 1, occurrence, subject, text,
  // usaTime, 2003 (0x07D3, hence D3 07), stamp, reminder, date, find, reminderString,
  // holidaysFile, column3, column4, then column5 to column8.
  const std::string expected = Bytes({1}) + "c" + Bytes({9, 0, 0, 0, 1}) + "e" + Bytes({1, 0, 0, 0, 1}) + "o" +
                               Bytes({1}) + "S" + Bytes({1}) + "t" + Bytes({1}) + "u" + Bytes({0xD3, 7, 0, 0, 1}) +
                               "k" + Bytes({1, 0, 0, 0, 1}) + "d" + Bytes({2, 0, 0, 0, 1}) + "r" + Bytes({1}) + "h" +
                               Bytes({1}) + "3" + Bytes({1}) + "4" + Bytes({5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0});
  EXPECT_EQ(RecordBytes(row), expected);
}

TEST(Format, EmptyTextsAreOneZeroByte) {
  BackupRow row;
  row.categories = row.euroTime = row.occurrence = row.subject = row.text = row.usaTime = row.stamp = "";
  row.date = row.reminderString = row.holidaysFile = row.column3 = row.column4 = "";
  // Twelve texts at one zero length byte each plus nine four-byte integers: 12 + 36 = 48 bytes.
  EXPECT_EQ(RecordBytes(row).size(), 12u * 1 + 9u * 4);
}

using RoundTrip = TransferTest;

// Every column of every row comes back, texts in any script included.
TEST_F(RoundTrip, WriteRecordThenCopyToStoreKeepsAll21Columns) {
  std::vector<BackupRow> rows = Series(2003, 2, 1, 3, "Series", "2003-01-01-10-00-00-000100");
  BackupRow all = RowOn(2004, 2, 29, "\u041F\u043B\u0430\u043D\u0451\u0440\u043A\u0430");
  // A note of 65500 characters, the length the import test cuts longer notes to, so it must come
  // back uncut.
  all.text = std::string(65500, 'n');
  all.reminder = 1;
  all.reminderString = "90d01d05m";
  all.find = 1;
  all.holidaysFile = "O'Brien's days";
  all.column3 = "reserved \u2122";
  all.column4 = "\u00E9t\u00E9";
  all.column5 = -5;
  all.column6 = 2147483647;
  // Spells the lowest int32 without a literal that does not fit in int.
  all.column7 = -2147483647 - 1;
  all.column8 = 8;
  rows.push_back(all);
  BackupRow emoji = RowOn(2005, 12, 31, "Party \U0001F389\U0001F38A");
  emoji.text = "\u4E2D\u6587 \u05E9\u05DC\u05D5\u05DD \u0395\u03BB\u03BB\u03AC\u03B4\u03B1";
  emoji.find = 0;
  rows.push_back(emoji);
  Seed(rows);

  const std::string path = PathOf("all.bak");
  ASSERT_TRUE(transfer_->ExportEvents(path));
  // Captured after export, so the import is compared with what the store held rather than with the
  // input rows.
  const std::vector<BackupRow> before = Rows();
  set_->ExportAll();
  while (!set_->IsEOF()) set_->Delete(), set_->MoveNext();
  set_->Close();
  ASSERT_TRUE(Rows().empty());

  // ImportEvents returns 1 on success; the message tests expect 0 when nothing is imported.
  EXPECT_EQ(transfer_->ImportEvents(path), 1);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Rows().size(), rows.size());
}

}  // namespace
