// Locked, atomic replacement of state files; see atomic_file.h.
#include "platform/registry/atomic_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/files/private_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

BeforeRenameHook beforeRenameHook = nullptr;

[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
  throw FileError(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// Owns a file descriptor.
class Fd final {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the error that close may carry (delayed write errors).
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view data, const fs::path& path) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", path, errno);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Temporary files left by a writer that died before its rename. Only a
// lock holder creates them, so under the lock every one of them is stale.
void RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = TempPrefix(file);
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) fs::remove(it->path(), ec);
  }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  int fd;
  do fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail("Cannot open", file, errno);
  }
  Fd guard(fd);
  std::string contents;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read", file, errno);
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  return contents;
}

void UpdateFileAtomically(const fs::path& file, const FileUpdate& update) {
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  try {
    files::CreatePrivateFolders(dir);
  } catch (const fs::filesystem_error& error) {
    Fail("Cannot create the directory", dir, error.code().value());
  }

  // The lock file is never removed: removing it would let two writers hold
  // locks on different inodes of the same name.
  fs::path lockPath = file;
  lockPath += ".lock";
  Fd lock(::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, files::kPrivateFile));
  if (lock.get() < 0) Fail("Cannot open the lock file", lockPath, errno);
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) Fail("Cannot lock", lockPath, errno);
  }

  const std::optional<std::string> contents = update(ReadWholeFile(file));
  if (!contents) return;
  RemoveStaleTemporaries(file);

  std::string pattern = (dir / TempPrefix(file)).string() + "XXXXXX";
  Fd temp(::mkostemp(pattern.data(), O_CLOEXEC));
  const fs::path tempPath = pattern;
  if (temp.get() < 0) Fail("Cannot create a temporary file in", dir, errno);
  try {
    // Keep the mode of the file being replaced; a new one is private.
    struct stat st {};
    const mode_t mode = ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : files::kPrivateFile;
    if (::fchmod(temp.get(), mode) != 0) Fail("Cannot set the mode of", tempPath, errno);
    WriteAll(temp.get(), *contents, tempPath);
    if (::fsync(temp.get()) != 0) Fail("Cannot sync", tempPath, errno);
    if (const int error = temp.Close()) Fail("Cannot close", tempPath, error);
    if (beforeRenameHook) beforeRenameHook(tempPath);
    if (::rename(tempPath.c_str(), file.c_str()) != 0) Fail("Cannot replace", file, errno);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  // The rename is durable only once the directory entry is on disk.
  // (EINVAL: a file system that cannot sync directories.)
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0 || (::fsync(dirFd.get()) != 0 && errno != EINVAL)) {
    Fail("Cannot sync the directory", dir, errno);
  }
}

void SetBeforeRenameHookForTests(BeforeRenameHook hook) { beforeRenameHook = hook; }

fs::path XdgBaseDir(const char* variable, const char* homeRelative) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry ? entry->pw_dir : nullptr;
  }
  if (!home || !*home) throw FileError("Cannot find the home directory: HOME is not set");
  return fs::path(home) / homeRelative;
}

}  // namespace platform
