// Tightening the database file at start-up.
#include "calendar/password/private_store.h"

#include <strings.h>

#include <filesystem>

#include "calendar/store/black_box.h"
#include "platform/files/private_files.h"
#include "platform/odbc/installer.h"

namespace password {

// Splits the text on ';' and returns the first entry whose key is DSN in any letter case. For
// "NoCreat=1;dsn=Other" the first entry fails the test and the second gives "Other". An entry
// shorter than four characters can never match.
std::string DataSourceOf(const std::string& connectString) {
  std::size_t start = 0;
  // The <= runs one more pass when the text is empty or ends in ';', over an empty entry. start
  // then passes the size and the loop ends.
  while (start <= connectString.size()) {
    const std::size_t end = std::min(connectString.find(';', start), connectString.size());
    const std::string entry = connectString.substr(start, end - start);
    if (entry.size() >= 4 && strncasecmp(entry.c_str(), "DSN=", 4) == 0) return entry.substr(4);
    start = end + 1;
  }
  return {};
}

void MakeDatabaseFilePrivate() {
  const std::string dsn = DataSourceOf(CBlackBox().BuiltInConnectString());
  if (dsn.empty()) return;
  const std::filesystem::path file = platform::odbc::DataSourceAttribute(dsn, "Database");
  // A relative or empty path returns before any file is touched, so a name relative to the working
  // folder is never tightened.
  if (!file.is_absolute()) return;
  // SQLite makes its journal files with the database file's mode.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    platform::files::TightenToOwner(file.string() + suffix);
  }
}

}  // namespace password
