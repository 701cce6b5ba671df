// The ODBC installer calls. A driver with a setup routine configures its
// own data sources through SQLConfigDataSource; the SQLite driver has none,
// so the user data source is then written with the installer's profile
// calls into the user's odbc.ini (unixODBC: $ODBCINI, else .odbc.ini in the
// home directory of the password database, not $HOME).
//
// unixODBC's driver manager caches its lookup of a data source's driver for
// about 20 seconds inside a process, found or not found, and these calls
// cannot clear that cache: a process that already looked a data source up
// sees it created or removed only after that time (other attributes, such
// as Database, are read afresh). A new process sees every change at once.
#include "platform/odbc/installer.h"

#include <fcntl.h>
#include <odbcinst.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform::odbc {
namespace {

constexpr const char* kSearchVariable = "ODBCSEARCH";

// "key=value\0key=value\0\0", the attribute list SQLConfigDataSource takes.
std::string AttributeList(const std::vector<std::pair<std::string, std::string>>& attributes) {
  std::string list;
  for (const auto& [key, value] : attributes) {
    list += key;
    list += '=';
    list += value;
    list += '\0';
  }
  list += '\0';
  return list;
}

// The user's odbc.ini, where unixODBC looks for it.
std::string UserIniPath() {
  if (const char* set = std::getenv("ODBCINI"); set != nullptr && *set != '\0') return set;
  const passwd* user = ::getpwuid(::getuid());
  return std::string(user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "") + "/.odbc.ini";
}

// unixODBC writes the user's odbc.ini with the process's umask, so under a
// lax one any local user could point the data source at a driver library of
// theirs. While a write runs, files are made the user's alone; after it the
// file is made 0600, also when it was laxer before.
class PrivateIniWrite final {
 public:
  PrivateIniWrite() : previous_(::umask(077)) {}
  ~PrivateIniWrite() {
    // Not through a link: that would change whatever it points at.
    const int fd = ::open(UserIniPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::fchmod(fd, 0600);
    if (fd >= 0) ::close(fd);
    ::umask(previous_);
  }
  PrivateIniWrite(const PrivateIniWrite&) = delete;
  PrivateIniWrite& operator=(const PrivateIniWrite&) = delete;

 private:
  mode_t previous_;
};

// Runs `work` with the installer in user-DSN mode and restores the mode
// that was set before. unixODBC lets ODBCSEARCH in the environment override
// the mode set by call, which would send a user data source to the system
// file; it is set to the user mode for the while too.
template <typename Work>
bool InUserMode(Work work) {
  const char* search = std::getenv(kSearchVariable);
  const std::optional<std::string> previousSearch = search ? std::optional<std::string>(search) : std::nullopt;
  UWORD previous = ODBC_BOTH_DSN;
  bool havePrevious = SQLGetConfigMode(&previous);
  ::setenv(kSearchVariable, "ODBC_USER_DSN", 1);
  bool ok = SQLSetConfigMode(ODBC_USER_DSN) && work();
  if (previousSearch) {
    ::setenv(kSearchVariable, previousSearch->c_str(), 1);
  } else {
    ::unsetenv(kSearchVariable);
  }
  SQLSetConfigMode(havePrevious ? previous : ODBC_BOTH_DSN);
  return ok;
}

}  // namespace

bool CreateUserDataSource(const std::string& driver,
                          const std::vector<std::pair<std::string, std::string>>& attributes) {
  const PrivateIniWrite privateWrite;
  std::string list = AttributeList(attributes);
  if (SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(), list.c_str())) return true;

  std::string dsn;
  for (const auto& [key, value] : attributes)
    if (strcasecmp(key.c_str(), "DSN") == 0) dsn = value;
  return WriteUserDataSource(dsn, driver, attributes);
}

void RemoveUserDataSource(const std::string& driver, const std::string& dsn) {
  const PrivateIniWrite privateWrite;
  std::string list = AttributeList({{"DSN", dsn}});
  if (SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, driver.c_str(), list.c_str())) return;
  InUserMode([&] { return static_cast<bool>(SQLRemoveDSNFromIni(dsn.c_str())); });
}

std::optional<DataSourceEntries> UserDataSource(const std::string& dsn) {
  std::optional<DataSourceEntries> found;
  InUserMode([&] {
    std::vector<char> keys(4096);
    const int length =
        SQLGetPrivateProfileString(dsn.c_str(), nullptr, "", keys.data(), static_cast<int>(keys.size()), "odbc.ini");
    // The names follow one another, each ended by '\0'; a section without
    // entries does not count as a data source.
    for (const char* key = keys.data(); length > 0 && key < keys.data() + length && *key != '\0';
         key += std::char_traits<char>::length(key) + 1) {
      std::vector<char> value(4096);
      const int size =
          SQLGetPrivateProfileString(dsn.c_str(), key, "", value.data(), static_cast<int>(value.size()), "odbc.ini");
      if (!found) found.emplace();
      found->emplace_back(key, std::string(value.data(), static_cast<std::size_t>(std::max(size, 0))));
    }
    return true;
  });
  return found;
}

bool WriteUserDataSource(const std::string& dsn, const std::string& driver, const DataSourceEntries& entries) {
  if (dsn.empty() || !SQLValidDSN(dsn.c_str())) return false;
  const PrivateIniWrite privateWrite;
  return InUserMode([&] {
    // SQLWriteDSNToIni replaces an existing section of that name and
    // writes its Driver entry.
    if (!SQLWriteDSNToIni(dsn.c_str(), driver.c_str())) return false;
    for (const auto& [key, value] : entries) {
      if (strcasecmp(key.c_str(), "DSN") == 0 || strcasecmp(key.c_str(), "Driver") == 0) continue;
      if (!SQLWritePrivateProfileString(dsn.c_str(), key.c_str(), value.c_str(), "odbc.ini")) return false;
    }
    return true;
  });
}

std::string DataSourceAttribute(const std::string& dsn, const std::string& key) {
  std::vector<char> buffer(4096);
  const int length =
      SQLGetPrivateProfileString(dsn.c_str(), key.c_str(), "", buffer.data(), static_cast<int>(buffer.size()), "odbc.ini");
  return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

bool DriverInstalled(const std::string& driver) {
  std::vector<char> buffer(4096);
  for (;;) {
    WORD used = 0;
    if (!SQLGetInstalledDrivers(buffer.data(), static_cast<WORD>(buffer.size()), &used)) return false;
    if (used + 2u < buffer.size() || buffer.size() >= 60000) break;
    buffer.assign(buffer.size() * 2, '\0');
  }
  // The names follow one another, each ended by '\0', the list by "\0\0".
  for (const char* name = buffer.data(); name < buffer.data() + buffer.size() && *name != '\0';
       name += std::char_traits<char>::length(name) + 1) {
    if (strcasecmp(name, driver.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace platform::odbc
