/*
 * Runs the INI profile against real files in a private environment whose XDG and HOME variables
 * point into one temporary folder. The tests check round trips, case handling, the preservation of
 * lines that are not entries, number parsing, name refusal, the file's location and its failure
 * modes. One test forks processes that write at the same time, and another checks file modes.
 * Every expected file text follows from how WriteProfileInt edits the file line by line.
 */
#include "platform/profile/profile.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using platform::profile::GetProfileInt;
using platform::profile::ProfilePath;
using platform::profile::WriteProfileInt;

using platform_testing::ScopedEnv;
using platform_testing::Slurp;
using platform_testing::Spit;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  fs::path Ini() const { return dir_ / "config" / "TavloCalendar" / "TavloCalendar.ini"; }

  // Members start in declaration order: the environment comes first so that Folder() works, and
  // dir_ comes before the ScopedEnv members that build paths from it.
  platform_testing::PrivateEnvironment environment_{"tavlo-profile-"};
  const fs::path dir_ = environment_.Folder();
  // Separate folders, so that each fallback is seen to be taken.
  ScopedEnv prefix_{"TAVLO_PREFIX", (dir_ / "prefix").c_str()};
  ScopedEnv data_{"XDG_DATA_HOME", (dir_ / "data").c_str()};
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").c_str()};
  ScopedEnv home_{"HOME", (dir_ / "home").c_str()};
};

constexpr const char* kMain = "TavloCalendar - dlgMain";
constexpr const char* kEvent = "TavloCalendar - dlgAppointment";

// A read must never create the file.
TEST_F(ProfileTest, MissingProfileGivesDefaultsAndIsNotCreated) {
  EXPECT_EQ(ProfilePath(), Ini());
  EXPECT_EQ(GetProfileInt(kMain, "x1", -1), -1);
  EXPECT_EQ(GetProfileInt(kMain, "x1", 7), 7);
  EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(ProfileTest, PlacementsRoundTrip) {
  const struct {
    const char* key;
    int main, event;
  } rows[] = {{"flags", 0, 2}, {"showCmd", 1, 3}, {"x1", -1200, 0}, {"y1", INT_MIN, 10}, {"x2", INT_MAX, 630}, {"y2", 0, 460}};
  for (const auto& row : rows) {
    EXPECT_TRUE(WriteProfileInt(kMain, row.key, row.main));
    EXPECT_TRUE(WriteProfileInt(kEvent, row.key, row.event));
  }
  for (const auto& row : rows) {
    EXPECT_EQ(GetProfileInt(kMain, row.key, -1), row.main) << row.key;
    EXPECT_EQ(GetProfileInt(kEvent, row.key, -1), row.event) << row.key;
  }
  EXPECT_EQ(GetProfileInt(kMain, "missing", 5), 5);
  EXPECT_EQ(GetProfileInt("Other", "x1", 5), 5);
  // "[TavloCalendar - dlgMain]" is 25 characters long. Its section was written first, so it opens
  // the file.
  EXPECT_EQ(Slurp(Ini()).substr(0, 25), "[TavloCalendar - dlgMain]");
}

TEST_F(ProfileTest, NamesIgnoreCaseAndKeepTheirSpelling) {
  EXPECT_TRUE(WriteProfileInt(kMain, "showCmd", 1));
  EXPECT_TRUE(WriteProfileInt("tavlocalendar - DLGMAIN", "SHOWCMD", 3));
  EXPECT_EQ(GetProfileInt("TAVLOCALENDAR - dlgmain", "showcmd", -1), 3);
  // The second write finds both names despite their different case and keeps the spelling already
  // on disk.
  EXPECT_EQ(Slurp(Ini()), "[TavloCalendar - dlgMain]\nshowCmd=3\n");
}

// "stray" comes before any section and belongs to none. "[unterminated" is neither a section nor
// an entry, so it does not close dlgMain. The entry "  x1 = 12  \r" has blanks and a CR around it.
TEST_F(ProfileTest, OddLinesAreSkippedOnReadAndKeptOnWrite) {
  const std::string original =
      "; written by hand\r\n"
      "stray=1\n"
      "[TavloCalendar - dlgMain]\n"
      "garbage without equals\n"
      "=5\n"
      "[unterminated\n"
      "  x1 = 12  \r\n"
      "y1=not a number\n"
      "x2=300px\n"
      "\n"
      "[Kept]\n"
      "a=1\n";
  Spit(Ini(), original);
  EXPECT_EQ(GetProfileInt(kMain, "x1", -1), 12);
  EXPECT_EQ(GetProfileInt(kMain, "y1", -1), -1);
  EXPECT_EQ(GetProfileInt(kMain, "x2", -1), 300);
  EXPECT_EQ(GetProfileInt(kMain, "stray", -1), -1) << "entries before any section belong to none";
  EXPECT_EQ(GetProfileInt("Kept", "a", -1), 1);

  EXPECT_TRUE(WriteProfileInt(kMain, "y2", 40));
  EXPECT_TRUE(WriteProfileInt(kMain, "X1", 13));
  EXPECT_TRUE(WriteProfileInt("New", "b", 2));
  // y2 goes after x2, before the blank line. X1 rewrites the existing line as "x1=13". The new
  // section follows a blank line because "a=1" is not blank.
  EXPECT_EQ(Slurp(Ini()),
            "; written by hand\r\n"
            "stray=1\n"
            "[TavloCalendar - dlgMain]\n"
            "garbage without equals\n"
            "=5\n"
            "[unterminated\n"
            "x1=13\n"
            "y1=not a number\n"
            "x2=300px\n"
            "y2=40\n"
            "\n"
            "[Kept]\n"
            "a=1\n"
            "\n"
            "[New]\n"
            "b=2\n");
}

TEST_F(ProfileTest, FirstOfTwoSectionsWins) {
  Spit(Ini(), "[S]\nk=1\n[s]\nk=2\nj=3\n");
  // The search ends at "[s]", so its j=3 is never seen, and j=4 is inserted at the end of the
  // first section.
  EXPECT_EQ(GetProfileInt("S", "k", -1), 1);
  EXPECT_EQ(GetProfileInt("S", "j", -1), -1);
  EXPECT_TRUE(WriteProfileInt("s", "j", 4));
  EXPECT_EQ(Slurp(Ini()), "[S]\nk=1\nj=4\n[s]\nk=2\nj=3\n");
}

struct NumberCase {
  const char* label;
  const char* text;
  int expected;
};

// gtest prints a parameter in its failure messages with this, so a case shows its label.
void PrintTo(const NumberCase& row, std::ostream* out) { *out << row.label; }

class NumberTest : public ProfileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTest, ReadsALeadingDecimalNumber) {
  Spit(Ini(), std::string("[S]\nk=") + GetParam().text + "\n");
  EXPECT_EQ(GetProfileInt("S", "k", -99), GetParam().expected);
}

// The name generator turns each label into the test's name suffix. "99999999999" overflows int and
// gives the default, while "-2147483648" is exactly INT_MIN.
INSTANTIATE_TEST_SUITE_P(Values, NumberTest,
                         ::testing::Values(NumberCase{"plain", "42", 42}, NumberCase{"negative", "-7", -7},
                                           NumberCase{"plus", "+5", 5}, NumberCase{"trailing_text", "12abc", 12},
                                           NumberCase{"words", "abc", -99}, NumberCase{"empty", "", -99},
                                           NumberCase{"too_big", "99999999999", -99},
                                           NumberCase{"minimum", "-2147483648", INT_MIN}),
                         [](const auto& row) { return std::string(row.param.label); });

// Each refusal happens before the file is touched, so the file stays byte for byte the same.
TEST_F(ProfileTest, NamesThatCannotBeStoredAreRefused) {
  EXPECT_TRUE(WriteProfileInt("S", "k", 1));
  const std::string before = Slurp(Ini());
  EXPECT_FALSE(WriteProfileInt("", "k", 1));
  EXPECT_FALSE(WriteProfileInt("a]b", "k", 1));
  EXPECT_FALSE(WriteProfileInt(" S", "k", 1));
  EXPECT_FALSE(WriteProfileInt("S\nT", "k", 1));
  EXPECT_FALSE(WriteProfileInt("S", "", 1));
  EXPECT_FALSE(WriteProfileInt("S", "a=b", 1));
  EXPECT_FALSE(WriteProfileInt("S", ";k", 1));
  EXPECT_FALSE(WriteProfileInt("S", "[k", 1));
  EXPECT_EQ(Slurp(Ini()), before);
}

// With XDG_CONFIG_HOME unset, the path falls back to HOME/.config. Once it is set again, the file
// written under home is no longer the one read.
TEST_F(ProfileTest, LocationFollowsTheEnvironment) {
  config_.Set(nullptr);
  EXPECT_EQ(ProfilePath(), dir_ / "home" / ".config" / "TavloCalendar" / "TavloCalendar.ini");
  EXPECT_TRUE(WriteProfileInt("S", "k", 9));
  EXPECT_TRUE(fs::exists(dir_ / "home" / ".config" / "TavloCalendar" / "TavloCalendar.ini"));
  config_.Set((dir_ / "config").c_str());
  EXPECT_EQ(GetProfileInt("S", "k", -1), -1);
}

// The variable names a regular file, so the folder cannot be created and the write fails. The read
// hits ENOTDIR, treats the profile as missing, and returns the default.
TEST_F(ProfileTest, AnUnwritableLocationFailsQuietly) {
  Spit(dir_ / "plain-file", "x");
  config_.Set((dir_ / "plain-file").c_str());
  EXPECT_FALSE(WriteProfileInt("S", "k", 1));
  EXPECT_EQ(GetProfileInt("S", "k", -1), -1);
}

// Each child writes 20 keys to its own section. Every update rereads the file under the lock, so
// all 60 entries survive. Calling _exit keeps the child from running exit handlers inherited from
// the test process.
TEST_F(ProfileTest, ConcurrentWritersKeepEachOthersEntries) {
  constexpr int kWriters = 3, kKeys = 20;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < kKeys; ++i) ok &= WriteProfileInt("W" + std::to_string(w), "k" + std::to_string(i), i * 10 + w);
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(GetProfileInt("W" + std::to_string(w), "k" + std::to_string(i), -1), i * 10 + w);
  }
}

}  // namespace

namespace {

// Returns the permission bits, or 0 when stat fails.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Whatever the user's umask lets through, the profile is the user's alone.
TEST_F(ProfileTest, ANewProfileIsReadableByTheUserAlone) {
  // With the umask cleared, the modes checked below can only come from the profile code itself.
  // The umask is restored right after.
  const mode_t mask = ::umask(0);
  WriteProfileInt(kMain, "x1", 5);
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir_ / "config"), 0700u);
  EXPECT_EQ(ModeOf(Ini().parent_path()), 0700u);
  EXPECT_EQ(ModeOf(Ini()), 0600u);
  EXPECT_EQ(ModeOf(Ini().string() + ".lock"), 0600u);
}

}  // namespace
