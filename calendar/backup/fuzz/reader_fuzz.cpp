// Fuzz entry of the backup reader: any bytes are read as a backup file is
// read on import, header first, then records up to the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/backup/archive.h"
#include "calendar/backup/backup_archive.h"
#include "calendar/backup/backup_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CArchiveReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  const BackupHeader header = ReadBackupHeader(reader);
  if (header.kind != BackupHeader::Kind::Current && header.kind != BackupHeader::Kind::Old) return 0;
  // The record only fills its own fields; no set is touched.
  CBackupArchive record(nullptr);
  try {
    for (;;) {
      record.ReadRecord(reader);
      static_cast<void>(record.Fault());
    }
  } catch (const CArchiveEnd&) {
  }
  return 0;
}
