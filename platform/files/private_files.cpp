// Private folders and files.
#include "platform/files/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace platform::files {
namespace fs = std::filesystem;

namespace {

// Wraps an errno value in a generic-category std::error_code so callers can match it against
// std::errc; being noreturn, every call site can be the last step of its branch.
[[noreturn]] void Fail(const char* what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

}  // namespace

void CreatePrivateFolders(const fs::path& folder) {
  // The missing part of the path, made from the top down.
  std::vector<fs::path> missing;
  // Walks upward from the normalised path while entries are missing, deepest first: for /d/a/b/c
  // with only /d present, missing is c, b, a. The break stops at the root, whose parent_path is
  // itself.
  for (fs::path p = folder.lexically_normal(); !p.empty() && !fs::exists(p); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  // Reverse order makes each parent before its child; EEXIST is tolerated for a folder made by
  // someone else between the check and mkdir.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // mkdir applies the umask, which can only take rights away.
    if (::mkdir(it->c_str(), kPrivateFolder) != 0 && errno != EEXIST) Fail("cannot create the folder", *it, errno);
  }
  // An existing non-folder ends the walk without a mkdir, so it is caught here.
  if (!fs::is_directory(folder)) Fail("not a folder", folder, ENOTDIR);
}

void CopyToPrivateFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail("cannot open the file", from, errno);
  // The copy is private from its first byte on.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
  if (out < 0) {
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(in);
    Fail("cannot create the file", to, error);
  }
  // Holds the first failure only; later steps never replace it.
  int error = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = errno;
      break;
    }
    // Handles short writes: if 65536 bytes are read and write takes 40000, the next write starts
    // at offset 40000 with 25536 left; EINTR retries.
    for (ssize_t done = 0; done < n && error == 0;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno != EINTR) error = errno;
      if (w > 0) done += w;
    }
    if (error != 0) break;
  }
  // fsync before close so the data is on disk before the copy counts as made.
  if (::fsync(out) != 0 && error == 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  if (error != 0) {
    ::unlink(to.c_str());
    Fail("cannot copy to the file", to, error);
  }
}

bool TightenToOwner(const fs::path& file) {
  struct stat st {};
  // stat follows symlinks; a missing path, a non-regular file or another owner gives false.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  const mode_t mode = st.st_mode & 07777;
  if ((mode & 077) == 0) return true;
  // Clears the six group and other bits: 0755 becomes 0700 and 0644 becomes 0600.
  return ::chmod(file.c_str(), mode & ~static_cast<mode_t>(077)) == 0;
}

}  // namespace platform::files
