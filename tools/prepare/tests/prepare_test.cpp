// A developer's first-use installation, made by the real tavlo-prepare in a
// private environment: what holds the calendar is the user's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry/registry.h"
#include "platform/testing/private_environment.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

int Prepare() {
  const std::string command = std::string("'") + TAVLO_PREPARE + "' '" + TAVLO_MEDIUM_DIR + "' > /dev/null";
  return std::system(command.c_str());
}

TEST(Prepare, AFreshInstallationIsPrivateAndAStoredCalendarIsKept) {
  const platform_testing::PrivateEnvironment environment("tavlo-prepare-");
  // A usual mask that lets everyone read what is made.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(Prepare(), 0);

  const fs::path prefix = platform::registry::Prefix();
  const fs::path program = prefix / "Program Files" / "TavloCalendar";
  const fs::path database = program / "TavloCalendarDB.mdb";
  EXPECT_EQ(ModeOf(prefix), 0700u);
  EXPECT_EQ(ModeOf(prefix / "Program Files"), 0700u);
  EXPECT_EQ(ModeOf(program), 0700u);
  EXPECT_EQ(ModeOf(database), 0600u);
  EXPECT_EQ(ModeOf(platform::registry::StorePath(platform::registry::Root::LocalMachine)), 0600u);

  // A second run replaces the program and keeps the calendar as it is.
  std::ofstream(database, std::ios::app) << "the user's events";
  const auto size = fs::file_size(database);
  ASSERT_EQ(Prepare(), 0);
  EXPECT_EQ(fs::file_size(database), size);
  EXPECT_EQ(ModeOf(database), 0600u);
  ::umask(mask);
}

}  // namespace
