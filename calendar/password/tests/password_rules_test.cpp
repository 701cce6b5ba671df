// The rules for a new password and the verifier.
#include "calendar/password/password_rules.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

namespace {

// Names each case of a table after its name field.
struct ByName {
  // A template, so one naming functor serves all three parameterised suites. gtest needs each name
  // to be unique within its suite and made of letters, digits and underscores, which every name
  // field below keeps.
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

using password::NewPasswordFault;

struct NewPasswordCase {
  const char* name;
  const char* entry;
  const char* reentry;
  NewPasswordFault expected;
};

// Printing only the name makes gtest report a failing row by its name instead of as the struct's
// raw bytes.
void PrintTo(const NewPasswordCase& row, std::ostream* os) { *os << row.name; }

class NewPassword : public ::testing::TestWithParam<NewPasswordCase> {};

// Each row pins the order of the checks. "FirstEmpty" ("" and "Tulip7") gives NotTheSame, not
// Empty, because the comparison runs first. "SingleBlank" is not Empty because " " has one
// character.
TEST_P(NewPassword, IsJudgedInTheOrderOfTheChecks) {
  EXPECT_EQ(password::CheckNewPassword(GetParam().entry, GetParam().reentry), GetParam().expected);
}

// In the "NonAscii" row the multi-byte UTF-8 sequences contain no blank byte, so the password is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewPassword,
    ::testing::Values(NewPasswordCase{"Accepted", "Tulip7", "Tulip7", NewPasswordFault::None},
                      NewPasswordCase{"Different", "Tulip7", "Tulip8", NewPasswordFault::NotTheSame},
                      NewPasswordCase{"DifferentInCaseOnly", "tulip", "Tulip", NewPasswordFault::NotTheSame},
                      NewPasswordCase{"FirstEmpty", "", "Tulip7", NewPasswordFault::NotTheSame},
                      NewPasswordCase{"SecondEmpty", "Tulip7", "", NewPasswordFault::NotTheSame},
                      NewPasswordCase{"BothEmpty", "", "", NewPasswordFault::Empty},
                      NewPasswordCase{"BlankInTheMiddle", "Tu lip", "Tu lip", NewPasswordFault::ContainsBlank},
                      NewPasswordCase{"BlankFirst", " Tulip", " Tulip", NewPasswordFault::ContainsBlank},
                      NewPasswordCase{"BlankLast", "Tulip ", "Tulip ", NewPasswordFault::ContainsBlank},
                      NewPasswordCase{"SingleBlank", " ", " ", NewPasswordFault::ContainsBlank},
                      NewPasswordCase{"DifferentWithBlanks", "a b", "a  b", NewPasswordFault::NotTheSame},
                      NewPasswordCase{"NonAscii", "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e",
                                      NewPasswordFault::None}),
    ByName());

struct StoredCase {
  const char* name;
  const char* stored;
  bool asks;
};

void PrintTo(const StoredCase& row, std::ostream* os) { *os << row.name; }

class Startup : public ::testing::TestWithParam<StoredCase> {};

TEST_P(Startup, AsksOnlyForARealPassword) {
  EXPECT_EQ(password::AsksAtStartup(GetParam().stored), GetParam().asks);
}

// Only exactly one blank counts as no password, so "TwoBlanks" asks. The "Verifier" row needs only
// a non-empty value other than " "; its hash text is never parsed by AsksAtStartup.
INSTANTIATE_TEST_SUITE_P(Cases, Startup,
                         ::testing::Values(StoredCase{"Empty", "", false}, StoredCase{"SingleBlank", " ", false},
                                           StoredCase{"TwoBlanks", "  ", true},
                                           StoredCase{"ClearText", "Tulip7", true},
                                           StoredCase{"Verifier", "hash $argon2id$v=19$m=65536,t=2,p=1$x$y", true}),
                         ByName());

TEST(Verifier, IsASaltedArgon2idHashThatHidesThePassword) {
  const std::string secret = "Tulip7";
  const std::string first = password::MakeVerifier(secret);
  const std::string second = password::MakeVerifier(secret);

  // The two texts differ even for one secret, because crypto_pwhash_str draws a fresh random salt
  // on every call.
  EXPECT_NE(first, second);  // a salt of its own each time
  for (const std::string& verifier : {first, second}) {
    SCOPED_TRACE(verifier);
    // The whole verifier, tag included, must fit the 255-character width of [Password].
    EXPECT_LE(verifier.size(), password::kStoredLength);
    EXPECT_EQ(verifier.find(secret), std::string::npos);
    EXPECT_TRUE(password::IsVerifier(verifier));
    const std::string hash = verifier.substr(password::kVerifierTag.size());
    // rfind with position 0 tests a prefix: a result of 0 means the hash text starts with
    // "$argon2id$".
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    // The test calls libsodium directly below, so it initialises the library itself. A repeated
    // sodium_init is harmless.
    ASSERT_GE(sodium_init(), 0);
    // needs_rehash returns 0 only for a hash made with exactly these interactive limits, which
    // pins the parameters MakeVerifier uses.
    EXPECT_EQ(crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    // No password the dialogs accept can look like a verifier.
    EXPECT_EQ(password::CheckNewPassword(verifier, verifier), NewPasswordFault::ContainsBlank);
    // A verifier is never empty or a single blank, so a stored verifier always makes start-up ask.
    EXPECT_TRUE(password::AsksAtStartup(verifier));
  }
}

// Two verifiers of one password share no text but both accept it, so the
// check cannot be a comparison of hashes; the verifier's own text is not
// the password either.
TEST(Verifier, ChecksThroughVerificationNotTextComparison) {
  const std::string first = password::MakeVerifier("Tulip7");
  const std::string second = password::MakeVerifier("Tulip7");
  EXPECT_TRUE(password::Matches("Tulip7", first));
  EXPECT_TRUE(password::Matches("Tulip7", second));
  // Typing the verifier's own text fails, so a copy of the stored value does not stand in for the
  // password.
  EXPECT_FALSE(password::Matches(first, first));
  EXPECT_FALSE(password::Matches("tulip7", first));
  EXPECT_FALSE(password::Matches("Tulip", first));
}

TEST(Verifier, ADamagedVerifierAcceptsNothing) {
  std::string verifier = password::MakeVerifier("Tulip7");
  // A character near the end of the encoded hash is replaced: 'A' becomes 'B', and anything else
  // becomes 'A'. The text therefore changes whatever the character was.
  verifier[verifier.size() - 3] = verifier[verifier.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(password::Matches("Tulip7", verifier));
  // The bare tag leaves an empty hash text, which libsodium refuses.
  EXPECT_FALSE(password::Matches("Tulip7", "hash "));
  // A 300-character hash text is at least crypto_pwhash_STRBYTES long, so Matches refuses it
  // before libsodium sees it.
  EXPECT_FALSE(password::Matches("Tulip7", "hash " + std::string(300, 'x')));
  EXPECT_FALSE(password::Matches("", "hash "));
}

struct ClearTextCase {
  const char* name;
  const char* typed;
  bool matches;
};

void PrintTo(const ClearTextCase& row, std::ostream* os) { *os << row.name; }

class ClearText : public ::testing::TestWithParam<ClearTextCase> {};

// An earlier version's password "Tulip7", kept as it was typed.
TEST_P(ClearText, MatchesOnlyTheWholeTextInItsCase) {
  // Text without the tag takes the clear-text path of exact comparison.
  EXPECT_FALSE(password::IsVerifier("Tulip7"));
  EXPECT_EQ(password::Matches(GetParam().typed, "Tulip7"), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearText,
                         ::testing::Values(ClearTextCase{"Exact", "Tulip7", true},
                                           ClearTextCase{"OtherCase", "tulip7", false},
                                           ClearTextCase{"Shorter", "Tulip", false},
                                           ClearTextCase{"Longer", "Tulip77", false},
                                           ClearTextCase{"TrailingBlank", "Tulip7 ", false},
                                           ClearTextCase{"Empty", "", false}),
                         ByName());

// A single blank counts as no password at start-up, yet the menu offers
// Change and Remove, which check the old password against it.
TEST(ClearText, ASingleBlankIsMatchedByASingleBlank) {
  // The blank is compared byte for byte, so neither the empty text nor two blanks match it.
  EXPECT_TRUE(password::Matches(" ", " "));
  EXPECT_FALSE(password::Matches("", " "));
  EXPECT_FALSE(password::Matches("  ", " "));
}

}  // namespace
