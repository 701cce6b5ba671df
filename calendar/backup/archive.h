// The byte layer of backup files: little-endian integers and length-prefixed
// texts through buffers. Inside the program text is UTF-8; in the
// file it is Windows-1252, or the marked wide form (UTF-16) for a text that
// Windows-1252 cannot hold, so that no character is lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The stream ended before what was being read was complete.
class CArchiveEnd final : public std::runtime_error {
 public:
  CArchiveEnd() : std::runtime_error("end of file") {}
};

// A read or write that the system refused; code is its errno.
class CArchiveError final : public std::runtime_error {
 public:
  explicit CArchiveError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

inline constexpr std::size_t kArchiveBufferSize = 4096;
// An export of many rows makes one write to the system per buffer, which
// costs more than filling it.
inline constexpr std::size_t kArchiveWriteBufferSize = 64 * 1024;

// Writes to a file descriptor it does not own. Nothing reaches the file
// before the buffer fills or Flush runs.
class CArchiveWriter final {
 public:
  explicit CArchiveWriter(int fd) : fd_(fd) {}
  CArchiveWriter(const CArchiveWriter&) = delete;
  CArchiveWriter& operator=(const CArchiveWriter&) = delete;

  void WriteInt(std::int32_t value);
  // Puts value over the integer at that offset of what was written, which
  // is flushed first. Throws CArchiveError.
  void RewriteInt(std::uint64_t offset, std::int32_t value);
  // The shortest length prefix that fits, then the bytes.
  void WriteText(std::string_view utf8);
  void WriteBytes(const void* data, std::size_t size);
  // Throws CArchiveError.
  void Flush();

 private:
  void WriteLength(std::uint32_t length);

  int fd_;
  std::array<char, kArchiveWriteBufferSize> buffer_{};
  std::size_t used_ = 0;
};

// Reads from a file descriptor it does not own, or from bytes in memory.
// Throws CArchiveEnd at the end of the data and CArchiveError on a failed
// read. A stated length beyond what is left of the data is the end of the
// data: nothing larger than the data is ever allocated.
class CArchiveReader final {
 public:
  explicit CArchiveReader(int fd);
  explicit CArchiveReader(std::string_view bytes);
  CArchiveReader(const CArchiveReader&) = delete;
  CArchiveReader& operator=(const CArchiveReader&) = delete;

  std::int32_t ReadInt();
  std::string ReadText();
  // True when no byte is left: the data ends here and not inside what the
  // next read would take.
  bool AtEnd();

 private:
  std::uint32_t ReadLength(bool markerAllowed, bool& wide);
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  void ReadBytes(char* out, std::size_t size);
  std::string ReadBytes(std::uint64_t size);
  bool Fill();
  // Bytes not yet read, when the source's size is known.
  std::optional<std::uint64_t> Remaining() const;

  int fd_ = -1;
  std::optional<std::uint64_t> fileSize_;
  std::uint64_t readFromFile_ = 0;
  std::array<char, kArchiveBufferSize> buffer_{};
  const char* next_ = nullptr;
  const char* end_ = nullptr;
};
