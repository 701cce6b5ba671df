#include "setup/file_ops.h"

#include <cerrno>
#include <cstdio>

#include "platform/shell/system_restart.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

bool Gone(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

std::vector<fs::path> MakePrivateFolders(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, error) && p.has_relative_path(); p = p.parent_path()) {
    missing.push_back(p);
  }
  fs::create_directories(folder, error);
  if (error) return {};
  std::error_code ignored;
  for (const fs::path& made : missing) fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ignored);
  return missing;
}

std::error_code CopyOver(const fs::path& from, const fs::path& to) {
  std::error_code error;
  const fs::path temporary = to.string() + ".new";
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) SetNormalAttributes(temporary);
  if (!error) fs::rename(temporary, to, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  }
  return error;
}

std::optional<KeptFile> KeepAside(const fs::path& file, std::error_code& error) {
  error.clear();
  std::error_code missing;
  const fs::file_status status = fs::symlink_status(file, missing);
  if (missing || !fs::is_regular_file(status)) return std::nullopt;
  KeptFile kept{file.string() + ".old", status.permissions()};
  // A leftover of an installation that ended before it could clean up.
  fs::remove(kept.backup, error);
  if (error) return std::nullopt;
  // A second link costs nothing even for a large database: the copy that
  // replaces the file is renamed over its name and leaves this link alone.
  fs::create_hard_link(file, kept.backup, error);
  if (error) fs::copy_file(file, kept.backup, fs::copy_options::overwrite_existing, error);
  if (error) return std::nullopt;
  return kept;
}

bool PutBack(const KeptFile& kept, const fs::path& file) {
  std::error_code error;
  // A file the installation did not get to replace is still the kept one,
  // and a rename between two links of one file changes nothing.
  if (fs::equivalent(kept.backup, file, error)) {
    fs::remove(kept.backup, error);
  } else {
    fs::rename(kept.backup, file, error);
  }
  if (error) return false;
  // A link shares its permissions with the file, which the installation may
  // have made writable.
  fs::permissions(file, kept.permissions, fs::perm_options::replace, error);
  return true;
}

void Discard(const KeptFile& kept) {
  std::error_code ignored;
  fs::remove(kept.backup, ignored);
}

void SetNormalAttributes(const fs::path& file) {
  std::error_code ignored;
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
}

void SetReadOnly(const fs::path& file) {
  std::error_code ignored;
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove, ignored);
}

bool DeleteWithFallback(const fs::path& file, bool nineXFamily) {
  if (std::remove(file.c_str()) == 0 || Gone(errno) || nineXFamily) return false;
  auto& restart = platform::shell::CurrentSystemRestart();
  const fs::path renamed = file.string() + ".tmp";
  std::error_code error;
  fs::rename(file, renamed, error);
  const fs::path& marked = error ? file : renamed;
  if (restart.RemoveAtRestart(marked)) return true;
  // Nothing will remove it: the file keeps its own name.
  if (!error) fs::rename(renamed, file, error);
  return false;
}

bool RemoveDirectoryWithFallback(const fs::path& folder, bool nineXFamily) {
  std::error_code error;
  if (fs::remove(folder, error) || !error || Gone(error.value()) || nineXFamily) return false;
  return platform::shell::CurrentSystemRestart().RemoveAtRestart(folder);
}

}  // namespace setup
