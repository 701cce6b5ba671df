// Free space through statvfs.
#include "platform/shell/disk_space.h"

#include <sys/statvfs.h>

#include <system_error>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

const StatvfsDiskSpace kStatvfs;
const DiskSpace* current = &kStatvfs;

}  // namespace

std::optional<std::uint64_t> StatvfsDiskSpace::FreeKilobytes(const fs::path& path) const {
  fs::path folder = path.empty() ? fs::current_path() : fs::absolute(path);
  std::error_code error;
  while (!fs::exists(folder, error) && folder.has_relative_path()) folder = folder.parent_path();
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
  // f_bavail, not f_bfree: the blocks kept for root are not ours to use.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize / 1024;
}

const DiskSpace& CurrentDiskSpace() { return *current; }

ScopedDiskSpace::ScopedDiskSpace(const DiskSpace& space) : previous_(current) { current = &space; }

ScopedDiskSpace::~ScopedDiskSpace() { current = previous_; }

}  // namespace platform::shell
