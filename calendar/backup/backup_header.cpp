#include "calendar/backup/backup_header.h"

#include <string>

#include "calendar/backup/archive.h"

void WriteBackupHeader(CArchiveWriter& writer, std::int32_t count) {
  writer.WriteText(kBackupHeader);
  writer.WriteInt(count);
}

BackupHeader ReadBackupHeader(CArchiveReader& reader) {
  BackupHeader header;
  try {
    const std::string text = reader.ReadText();
    if (text.compare(0, 5, "Tavlo") != 0) {
      header.kind = BackupHeader::Kind::Invalid;
      return header;
    }
    if (text == kOldBackupHeader) {
      header.kind = BackupHeader::Kind::Old;
      return header;
    }
    header.count = reader.ReadInt();
    header.kind = BackupHeader::Kind::Current;
  } catch (const CArchiveEnd&) {
    header.kind = BackupHeader::Kind::Empty;
  }
  return header;
}
