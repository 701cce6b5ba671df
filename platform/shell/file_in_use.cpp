// The in-use test over /proc: each process's program, open descriptors and
// mapped files.
#include "platform/shell/file_in_use.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

// read_symlink fails for another user's process, which then counts as not holding the file; the
// comparison is against the canonical target.
bool LinksTo(const fs::path& link, const fs::path& target) {
  std::error_code error;
  const fs::path points = fs::read_symlink(link, error);
  return !error && points == target;
}

bool Maps(const fs::path& maps, const std::string& target) {
  std::ifstream in(maps);
  std::string line;
  while (std::getline(in, line)) {
    // The path is the last field and starts at the first '/'.
    const std::size_t slash = line.find('/');
    // Matches only when the rest of the line from the first slash equals the target exactly.
    if (slash != std::string::npos && line.compare(slash, std::string::npos, target) == 0) return true;
  }
  return false;
}

bool Holds(const fs::path& process, const fs::path& target) {
  if (LinksTo(process / "exe", target)) return true;
  std::error_code error;
  // A descriptor folder that cannot be read ends the loop rather than the test; the maps file is
  // still checked.
  for (fs::directory_iterator fd(process / "fd", error), end; !error && fd != end; fd.increment(error)) {
    if (LinksTo(fd->path(), target)) return true;
  }
  return Maps(process / "maps", target.string());
}

}  // namespace

bool HeldByAnotherProcess(const fs::path& file) {
  std::error_code error;
  const fs::path target = fs::canonical(file, error);
  // A file that does not exist, or cannot be resolved, is reported free.
  if (error) return false;
  const std::string self = std::to_string(::getpid());
  for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only numeric entries are processes; this process's own entry is skipped.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])) || name == self) continue;
    if (Holds(entry->path(), target)) return true;
  }
  return false;
}

}  // namespace platform::shell
