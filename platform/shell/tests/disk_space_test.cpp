// Free space of real file systems and through the seam.
#include <gtest/gtest.h>

#include "platform/shell/disk_space.h"
#include "platform/testing/private_environment.h"

namespace platform::shell {
namespace {

TEST(DiskSpace, FolderNotYetMadeReadsItsParent) {
  platform_testing::PrivateEnvironment environment("tavlo-space-");
  const StatvfsDiskSpace space;
  const auto parent = space.FreeKilobytes(environment.Folder());
  const auto planned = space.FreeKilobytes(environment.Folder() / "Program Files" / "TavloCalendar");
  ASSERT_TRUE(parent.has_value());
  ASSERT_TRUE(planned.has_value());
  EXPECT_GT(*parent, 0u);
  // Other tests write meanwhile; the two readings are of one file system.
  EXPECT_NEAR(static_cast<double>(*planned), static_cast<double>(*parent), 64.0 * 1024);
}

TEST(DiskSpace, SeamAnswersForEveryPath) {
  const ScriptedDiskSpace scripted(5999);
  const ScopedDiskSpace scope(scripted);
  EXPECT_EQ(CurrentDiskSpace().FreeKilobytes("/anything"), std::optional<std::uint64_t>(5999));
}

}  // namespace
}  // namespace platform::shell
