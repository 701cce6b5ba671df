/*
 * Gives each test its own registry location through an environment variable that is restored
 * afterwards, and flattens the classes root into sorted rows that tests compare with one equality.
 */
#include "platform/com/tests/com_testing.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/registry/registry.h"

namespace com_testing {

namespace fs = std::filesystem;
namespace reg = platform::registry;

TempPrefix::TempPrefix() {
  if (const char* old = std::getenv("TAVLO_PREFIX")) previous_ = old;
  std::string pattern = (fs::temp_directory_path() / "tavlo-com-XXXXXX").string();
  // On failure path_ stays empty, so Ok() is false and the variable is left unchanged.
  if (!::mkdtemp(pattern.data())) return;
  path_ = pattern;
  ::setenv("TAVLO_PREFIX", path_.c_str(), 1);
}

TempPrefix::~TempPrefix() {
  if (previous_) {
    ::setenv("TAVLO_PREFIX", previous_->c_str(), 1);
  } else {
    ::unsetenv("TAVLO_PREFIX");
  }
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

std::vector<Entry> ClassesRootEntries() {
  std::vector<Entry> entries;
  const std::function<void(const std::string&)> walk = [&](const std::string& key) {
    // The root, walked as the empty key, gets no row of its own.
    if (!key.empty()) entries.push_back({key, "", "", false});
    for (const std::string& name : reg::ValueNames(reg::Root::ClassesRoot, key)) {
      std::string value;
      if (auto text = reg::GetString(reg::Root::ClassesRoot, key, name)) {
        value = *text;
      } else if (auto number = reg::GetDword(reg::Root::ClassesRoot, key, name)) {
        value = "dword:" + std::to_string(*number);
      }
      // A value readable as neither string nor DWORD is still listed, with empty text.
      entries.push_back({key, name, value, true});
    }
    for (const std::string& sub : reg::SubkeyNames(reg::Root::ClassesRoot, key)) {
      walk(key.empty() ? sub : key + "\\" + sub);
    }
  };
  walk("");
  // Sorting makes the rows independent of the order in which the store lists names.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace com_testing
