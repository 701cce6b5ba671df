// Where the program's small state files live (registry stores, the profile)
// and how they are replaced safely.
//
// A writer takes an exclusive flock on "<file>.lock", reads the file as it is
// now, computes the new contents, writes them to a temporary file in the same
// directory, fsyncs it, renames it over the file and fsyncs the directory.
// New files, their lock files and new folders are private to the user.
// Readers need no lock: they see either the old or the new file, never a
// half-written one, and a crash before the rename leaves the old file intact.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file, or nullopt when it (or a directory on its path) is absent.
// Throws FileError when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Receives the current contents (nullopt: no file yet) and returns the new
// contents, or nullopt to leave the file as it is. It runs under the lock, so
// a read-modify-write never loses another process's change; whatever it
// throws propagates and nothing is written.
using FileUpdate = std::function<std::optional<std::string>(const std::optional<std::string>& current)>;

// Creates the parent directories as needed. Throws FileError on any failure;
// the file then still holds its previous contents.
void UpdateFileAtomically(const std::filesystem::path& file, const FileUpdate& update);

// Test seam: called after the temporary file is written and synced and before
// the rename, so a test can simulate a crash at the worst moment.
using BeforeRenameHook = void (*)(const std::filesystem::path& temporary);
void SetBeforeRenameHookForTests(BeforeRenameHook hook);

// $<variable> when it holds an absolute path, else $HOME/<homeRelative>
// (XDG base directory rules). Read at each call; throws FileError when not
// even the home directory is known.
std::filesystem::path XdgBaseDir(const char* variable, const char* homeRelative);

}  // namespace platform
