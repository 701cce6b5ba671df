/*
 * Opens backup files for reading, checks that a path can be written, and writes a new file through
 * a temporary that replaces the path only on a successful Commit. A failed open becomes a
 * FileFailure whose kind Classify picks from errno and from whether the folder exists;
 * FileFailureText and FileFailureChoiceText turn it into a message. CReplacingFile's constructor
 * refuses a foreign link, follows other links, refuses a directory, clears stale temporaries and
 * creates a new one. The caller writes through Fd, then calls Commit. Without a successful Commit,
 * the destructor closes and unlinks the temporary.
 */
#include "calendar/backup/backup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kUserOnly = S_IRUSR | S_IWUSR;

// A bare file name has an empty parent, so "." stands in as the folder to stat, list or sync.
fs::path Folder(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// ENOENT and ENOTDIR become FileNotFound when the folder exists, or PathNotFound when it does not.
// Every other code, EISDIR included, stays Other and is described by its errno.
FileFailure Classify(const std::string& path, int code) {
  FileFailure failure;
  failure.code = code;
  if (code == ENOENT || code == ENOTDIR) {
    std::error_code ignored;
    failure.kind =
        fs::is_directory(Folder(path), ignored) ? FileFailure::Kind::FileNotFound : FileFailure::Kind::PathNotFound;
  }
  return failure;
}

// A link in a sticky folder that others may write to, made by neither this
// user nor the folder's owner: the rule the kernel's protected_symlinks
// applies to opening such a link.
bool IsForeignLink(const std::string& path) {
  struct stat link {};
  struct stat folder {};
  // lstat inspects the link itself. Any failed stat counts as not foreign, and the folder must be
  // both sticky and writable by others.
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
  if (::stat(Folder(path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// A backup behind a symbolic link replaces the file the link names.
std::string ResolveLink(const std::string& path) {
  std::error_code error;
  // If the link cannot be resolved, the path is returned as given, and the rename then replaces
  // the link itself.
  if (!fs::is_symlink(path, error)) return path;
  const fs::path target = fs::weakly_canonical(path, error);
  return error ? path : target.string();
}

// The temporary names of target: "." + its name + "." + six characters.
std::string TemporaryPattern(const std::string& target) {
  return (Folder(target) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
}

// Temporaries of target that an export killed before its end left behind:
// this user's regular files of that name pattern, not links.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string pattern = fs::path(TemporaryPattern(target)).filename().string();
  // The prefix is the pattern minus its six X's. A name matches when it has that prefix and the
  // pattern's length; lstat keeps links and other users' files out.
  const std::string prefix = pattern.substr(0, pattern.size() - 6);
  std::error_code error;
  for (fs::directory_iterator entry(Folder(target), error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() != pattern.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat info {};
    if (::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
      ::unlink(entry->path().c_str());
    }
  }
}

}  // namespace

CFileHandle::~CFileHandle() { Close(); }

CFileHandle& CFileHandle::operator=(CFileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

int CFileHandle::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int CFileHandle::Close() {
  if (fd_ < 0) return 0;
  // Release runs before close, so fd_ is -1 even if close fails, and the number is not closed a
  // second time.
  const int result = ::close(Release());
  return result == 0 ? 0 : errno;
}

std::string FileFailureText(const std::string& path, const FileFailure& failure) {
  switch (failure.kind) {
    case FileFailure::Kind::PathNotFound:
      return path + " path not found.";
    case FileFailure::Kind::FileNotFound:
      return path + " file not found.";
    case FileFailure::Kind::NotAFile:
      return path + " is not a file.";
    case FileFailure::Kind::ForeignLink:
      return path + " is a link another user made in a shared folder.";
    case FileFailure::Kind::Other:
      break;
  }
  return path + ": " + std::strerror(failure.code) + ".";
}

std::string FileFailureChoiceText(const std::string& path, const FileFailure& failure) {
  switch (failure.kind) {
    case FileFailure::Kind::PathNotFound:
      return path + " path not found. Please select valid path.";
    case FileFailure::Kind::FileNotFound:
      return path + " file not found. Please select valid file.";
    case FileFailure::Kind::NotAFile:
    case FileFailure::Kind::ForeignLink:
    case FileFailure::Kind::Other:
      break;
  }
  return FileFailureText(path, failure);
}

CFileHandle OpenForReading(const std::string& path, FileFailure& failure) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  CFileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.IsOpen()) {
    failure = Classify(path, errno);
    return {};
  }
  struct stat info {};
  if (::fstat(file.Fd(), &info) != 0) {
    failure = Classify(path, errno);
    return {};
  }
  if (S_ISDIR(info.st_mode)) {
    failure = Classify(path, EISDIR);
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    failure = {FileFailure::Kind::NotAFile, 0};
    return {};
  }
  // Once the file is known to be regular, O_NONBLOCK is cleared so later reads wait for data as
  // usual.
  const int flags = ::fcntl(file.Fd(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Fd(), F_SETFL, flags & ~O_NONBLOCK) < 0) {
    failure = Classify(path, errno);
    return {};
  }
  return file;
}

bool TryForWriting(const std::string& path, FileFailure& failure) {
  // O_CREAT without O_TRUNC leaves an existing file's contents untouched.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kUserOnly);
  if (fd < 0) {
    failure = Classify(path, errno);
    return false;
  }
  ::close(fd);
  return true;
}

CReplacingFile::CReplacingFile(const std::string& path, FileFailure& failure) {
  // Checked on the path as given, before resolving would hide the link.
  if (IsForeignLink(path)) {
    failure = {FileFailure::Kind::ForeignLink, 0};
    return;
  }
  target_ = ResolveLink(path);
  struct stat info {};
  if (::stat(target_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    failure = Classify(path, EISDIR);
    return;
  }
  // Stale temporaries are cleared before the new one is made, so this export's own file survives.
  RemoveStaleTemporaries(target_);
  std::string name = TemporaryPattern(target_);
  // mkstemp makes the file readable and writable by the user alone.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    failure = Classify(path, errno);
    return;
  }
  // temporary_ is set only once the file exists, so the destructor unlinks only what this object
  // made.
  temporary_ = name;
  file_ = CFileHandle(fd);
}

CReplacingFile::~CReplacingFile() {
  if (!temporary_.empty()) {
    file_.Close();
    ::unlink(temporary_.c_str());
  }
}

int CReplacingFile::Commit() {
  // Data is synced before the rename, so the new name refers to complete contents. A failure
  // before the rename keeps temporary_, leaving the old file in place and the temporary for the
  // destructor to remove.
  if (::fsync(file_.Fd()) != 0) return errno;
  if (const int error = file_.Close()) return error;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
  temporary_.clear();
  // The rename itself survives a crash only once the folder is synced.
  const int folder = ::open(Folder(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return 0;
}
