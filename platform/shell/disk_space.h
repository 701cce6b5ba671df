// Free space on the file system that holds a path, behind a seam that
// tests take over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform::shell {

class DiskSpace {
 public:
  virtual ~DiskSpace() = default;
  // Kilobytes an ordinary user may still write on the file system of the
  // path, or of its nearest existing parent; nothing when it cannot be read.
  virtual std::optional<std::uint64_t> FreeKilobytes(const std::filesystem::path& path) const = 0;
};

// statvfs on the nearest existing folder.
class StatvfsDiskSpace final : public DiskSpace {
 public:
  std::optional<std::uint64_t> FreeKilobytes(const std::filesystem::path& path) const override;
};

const DiskSpace& CurrentDiskSpace();

class ScopedDiskSpace final {
 public:
  explicit ScopedDiskSpace(const DiskSpace& space);
  ~ScopedDiskSpace();
  ScopedDiskSpace(const ScopedDiskSpace&) = delete;
  ScopedDiskSpace& operator=(const ScopedDiskSpace&) = delete;

 private:
  const DiskSpace* previous_;
};

// Answers the same amount (or nothing) for every path.
class ScriptedDiskSpace final : public DiskSpace {
 public:
  explicit ScriptedDiskSpace(std::optional<std::uint64_t> kilobytes) : kilobytes_(kilobytes) {}
  std::optional<std::uint64_t> FreeKilobytes(const std::filesystem::path&) const override { return kilobytes_; }

 private:
  std::optional<std::uint64_t> kilobytes_;
};

}  // namespace platform::shell
