/*
 * Exercises ReadWholeFile and UpdateFileAtomically in a fresh mkdtemp folder per case. A file is
 * created under missing parent folders, extended through the callback, and kept when the callback
 * returns nullopt or throws. A path that runs through a regular file reads as absent but fails to
 * write.
 */
#include "platform/registry/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;
using platform::FileError;
using platform::ReadWholeFile;
using platform::UpdateFileAtomically;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() {
    std::string pattern = (fs::temp_directory_path() / "tavlo-atomic-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX inside the buffer itself; when it fails, dir_ stays empty and
    // SetUp reports the failure before any case runs.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~AtomicFileTest() override {
    std::error_code ec;
    // The error_code overload keeps cleanup in the destructor from throwing.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  void SetUp() override {
    if (dir_.empty()) FAIL() << "cannot create a temporary directory";
  }
  fs::path dir_;
};

TEST_F(AtomicFileTest, CreatesReplacesAndLeavesAlone) {
  const fs::path file = dir_ / "a" / "b" / "state.txt";
  EXPECT_EQ(ReadWholeFile(file), std::nullopt);
  // Neither a nor b exists yet, so the update has to create both folders and receives nullopt as
  // the current contents.
  UpdateFileAtomically(file, [](const std::optional<std::string>& current) {
    EXPECT_FALSE(current);
    return std::optional<std::string>("one\n");
  });
  EXPECT_EQ(ReadWholeFile(file), "one\n");
  EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "state.txt.lock"));

  ::chmod(file.c_str(), 0640);
  // current holds the file written above, so dereferencing it is valid here; the replacement must
  // also keep the 0640 mode set on the line before.
  UpdateFileAtomically(file, [](const std::optional<std::string>& current) { return *current + "two\n"; });
  EXPECT_EQ(ReadWholeFile(file), "one\ntwo\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the mode of the replaced file is kept";

  // An empty optional asks for the file to be left as it is, so the contents stay the same.
  UpdateFileAtomically(file, [](const std::optional<std::string>&) { return std::optional<std::string>(); });
  EXPECT_EQ(ReadWholeFile(file), "one\ntwo\n");
}

TEST_F(AtomicFileTest, AFailingUpdateWritesNothing) {
  const fs::path file = dir_ / "state.txt";
  UpdateFileAtomically(file, [](const std::optional<std::string>&) { return std::optional<std::string>("keep"); });
  EXPECT_THROW(UpdateFileAtomically(file,
                                    [](const std::optional<std::string>&) -> std::optional<std::string> {
                                      throw std::runtime_error("cannot parse");
                                    }),
               std::runtime_error);
  EXPECT_EQ(ReadWholeFile(file), "keep");
  // The lock was released: another update goes through.
  UpdateFileAtomically(file, [](const std::optional<std::string>&) { return std::optional<std::string>("next"); });
  EXPECT_EQ(ReadWholeFile(file), "next");
}

TEST_F(AtomicFileTest, APathThroughARegularFileIsAbsentForReadsAndFailsForWrites) {
  std::ofstream(dir_ / "plain") << "x";
  const fs::path file = dir_ / "plain" / "state.txt";
  // The lookup fails because plain is a regular file: a read counts that as absent, while an
  // update throws FileError.
  EXPECT_EQ(ReadWholeFile(file), std::nullopt);
  EXPECT_THROW(UpdateFileAtomically(file, [](const std::optional<std::string>&) { return std::optional<std::string>("y"); }),
               FileError);
}

}  // namespace
