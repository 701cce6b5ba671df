// The byte layer: integers, the three length prefixes, the marked wide form,
// Windows-1252 text, the ends of data and the 4096-byte buffers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "calendar/backup/archive.h"
#include "calendar/backup/tests/backup_testing.h"

namespace {

// What the writer puts into a file, read back as bytes.
template <typename Write>
std::string Written(Write write) {
  // mkstemp replaces the six X's in the array in place, so name then holds the real path used to
  // read the file back and unlink it; the array must be writable, hence char[] rather than a
  // pointer to a literal.
  char name[] = "/tmp/tavlo-archive-XXXXXX";
  const int fd = ::mkstemp(name);
  {
    // The writer lives in its own scope so it is gone before the descriptor closes; Flush pushes
    // out the buffered bytes, which short writes leave in the buffer until then.
    CArchiveWriter writer(fd);
    write(writer);
    writer.Flush();
  }
  ::close(fd);
  std::string bytes = ReadFileBytes(name);
  ::unlink(name);
  return bytes;
}

// Builds raw bytes from values 0 to 255, each cut to a char, so 0xFF goes in as that byte and a 0
// stays inside the string instead of ending it.
std::string Prefix(std::initializer_list<unsigned> bytes) {
  std::string out;
  for (unsigned b : bytes) out += static_cast<char>(b);
  return out;
}

struct PrefixCase {
  std::string name;
  std::size_t length;
  std::string prefix;
};

// gtest prints the case by its name instead of dumping the struct's bytes.
void PrintTo(const PrefixCase& row, std::ostream* os) { *os << row.name; }

class TextPrefix : public ::testing::TestWithParam<PrefixCase> {};

// Each length must take exactly its prefix, then the text and nothing more; the final ReadInt
// hitting CArchiveEnd shows the reader used up every byte.
TEST_P(TextPrefix, ShortestFormThatFitsAndReadBack) {
  const std::string text(GetParam().length, 'x');
  const std::string bytes = Written([&](CArchiveWriter& w) { w.WriteText(text); });
  ASSERT_EQ(bytes.size(), GetParam().prefix.size() + text.size());
  EXPECT_EQ(bytes.substr(0, GetParam().prefix.size()), GetParam().prefix);
  CArchiveReader reader(bytes);
  EXPECT_EQ(reader.ReadText(), text);
  EXPECT_THROW(reader.ReadInt(), CArchiveEnd);
}

// Lengths up to 254 take one byte. From 255 the prefix is 0xFF and a little-endian 16-bit length,
// so 255 is FF FF 00 and 65500 (0xFFDC) is FF DC FF. 65534 (0xFFFE) would read FF FE FF, the wide
// marker, so it and longer texts take FF FF FF and 32 bits: 70000 = 0x00011170 gives 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TextPrefix,
    ::testing::Values(PrefixCase{"Empty", 0, Prefix({0})},
                      PrefixCase{"Header35", 35, Prefix({35})},
                      PrefixCase{"OneByte254", 254, Prefix({254})},
                      PrefixCase{"TwoBytes255", 255, Prefix({0xFF, 0xFF, 0x00})},
                      PrefixCase{"LongestText65500", 65500, Prefix({0xFF, 0xDC, 0xFF})},
                      PrefixCase{"TwoBytes65533", 65533, Prefix({0xFF, 0xFD, 0xFF})},
                      PrefixCase{"FourBytes65534", 65534, Prefix({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                      PrefixCase{"FourBytes70000", 70000, Prefix({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}),
    [](const ::testing::TestParamInfo<PrefixCase>& row) { return row.param.name; });

// -2 in two's complement is FE FF FF FF; the last value shows the byte order, with its lowest byte
// 0x78 first.
TEST(Archive, IntegersAreLittleEndianAndSigned) {
  const std::string bytes = Written([](CArchiveWriter& w) {
    w.WriteInt(1);
    w.WriteInt(-2);
    w.WriteInt(0x12345678);
  });
  EXPECT_EQ(bytes, Prefix({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}));
  CArchiveReader reader(bytes);
  EXPECT_EQ(reader.ReadInt(), 1);
  EXPECT_EQ(reader.ReadInt(), -2);
  EXPECT_EQ(reader.ReadInt(), 0x12345678);
}

struct TextCase {
  std::string name;
  std::string utf8;
  std::string bytes;  // as written
};

void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }

class TextForms : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextForms, WrittenAndReadBack) {
  const std::string bytes = Written([&](CArchiveWriter& w) { w.WriteText(GetParam().utf8); });
  EXPECT_EQ(bytes, GetParam().bytes);
  CArchiveReader reader(bytes);
  EXPECT_EQ(reader.ReadText(), GetParam().utf8);
}

// Texts Windows-1252 can hold stay 8-bit, byte for byte; others take the
// marked wide form instead of turning into question marks.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextForms,
    ::testing::Values(
        TextCase{"Ascii", "Lunch", Prefix({5}) + "Lunch"},
        TextCase{"TradeMarkIs0x99", "Tavlo\u2122", Prefix({6}) + "Tavlo\x99"},
        TextCase{"LatinOne", "Z\u00FCrich", Prefix({6}) + "Z\xFCrich"},
        TextCase{"Cyrillic", "\u041C\u0438\u0440", Prefix({0xFF, 0xFE, 0xFF, 3, 0x1C, 0x04, 0x38, 0x04, 0x40, 0x04})},
        TextCase{"EmojiIsASurrogatePair", "a\U0001F389",
                 Prefix({0xFF, 0xFE, 0xFF, 3, 'a', 0, 0x3C, 0xD8, 0x89, 0xDF})},
        TextCase{"LatinWithGreek", "\u00E9\u03B1", Prefix({0xFF, 0xFE, 0xFF, 2, 0xE9, 0, 0xB1, 0x03})}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return row.param.name; });

// 301 UTF-16 units (300 'x' plus U+4E2D) exceed 254, so after the marker FF FE FF come FF and 2D
// 01, the 16-bit 301; each unit then takes two bytes, 6 + 602 in all.
TEST(Archive, LongWideTextTakesTheLongPrefixAfterTheMarker) {
  const std::string text(300, 'x');
  std::string wide = text + "\u4E2D";
  const std::string bytes = Written([&](CArchiveWriter& w) { w.WriteText(wide); });
  EXPECT_EQ(bytes.substr(0, 6), Prefix({0xFF, 0xFE, 0xFF, 0xFF, 0x2D, 0x01}));
  EXPECT_EQ(bytes.size(), 6u + 2 * 301);
  CArchiveReader reader(bytes);
  EXPECT_EQ(reader.ReadText(), wide);
}

struct EndCase {
  std::string name;
  std::string bytes;
};

void PrintTo(const EndCase& row, std::ostream* os) { *os << row.name; }

class EndOfData : public ::testing::TestWithParam<EndCase> {};

// A length beyond the data is the end of the data, not a 4 GB allocation.
TEST_P(EndOfData, IsReportedAsTheEnd) {
  CArchiveReader reader(GetParam().bytes);
  EXPECT_THROW(reader.ReadText(), CArchiveEnd);
}

// Each cut must end as CArchiveEnd and not as another error: a two-byte length cut after one byte,
// a four-byte length of 0xFFFFFFFF over three bytes, a wide length far beyond the data, and a wide
// text whose last unit has one byte of two.
INSTANTIATE_TEST_SUITE_P(
    Cuts, EndOfData,
    ::testing::Values(EndCase{"Nothing", ""},
                      EndCase{"TextShorterThanItsLength", Prefix({5}) + "abc"},
                      EndCase{"InsideTheTwoByteLength", Prefix({0xFF, 0x10})},
                      EndCase{"HugeFourByteLength", Prefix({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + "abc"},
                      EndCase{"HugeWideLength", Prefix({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + "ab"},
                      EndCase{"OddWideTail", Prefix({0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b'})}),
    [](const ::testing::TestParamInfo<EndCase>& row) { return row.param.name; });

TEST(Archive, FileReadsCrossTheBufferAndStopAtTheEnd) {
  // Texts of 3000 bytes straddle the 4096-byte buffer boundaries.
  std::vector<std::string> texts;
  // Each text is a 3-byte prefix (3000 = 0x0BB8) plus 3000 bytes, 3003 in all, so from the second
  // text on, reads start in one buffer and end in the next.
  for (char c = 'a'; c <= 'e'; ++c) texts.emplace_back(3000, c);
  const std::string bytes = Written([&](CArchiveWriter& w) {
    for (const std::string& t : texts) w.WriteText(t);
  });
  char name[] = "/tmp/tavlo-archive-XXXXXX";
  const int fd = ::mkstemp(name);
  // The file gets every byte but the last, so the fifth text is one byte short: the first four
  // read whole and the fifth must end as CArchiveEnd.
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size() - 1), static_cast<ssize_t>(bytes.size() - 1));
  ::lseek(fd, 0, SEEK_SET);
  CArchiveReader reader(fd);
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) EXPECT_EQ(reader.ReadText(), texts[i]);
  EXPECT_THROW(reader.ReadText(), CArchiveEnd);
  ::close(fd);
  ::unlink(name);
}

TEST(Archive, PipeOfUnknownLengthIsReadAsItComes) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // A pipe has no size to check lengths against, so bytes are taken as they arrive; the second
  // prefix asks for 0x10000000 bytes, which the closed pipe cannot give, and that must be reported
  // as the end.
  const std::string bytes = Prefix({0xFF, 0x2C, 0x01}) + std::string(300, 'p') + Prefix({0xFF, 0xFF, 0xFF, 0, 0, 0, 0x10});
  ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  CArchiveReader reader(fds[0]);
  EXPECT_EQ(reader.ReadText(), std::string(300, 'p'));
  EXPECT_THROW(reader.ReadText(), CArchiveEnd);
  ::close(fds[0]);
}

TEST(Archive, ReadErrorIsNotTheEnd) {
  // Opening a directory succeeds but reading it fails with EISDIR; that must come out as
  // CArchiveError with the code, not as CArchiveEnd.
  const int fd = ::open("/tmp", O_RDONLY | O_DIRECTORY);
  CArchiveReader reader(fd);
  try {
    reader.ReadInt();
    FAIL() << "read a directory";
  } catch (const CArchiveError& error) {
    EXPECT_EQ(error.Code(), EISDIR);
  }
  ::close(fd);
}

TEST(Archive, WriteErrorIsReportedByTheFlush) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  CArchiveWriter writer(fd);
  // The text fits in the buffer, so WriteText reaches no descriptor; the ENOSPC of /dev/full shows
  // only at Flush.
  writer.WriteText("fits in the buffer");
  try {
    writer.Flush();
    FAIL() << "wrote to a full disk";
  } catch (const CArchiveError& error) {
    EXPECT_EQ(error.Code(), ENOSPC);
  }
  ::close(fd);
}

}  // namespace
