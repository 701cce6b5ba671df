// The start of a backup file: the header text and, in the current version,
// the count of events when the file was written.
#pragma once

#include <cstdint>

class CArchiveReader;
class CArchiveWriter;

inline constexpr const char* kBackupHeader = "TavloCalendar Backup  , version 001";
// Read but never written: no count follows it.
inline constexpr const char* kOldBackupHeader = "Tavlo,version 2002";

struct BackupHeader {
  enum class Kind {
    Empty,    // a file of 0 bytes, or one that ends inside the count
    Invalid,  // the header does not start with "Tavlo", or the file ends inside it
    Current,  // any other header starting with "Tavlo", then the count
    Old,      // kOldBackupHeader, no count
  };
  Kind kind = Kind::Empty;
  std::int32_t count = 0;
};

void WriteBackupHeader(CArchiveWriter& writer, std::int32_t count);
// Sets the count of the header that writer began its file with.
void RewriteBackupCount(CArchiveWriter& writer, std::int32_t count);
// Throws CArchiveError on a failed read; the end of the file is Kind::Empty.
BackupHeader ReadBackupHeader(CArchiveReader& reader);
