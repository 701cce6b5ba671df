// The staged medium can be copied to a share and installed from by any
// user: every file is readable by all, every folder open to all.
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(Medium, EveryUserCanReadIt) {
  constexpr fs::perms kReadByAll = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr fs::perms kOpenToAll = kReadByAll | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(TAVLO_MEDIUM_DIR)) {
    const fs::perms mode = entry.status().permissions();
    const fs::perms wanted = entry.is_directory() ? kOpenToAll : kReadByAll;
    EXPECT_EQ(mode & wanted, wanted) << entry.path();
    if (entry.is_regular_file()) ++files;
  }
  EXPECT_GT(files, 10);
}

}  // namespace
