// File steps of installing and uninstalling: copies that replace a file
// only once the new one is complete, attributes, and removal with the
// fallback of removing at the next restart.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace setup {

// Copies to a temporary name beside `to` and renames it over `to`, so a
// failed copy leaves the old file and a running program keeps the file it
// has mapped. The copy is left writable by its owner.
std::error_code CopyOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the folder and the parents it lacks, each the user's alone (0700)
// whatever the umask, so that no other user can put files there. Returns the
// folders it made, the deepest first; `error` says why it could not.
std::vector<std::filesystem::path> MakePrivateFolders(const std::filesystem::path& folder, std::error_code& error);

// A file an installation is about to replace, kept aside under another
// name with its permissions, so that a failed installation can put it back.
struct KeptFile {
  std::filesystem::path backup;
  std::filesystem::perms permissions;
};

// Keeps the file's present content aside (a second link where the file
// system allows, else a copy); nothing when there is no such file, or when
// it cannot be kept, which `error` then says.
std::optional<KeptFile> KeepAside(const std::filesystem::path& file, std::error_code& error);
// Puts the kept content back in the file's place; false when it cannot.
bool PutBack(const KeptFile& kept, const std::filesystem::path& file);
// The installation went through: the kept content goes.
void Discard(const KeptFile& kept);

// "Normal attributes": writable by the owner; "read-only": writable by none.
void SetNormalAttributes(const std::filesystem::path& file);
void SetReadOnly(const std::filesystem::path& file);

// Removal that falls back to removing at the next restart (not on 9x-family
// systems): a file is first renamed to name + ".tmp". Returns whether the
// restart is needed to finish.
bool DeleteWithFallback(const std::filesystem::path& file, bool nineXFamily);
bool RemoveDirectoryWithFallback(const std::filesystem::path& folder, bool nineXFamily);

}  // namespace setup
