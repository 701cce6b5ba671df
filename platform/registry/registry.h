// The registry stand-in: keys and values under HKEY_LOCAL_MACHINE,
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT, kept in text files under the
// prefix directory (see Prefix). HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE's
// "SOFTWARE\Classes".
//
// Key paths are relative to the root and use backslashes
// ("SOFTWARE\TavloCalendar"); the empty path is the root itself. Key and
// value names compare case-insensitively (ASCII letters) and keep the
// spelling they were first created with. A value is a string or a DWORD;
// the value named "" is the key's default value.
//
// Every call reads the store afresh and every change is one locked, atomic
// file replacement, so several processes can share the stores. A store that
// does not exist yet reads as a fresh system's (see the seed in
// registry.cpp) and is created with those values on the first write.
//
// Errors (a malformed path, a damaged store, a store that cannot be written)
// throw RegistryError; a missing key or value is not an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

enum class Root { LocalMachine, CurrentUser, ClassesRoot };

class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// $TAVLO_PREFIX, else $XDG_DATA_HOME/TavloCalendar, else
// ~/.local/share/TavloCalendar; read from the environment at each call.
std::filesystem::path Prefix();

// The file that holds a root's keys (ClassesRoot: the LocalMachine file).
std::filesystem::path StorePath(Root root);

// Whether the root's store can be written (for LocalMachine this is what
// "administrator rights" means). Creates nothing.
bool CanWrite(Root root);

bool KeyExists(Root root, std::string_view path);
// Creates the key and any missing parents; an existing key is left alone.
void CreateKey(Root root, std::string_view path);
// Deletes the key with all its subkeys and values; false when it did not exist.
bool DeleteKey(Root root, std::string_view path);
// Names of the direct subkeys, in case-insensitive order; none for a missing key.
std::vector<std::string> SubkeyNames(Root root, std::string_view path);
// Names of the key's values in the order they were created; none for a missing key.
std::vector<std::string> ValueNames(Root root, std::string_view path);

// nullopt when the key or value is missing or the value has the other type.
std::optional<std::string> GetString(Root root, std::string_view path, std::string_view name);
std::optional<std::uint32_t> GetDword(Root root, std::string_view path, std::string_view name);

// Create the key path as needed; an existing value of either type is replaced.
void SetString(Root root, std::string_view path, std::string_view name, std::string_view value);
void SetDword(Root root, std::string_view path, std::string_view name, std::uint32_t value);

// False when the key or value did not exist.
bool DeleteValue(Root root, std::string_view path, std::string_view name);

}  // namespace platform::registry
