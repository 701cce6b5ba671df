/*
 * Checks the GUID text form both ways: ToString writes upper-case hex in braces and dashes with
 * every leading zero kept, and Parse reads that form back and accepts lower case. Parse refuses
 * text that differs in length, braces, dash places or characters. Each table row runs as its own
 * named test case.
 */
#include <gtest/gtest.h>

#include "platform/com/com.h"

using platform::com::Guid;

namespace {

// One row: a test-case name, the GUID built from its fields, and the exact text it must print as.
struct RoundTrip {
  const char* name;
  Guid guid;
  const char* text;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const RoundTrip& row, std::ostream* out) { *out << row.name; }

class GuidRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GuidRoundTrip, WritesUpperCaseBracedTextAndReadsItBack) {
  const RoundTrip& row = GetParam();
  // Text groups follow the fields: in leading_zeros_kept the eight bytes 00 04 00 00 00 00 00 05
  // become 0004 and 000000000005, the first two bytes forming the fourth group and the other six
  // the fifth.
  EXPECT_EQ(row.guid.ToString(), row.text);
  const auto parsed = Guid::Parse(row.text);
  // ASSERT ends the case here, so a failed parse never reaches the dereference below.
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, row.guid);
}

// The last argument names each case after the row's name field, which holds only letters and
// underscores as test names require.
INSTANTIATE_TEST_SUITE_P(
    Table, GuidRoundTrip,
    ::testing::Values(
        RoundTrip{"nil", Guid{}, "{00000000-0000-0000-0000-000000000000}"},
        RoundTrip{"all_ones",
                  Guid{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                  "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
        RoundTrip{"leading_zeros_kept",
                  Guid{0x00000001, 0x0002, 0x0003, {0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05}},
                  "{00000001-0002-0003-0004-000000000005}"},
        RoundTrip{"dispatch_proxy",
                  Guid{0x00020420, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
                  "{00020420-0000-0000-C000-000000000046}"},
        RoundTrip{"mixed_digits",
                  Guid{0xF8C67CC0, 0xF9C1, 0x49C5, {0xA6, 0x97, 0x1A, 0x67, 0x88, 0xBE, 0x1E, 0x08}},
                  "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E08}"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GuidParse, AcceptsLowerCase) {
  EXPECT_EQ(Guid::Parse("{f8c67cc0-f9c1-49c5-a697-1a6788be1e08}"),
            (Guid{0xF8C67CC0, 0xF9C1, 0x49C5, {0xA6, 0x97, 0x1A, 0x67, 0x88, 0xBE, 0x1E, 0x08}}));
}

struct BadForm {
  const char* name;
  const char* text;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const BadForm& row, std::ostream* out) { *out << row.name; }

class GuidBadForm : public ::testing::TestWithParam<BadForm> {};

// no_dashes, dash_moved, blank_inside and sign_inside all keep the full 38 characters, so refusing
// them takes a check of each dash position and each digit, not just of length and braces.
TEST_P(GuidBadForm, IsRefused) { EXPECT_FALSE(Guid::Parse(GetParam().text).has_value()) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(
    Table, GuidBadForm,
    ::testing::Values(BadForm{"empty", ""},
                      BadForm{"no_braces", "F8C67CC0-F9C1-49C5-A697-1A6788BE1E08"},
                      BadForm{"open_brace_only", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E08"},
                      BadForm{"parentheses", "(F8C67CC0-F9C1-49C5-A697-1A6788BE1E08)"},
                      BadForm{"digit_short", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E0}"},
                      BadForm{"digit_long", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E088}"},
                      BadForm{"non_hex_digit", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E0G}"},
                      BadForm{"dash_moved", "{F8C67CC-0F9C1-49C5-A697-1A6788BE1E08}"},
                      BadForm{"no_dashes", "{F8C67CC0F9C149C5A6971A6788BE1E08xxxx}"},
                      BadForm{"blank_inside", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E 8}"},
                      BadForm{"sign_inside", "{+8C67CC0-F9C1-49C5-A697-1A6788BE1E08}"},
                      BadForm{"trailing_blank", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E08} "},
                      BadForm{"leading_blank", " {F8C67CC0-F9C1-49C5-A697-1A6788BE1E08}"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
