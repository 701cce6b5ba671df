// Test helpers for anything that registers or hosts controls: a private
// registry prefix per test, and the whole HKEY_CLASSES_ROOT as rows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace com_testing {

// A fresh directory that TAVLO_PREFIX points at for the object's lifetime;
// the previous value comes back and the directory is removed afterwards.
class TempPrefix final {
 public:
  TempPrefix();
  ~TempPrefix();
  TempPrefix(const TempPrefix&) = delete;
  TempPrefix& operator=(const TempPrefix&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool Ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

// One key or one value: {key path, "", ""} for a key, else
// {key path, value name, value text}. Strings only; a DWORD is written
// "dword:N". Keys are listed whether or not they hold values.
struct Entry {
  std::string key;
  std::string name;
  std::string value;
  bool isValue = false;
  friend bool operator==(const Entry&, const Entry&) = default;
  friend auto operator<=>(const Entry&, const Entry&) = default;
};

// Every key and value under HKEY_CLASSES_ROOT, sorted.
std::vector<Entry> ClassesRootEntries();

}  // namespace com_testing
