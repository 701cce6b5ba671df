// Opening backup files and naming why one cannot be opened. A backup is
// written beside its final name and renamed over it only when complete, so
// a crash or a full disk never destroys the previous backup at that path.
#pragma once

#include <string>

// A file descriptor, closed on destruction.
class CFileHandle final {
 public:
  CFileHandle() = default;
  explicit CFileHandle(int fd) : fd_(fd) {}
  ~CFileHandle();
  CFileHandle(CFileHandle&& other) noexcept : fd_(other.Release()) {}
  CFileHandle& operator=(CFileHandle&& other) noexcept;
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;

  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release();
  // The errno of a failing close, else 0.
  int Close();

 private:
  int fd_ = -1;
};

// Why a path could not be opened.
struct FileFailure {
  // NotAFile: a pipe, a device or a socket, which could make a reader wait
  // for ever or read without end. ForeignLink: a symbolic link another user
  // made in a folder others may write to.
  enum class Kind { PathNotFound, FileNotFound, NotAFile, ForeignLink, Other };
  Kind kind = Kind::Other;
  int code = 0;  // errno
};

// The path followed by " path not found.", " file not found.", " is not a
// file.", " is a link another user made in a shared folder." or the
// system's description of the error.
std::string FileFailureText(const std::string& path, const FileFailure& failure);
// The same as the file dialogs say it, asking for another choice.
std::string FileFailureChoiceText(const std::string& path, const FileFailure& failure);

// Opens a regular file for reading; on failure the handle is closed and
// failure filled.
CFileHandle OpenForReading(const std::string& path, FileFailure& failure);
// Checks that the path can be written: an existing file is opened for
// writing and left as it is, a missing one is created empty (readable by
// the user alone). False with failure filled when it cannot.
bool TryForWriting(const std::string& path, FileFailure& failure);

// A file being written (a backup, an iCalendar export): a temporary file in
// the folder of the path, readable by the user alone, renamed over the path
// by Commit. Destroyed without a Commit, it removes the temporary file; the
// temporaries of that path an export killed before its end are removed when
// the next one starts. A symbolic link at the path is followed, so that the
// file it names is replaced, unless another user made it in a folder others
// may write to (/tmp): that user could otherwise choose what is replaced.
class CReplacingFile final {
 public:
  // Check IsOpen; on failure, failure is filled.
  CReplacingFile(const std::string& path, FileFailure& failure);
  ~CReplacingFile();
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  int Fd() const { return file_.Fd(); }
  // Syncs, closes and renames over the path; the errno of a failure, else 0.
  int Commit();

 private:
  std::string target_;
  std::string temporary_;
  CFileHandle file_;
};
