#include "calendar/store/data_source.h"

namespace {

// How long the driver waits for another program's lock before a statement
// fails with "database is locked". Its own default is 100 seconds, which
// looks like a hang. The SQLite driver waits this long twice over (once to
// prepare, once to run), so a statement gives up after about 3 seconds; any
// commit of ours finishes well within that.
constexpr const char* kLockTimeoutMs = "1500";

}  // namespace

std::vector<std::pair<std::string, std::string>> CalendarDataSourceAttributes(const std::string& databaseFile) {
  return {{"DSN", kCalendarDataSource}, {"Database", databaseFile}, {"Timeout", kLockTimeoutMs}};
}
