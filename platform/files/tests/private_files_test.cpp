// Private folders and files, and tightening a file others could read.
#include "platform/files/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace platform::files;

namespace {

// Permission bits only; 0 when stat fails, so a missing path never matches an expected mode.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  PrivateFilesTest() {
    // mkdtemp fills the Xs in place; on failure dir_ stays empty and SetUp fails the test.
    std::string pattern = (fs::temp_directory_path() / "tavlo-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    // The most open mask a user may have; private modes must not rely on it.
    previousMask_ = ::umask(0);
  }
  // The previous umask is restored first; the error_code overload keeps remove_all from throwing
  // in a destructor.
  ~PrivateFilesTest() override {
    ::umask(previousMask_);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running.
    if (dir_.empty()) FAIL() << "cannot create a temporary directory";
  }
  void Write(const fs::path& file, const std::string& text, mode_t mode) {
    // The temporary stream is closed at the end of this statement, before chmod sets the exact
    // mode.
    std::ofstream(file) << text;
    ::chmod(file.c_str(), mode);
  }
  fs::path dir_;
  mode_t previousMask_ = 022;
};

TEST_F(PrivateFilesTest, FoldersAreMadePrivateAndExistingOnesLeftAlone) {
  ::chmod(dir_.c_str(), 0755);
  CreatePrivateFolders(dir_ / "a" / "b" / "c");
  EXPECT_EQ(ModeOf(dir_), 0755u);
  for (const fs::path& made : {dir_ / "a", dir_ / "a" / "b", dir_ / "a" / "b" / "c"}) {
    EXPECT_EQ(ModeOf(made), 0700u) << made;
  }
  // Every folder exists now, so this must not throw.
  CreatePrivateFolders(dir_ / "a" / "b" / "c");  // there already
  Write(dir_ / "file", "x", 0600);
  EXPECT_THROW(CreatePrivateFolders(dir_ / "file"), fs::filesystem_error);
  // A path below a regular file cannot be made either.
  EXPECT_THROW(CreatePrivateFolders(dir_ / "file" / "below"), fs::filesystem_error);
}

TEST_F(PrivateFilesTest, ACopyIsPrivateAndNeverReplacesAFile) {
  // 200000 bytes take four reads of the 65536-byte buffer, the last one 3392 bytes.
  Write(dir_ / "supplied", std::string(200000, 'x'), 0644);
  CopyToPrivateFile(dir_ / "supplied", dir_ / "copy");
  EXPECT_EQ(ModeOf(dir_ / "copy"), 0600u);
  EXPECT_EQ(fs::file_size(dir_ / "copy"), 200000u);

  // A known file at the target; the failed copy must leave its text untouched.
  Write(dir_ / "copy", "the user's calendar", 0600);
  EXPECT_THROW(CopyToPrivateFile(dir_ / "supplied", dir_ / "copy"), fs::filesystem_error);
  std::ifstream kept(dir_ / "copy");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's calendar");
  EXPECT_THROW(CopyToPrivateFile(dir_ / "absent", dir_ / "other"), fs::filesystem_error);
  // A missing source fails before any target is created.
  EXPECT_FALSE(fs::exists(dir_ / "other"));
}

TEST_F(PrivateFilesTest, TighteningTakesOnlyTheRightsOfOthers) {
  const struct {
    mode_t before;
    mode_t after;
  } cases[] = {{0666, 0600}, {0644, 0600}, {0640, 0600}, {0604, 0600}, {0600, 0600}, {0400, 0400}, {0755, 0700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Write(dir_ / "db", "x", c.before);
    EXPECT_TRUE(TightenToOwner(dir_ / "db"));
    EXPECT_EQ(ModeOf(dir_ / "db"), c.after);
  }
  EXPECT_FALSE(TightenToOwner(dir_ / "absent"));
  ::chmod(dir_.c_str(), 0755);
  // A folder is not a regular file, so it is refused and its mode is kept.
  EXPECT_FALSE(TightenToOwner(dir_));
  EXPECT_EQ(ModeOf(dir_), 0755u);
}

}  // namespace
