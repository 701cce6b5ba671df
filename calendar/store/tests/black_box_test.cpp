// Tests of CBlackBox: round trips through the matching encryption, the
// built-in connect string, and text that is not a well-formed table.
#include "calendar/store/black_box.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kConnectString = "DSN=TavloCalendarDB;NoCreat=1;SyncPragma=2";

// Reports whether any slash-ended token of a table parses to 2^31 or more. A token that from_chars
// cannot read leaves value at 0 and counts as small. Text after the last slash is never looked at.
bool HasNumberFromTwoToThe31(std::string_view table) {
  for (std::size_t slash = table.find('/'); slash != std::string_view::npos; slash = table.find('/')) {
    std::uint64_t value = 0;
    std::from_chars(table.data(), table.data() + slash, value);
    if (value >= 0x80000000u) {
      return true;
    }
    table.remove_prefix(slash + 1);
  }
  return false;
}

TEST(BlackBox, BuiltInConnectStringNamesTheDataSource) {
  EXPECT_EQ(CBlackBox().BuiltInConnectString(), kConnectString);
}

// The ASSERT comes first: without a number at or above 2^31 in this table, the round trip would
// not show that Decipher reads the numbers as unsigned.
TEST(BlackBox, RoundTripReadsNumbersAsUnsigned) {
  const CBlackBox box;
  const std::string table = box.Encipher(kConnectString);
  ASSERT_TRUE(HasNumberFromTwoToThe31(table));
  EXPECT_EQ(box.Decipher(table), kConnectString);
}

// All 256 byte values, NUL and the high half included; 256 is an even length, so no padding byte
// is expected back.
TEST(BlackBox, RoundTripKeepsEveryByteValue) {
  std::string plain;
  for (int byte = 0; byte < 256; ++byte) {
    plain += static_cast<char>(byte);
  }
  const CBlackBox box;
  EXPECT_EQ(box.Decipher(box.Encipher(plain)), plain);
}

// Three bytes come back as four. Enciphering pads an odd length with a NUL, and Decipher returns
// that NUL as part of the text.
TEST(BlackBox, OddLengthIsPaddedWithNul) {
  const CBlackBox box;
  EXPECT_EQ(box.Decipher(box.Encipher("abc")), std::string("abc\0", 4));
}

struct MalformedCase {
  const char* name;
  const char* tail;  // follows one well-formed block
};

void PrintTo(const MalformedCase& row, std::ostream* os) { *os << row.name; }

class MalformedTableTest : public testing::TestWithParam<MalformedCase> {};

// Each tail follows the well-formed table of "OK". Decipher must keep what it read before the
// first bad token and drop the rest, rather than return nothing.
TEST_P(MalformedTableTest, DeciphersUpToTheFirstBadToken) {
  const CBlackBox box;
  EXPECT_EQ(box.Decipher(box.Encipher("OK") + GetParam().tail), "OK");
}

// The tails cover a missing slash, a lone number without its pair, a sign, an inner space, an
// empty token and a value past 32 bits. The last case shows that a good pair after a bad token is
// never reached.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedTableTest,
    testing::Values(MalformedCase{"NothingMore", ""},
                    MalformedCase{"MissingLastSlash", "12345/67890"},
                    MalformedCase{"UnpairedLastNumber", "12345/"},
                    MalformedCase{"NotANumber", "abc/12345/"},
                    MalformedCase{"EmptyToken", "/12345/"},
                    MalformedCase{"Negative", "-1/12345/"},
                    MalformedCase{"Signed", "+1/12345/"},
                    MalformedCase{"SpaceInside", "12 3/12345/"},
                    MalformedCase{"TooLargeFor32Bits", "4294967296/12345/"},
                    MalformedCase{"BadTokenBeforeGoodPair", "x/12345/67890/"}),
    [](const testing::TestParamInfo<MalformedCase>& row) { return row.param.name; });

// With no whole well-formed block before the first bad token, the result is empty text.
TEST(BlackBox, EmptyOrGarbageGivesEmptyText) {
  const CBlackBox box;
  EXPECT_EQ(box.Decipher(""), "");
  EXPECT_EQ(box.Decipher("/"), "");
  EXPECT_EQ(box.Decipher("hello"), "");
}

}  // namespace
