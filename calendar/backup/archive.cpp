// Length prefixes: one byte up to 254; 0xFF and 2 bytes up to 65533; 0xFF,
// 0xFFFF and 4 bytes beyond. The marked wide form is 0xFF, 0xFFFE, a
// second prefix giving the number of UTF-16 units, then the units.
#include "calendar/backup/archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/text/text.h"

namespace {

// A first byte of 0xFF says a 16-bit length word follows. Any smaller byte is the length itself.
constexpr std::uint8_t kLongLength = 0xFF;
// As that word, 0xFFFE marks the wide form and 0xFFFF says a 32-bit length follows, so neither
// value can be a length word.
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kLongerLength = 0xFFFF;
constexpr std::uint64_t kChunk = 64 * 1024;

// Bytes below 0x80 are identical in UTF-8 and Windows-1252, so such text needs no conversion.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

CArchiveError::CArchiveError(int code) : std::runtime_error(std::strerror(code)), code_(code) {}

// ------------------------------------------------------------------ writer

namespace {

// Low byte first: 0x01020304 becomes 04 03 02 01.
std::array<char, 4> IntBytes(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
          static_cast<char>(bits >> 24)};
}

}  // namespace

void CArchiveWriter::WriteInt(std::int32_t value) {
  const std::array<char, 4> bytes = IntBytes(value);
  WriteBytes(bytes.data(), bytes.size());
}

void CArchiveWriter::RewriteInt(std::uint64_t offset, std::int32_t value) {
  // The buffered bytes must reach the file first, or the pwrite could land past its end or be
  // overwritten by a later Flush. pwrite leaves the file offset alone, so appending resumes where
  // it stopped.
  Flush();
  const std::array<char, 4> bytes = IntBytes(value);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      throw CArchiveError(errno);
    }
    done += static_cast<std::size_t>(written);
  }
}

void CArchiveWriter::WriteLength(std::uint32_t length) {
  // Examples: 10 is the single byte 0A; 300 is FF 2C 01; 70000 is FF FF FF followed by 70 11 01
  // 00.
  if (length < kLongLength) {
    const auto byte = static_cast<char>(length);
    WriteBytes(&byte, 1);
    return;
  }
  const char marker = static_cast<char>(kLongLength);
  WriteBytes(&marker, 1);
  // Only lengths up to 65533 fit the word form. 65534 and 65535 would read back as the markers, so
  // they take the 4-byte form.
  if (length < kWideMarker) {
    const char word[2] = {static_cast<char>(length), static_cast<char>(length >> 8)};
    WriteBytes(word, 2);
    return;
  }
  const char word[2] = {static_cast<char>(0xFF), static_cast<char>(0xFF)};
  WriteBytes(word, 2);
  WriteInt(static_cast<std::int32_t>(length));
}

void CArchiveWriter::WriteText(std::string_view utf8) {
  if (IsAscii(utf8)) {
    WriteLength(static_cast<std::uint32_t>(utf8.size()));
    WriteBytes(utf8.data(), utf8.size());
    return;
  }
  // Non-ASCII text that Windows-1252 holds exactly is stored converted; anything else falls
  // through to the wide form.
  if (const std::optional<std::string> bytes = platform::text::Utf8ToCp1252Exact(utf8)) {
    WriteLength(static_cast<std::uint32_t>(bytes->size()));
    WriteBytes(bytes->data(), bytes->size());
    return;
  }
  const std::u16string units = platform::text::Utf8ToUtf16(utf8);
  const char marker[3] = {static_cast<char>(kLongLength), static_cast<char>(kWideMarker & 0xFF),
                          static_cast<char>(kWideMarker >> 8)};
  WriteBytes(marker, sizeof marker);
  // This prefix counts UTF-16 units, not bytes. Three units give FF FE FF 03, then six bytes.
  WriteLength(static_cast<std::uint32_t>(units.size()));
  for (const char16_t unit : units) {
    const char pair[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    WriteBytes(pair, 2);
  }
}

void CArchiveWriter::WriteBytes(const void* data, std::size_t size) {
  const char* from = static_cast<const char*>(data);
  while (size > 0) {
    // Flushes only when the buffer is full, so bytes can stay buffered after return; larger input
    // goes through in buffer-sized pieces.
    if (used_ == buffer_.size()) Flush();
    const std::size_t step = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, from, step);
    used_ += step;
    from += step;
    size -= step;
  }
}

void CArchiveWriter::Flush() {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, used_ - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw CArchiveError(errno);
    }
    done += static_cast<std::size_t>(written);
  }
  used_ = 0;
}

// ------------------------------------------------------------------ reader

CArchiveReader::CArchiveReader(int fd) : fd_(fd), next_(buffer_.data()), end_(buffer_.data()) {
  struct stat info {};
  // Only a regular file has a known size. It is measured from the current offset, so a reader
  // started mid-file counts only what is left; otherwise fileSize_ stays empty.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position >= 0 && position <= info.st_size) fileSize_ = static_cast<std::uint64_t>(info.st_size - position);
  }
}

// The view itself is the buffer and fd_ stays -1, so Fill reports the end.
CArchiveReader::CArchiveReader(std::string_view bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

// Example: a 10000-byte file with 4096 bytes read, 100 of them still unread, gives 100 + 5904.
std::optional<std::uint64_t> CArchiveReader::Remaining() const {
  const auto buffered = static_cast<std::uint64_t>(end_ - next_);
  if (fd_ < 0) return buffered;
  if (!fileSize_) return std::nullopt;
  // A file that shrank while being read has nothing more to give.
  return buffered + (*fileSize_ > readFromFile_ ? *fileSize_ - readFromFile_ : 0);
}

bool CArchiveReader::Fill() {
  if (fd_ < 0) return false;
  for (;;) {
    // Called only when the buffer is used up, so overwriting it loses nothing. A read of 0 is the
    // end.
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw CArchiveError(errno);
    }
    if (got == 0) return false;
    readFromFile_ += static_cast<std::uint64_t>(got);
    next_ = buffer_.data();
    end_ = buffer_.data() + got;
    return true;
  }
}

void CArchiveReader::ReadBytes(char* out, std::size_t size) {
  while (size > 0) {
    if (next_ == end_ && !Fill()) throw CArchiveEnd();
    const std::size_t step = std::min(size, static_cast<std::size_t>(end_ - next_));
    std::memcpy(out, next_, step);
    next_ += step;
    out += step;
    size -= step;
  }
}

std::string CArchiveReader::ReadBytes(std::uint64_t size) {
  const std::optional<std::uint64_t> remaining = Remaining();
  // Checking before allocating means a corrupt length such as 0xFFFFFFFF ends the read instead of
  // allocating gigabytes.
  if (remaining && size > *remaining) throw CArchiveEnd();
  std::string bytes;
  if (remaining) {
    bytes.resize(static_cast<std::size_t>(size));
    ReadBytes(bytes.data(), bytes.size());
    return bytes;
  }
  // Of unknown length (a pipe): grow only with what actually arrives.
  while (bytes.size() < size) {
    const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - bytes.size()));
    const std::size_t at = bytes.size();
    bytes.resize(at + step);
    ReadBytes(bytes.data() + at, step);
  }
  return bytes;
}

bool CArchiveReader::AtEnd() { return next_ == end_ && !Fill(); }

std::uint8_t CArchiveReader::ReadByte() {
  char byte = 0;
  ReadBytes(&byte, 1);
  return static_cast<std::uint8_t>(byte);
}

std::uint16_t CArchiveReader::ReadWord() {
  // Two statements set the order; two ReadByte calls in one expression would be unsequenced.
  const std::uint16_t low = ReadByte();
  return static_cast<std::uint16_t>(low | (ReadByte() << 8));
}

std::int32_t CArchiveReader::ReadInt() {
  char bytes[4];
  ReadBytes(bytes, sizeof bytes);
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(bytes[i]);
  return static_cast<std::int32_t>(bits);
}

std::uint32_t CArchiveReader::ReadLength(bool markerAllowed, bool& wide) {
  const std::uint8_t byte = ReadByte();
  if (byte < kLongLength) return byte;
  const std::uint16_t word = ReadWord();
  // After the marker, the real length is read with markerAllowed false, so a second 0xFFFE is
  // simply the length 65534. The recursion goes one level at most.
  if (word == kWideMarker && markerAllowed) {
    wide = true;
    return ReadLength(false, wide);
  }
  if (word < kLongerLength) return word;
  // A value that reads as negative becomes a length above 2^31, which ReadBytes refuses unless
  // that much data remains.
  return static_cast<std::uint32_t>(ReadInt());
}

std::string CArchiveReader::ReadText() {
  bool wide = false;
  const std::uint32_t length = ReadLength(true, wide);
  if (!wide) return platform::text::Cp1252ToUtf8(ReadBytes(length));
  // The byte count is 64-bit, so doubling a length near 2^32 cannot wrap. The bytes are read, and
  // so shown to exist, before the units are allocated.
  const std::string bytes = ReadBytes(std::uint64_t{length} * 2);
  std::u16string units(length, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                     (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return platform::text::Utf16ToUtf8(units);
}
