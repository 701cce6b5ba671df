#include "calendar/backup/backup_header.h"

#include <string>

#include "calendar/backup/archive.h"

void WriteBackupHeader(CArchiveWriter& writer, std::int32_t count) {
  writer.WriteText(kBackupHeader);
  writer.WriteInt(count);
}

void RewriteBackupCount(CArchiveWriter& writer, std::int32_t count) {
  // The count follows the header text and its one-byte length.
  writer.RewriteInt(1 + std::char_traits<char>::length(kBackupHeader), count);
}

BackupHeader ReadBackupHeader(CArchiveReader& reader) {
  BackupHeader header;
  if (reader.AtEnd()) return header;
  std::string text;
  try {
    text = reader.ReadText();
  } catch (const CArchiveEnd&) {
    // A few bytes of some other file, or a header cut short: not a backup
    // file we could read anything from.
    header.kind = BackupHeader::Kind::Invalid;
    return header;
  }
  if (text.compare(0, 5, "Tavlo") != 0) {
    header.kind = BackupHeader::Kind::Invalid;
    return header;
  }
  if (text == kOldBackupHeader) {
    header.kind = BackupHeader::Kind::Old;
    return header;
  }
  try {
    header.count = reader.ReadInt();
    header.kind = BackupHeader::Kind::Current;
  } catch (const CArchiveEnd&) {
    header.kind = BackupHeader::Kind::Empty;
  }
  return header;
}
