// The database file made private at start-up.
#include "calendar/password/private_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "calendar/store/tests/private_calendar.h"
#include "platform/odbc/installer.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(DataSourceOf, IsTheDsnEntryOfTheConnectString) {
  EXPECT_EQ(password::DataSourceOf("DSN=TavloCalendarDB;NoCreat=1;SyncPragma=2"), "TavloCalendarDB");
  EXPECT_EQ(password::DataSourceOf("NoCreat=1;dsn=Other"), "Other");
  EXPECT_EQ(password::DataSourceOf("DRIVER=SQLite3;Database=/tmp/x"), "");
  EXPECT_EQ(password::DataSourceOf(""), "");
}

class PrivateStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      calendar_ = std::make_unique<PrivateCalendar>();
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
  }
  std::unique_ptr<PrivateCalendar> calendar_;
};

// A file that an earlier installation left readable by everyone, with a
// journal left from a crash, loses the rights of others; the owner's stay.
TEST_F(PrivateStoreTest, TheDatabaseFileAndItsJournalBecomePrivate) {
  const fs::path database = calendar_->DatabaseFile();
  const fs::path journal = database.string() + "-journal";
  std::ofstream(journal) << "";
  ::chmod(database.c_str(), 0666);
  ::chmod(journal.c_str(), 0644);
  password::MakeDatabaseFilePrivate();
  EXPECT_EQ(ModeOf(database), 0600u);
  EXPECT_EQ(ModeOf(journal), 0600u);
  EXPECT_FALSE(fs::exists(database.string() + "-wal"));
}

// A server's data source names a database, not a file: nothing of the
// same name in the working folder is touched.
TEST_F(PrivateStoreTest, ADataSourceWithoutAFileChangesNothing) {
  const fs::path cwd = fs::current_path();
  fs::current_path(calendar_->Directory());
  std::ofstream("tavlo") << "";
  ::chmod("tavlo", 0644);
  ASSERT_TRUE(platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloCalendarDB"}, {"Database", "tavlo"}}));
  password::MakeDatabaseFilePrivate();
  EXPECT_EQ(ModeOf("tavlo"), 0644u);
  fs::current_path(cwd);
}

}  // namespace
