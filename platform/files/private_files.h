// Files that hold a user's calendar belong to that user alone: files are
// made readable and writable by the owner only (0600) in folders only the
// owner can enter (0700). What exists already keeps its mode unless a
// caller tightens it on purpose.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace platform::files {

inline constexpr mode_t kPrivateFile = 0600;
inline constexpr mode_t kPrivateFolder = 0700;

// Creates the folder and every missing parent as private folders. Throws
// std::filesystem::filesystem_error when one cannot be made.
void CreatePrivateFolders(const std::filesystem::path& folder);

// Copies a file to a new private file; throws filesystem_error, also when
// the target exists.
void CopyToPrivateFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Takes every right of the group and of others off a regular file this
// user owns; the owner's own rights stay. False when there is no such file
// or its mode cannot be changed.
bool TightenToOwner(const std::filesystem::path& file);

}  // namespace platform::files
