// The registry stand-in over text stores; see registry.h.
//
// A store file looks like this (one per root; intermediate keys with
// neither values nor subkeys of their own are listed too, so empty keys
// survive):
//
//   TavloCalendar registry store 1
//
//   [SOFTWARE\Microsoft\Windows\CurrentVersion]
//   "ProgramFilesDir"="/home/ann/.local/share/TavloCalendar/Program Files"
//
//   [SOFTWARE\TavloCalendar]
//   @="default value"
//   "Count"=dword:0000002a
//
// Names and strings are quoted with C-style escapes (\\ \" \n \r \t \xHH),
// so any byte string round-trips; UTF-8 stays as it is. Key names cannot
// hold backslashes or control characters, so a key line needs no escapes.
#include "platform/registry/registry.h"

#include "platform/registry/atomic_file.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

namespace platform::registry {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSignature = "TavloCalendar registry store 1";

using Data = std::variant<std::string, std::uint32_t>;

struct Value {
  std::string name;  // as first spelled
  Data data;
};

struct Key {
  std::string path;           // as first spelled
  std::vector<Value> values;  // in creation order, as the system lists them
};

// Orders folded paths so that a key's subtree follows it directly: the
// separator sorts before every character a name may hold.
struct PathLess {
  static unsigned Rank(char c) { return c == '\\' ? 0u : static_cast<unsigned char>(c); }
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Rank(x) < Rank(y); });
  }
  using is_transparent = void;
};

// Every key by its folded path; the root is "".
using Store = std::map<std::string, Key, PathLess>;

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::string RootName(Root root) {
  switch (root) {
    case Root::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case Root::CurrentUser: return "HKEY_CURRENT_USER";
    case Root::ClassesRoot: return "HKEY_CLASSES_ROOT";
  }
  return "?";
}

// The key names of a path; empty for the root. Returns an explanation
// instead when the path is malformed.
std::variant<std::vector<std::string>, std::string> Split(std::string_view path) {
  std::vector<std::string> segments;
  if (path.empty()) return segments;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty()) return std::string("empty key name (doubled, leading or trailing backslash)");
    if (std::any_of(segment.begin(), segment.end(), IsControl)) return std::string("control character in a key name");
    segments.emplace_back(segment);
    if (end == path.size()) return segments;
    start = end + 1;
  }
}

// A path resolved to the store that holds it.
struct Location {
  Root fileRoot;
  std::vector<std::string> segments;
  std::string folded;
};

std::string Join(const std::vector<std::string>& segments) {
  std::string out;
  for (const std::string& s : segments) out += (out.empty() ? "" : "\\") + s;
  return out;
}

Location Locate(Root root, std::string_view path) {
  auto split = Split(path);
  if (auto* why = std::get_if<std::string>(&split)) {
    throw RegistryError("Invalid registry key path \"" + std::string(path) + "\" under " + RootName(root) + ": " + *why);
  }
  Location loc{root, std::move(std::get<0>(split)), {}};
  if (root == Root::ClassesRoot) {
    loc.fileRoot = Root::LocalMachine;
    loc.segments.insert(loc.segments.begin(), {"SOFTWARE", "Classes"});
  }
  loc.folded = Fold(Join(loc.segments));
  return loc;
}

Store EmptyStore() {
  Store store;
  store.emplace("", Key{});
  return store;
}

// Finds or creates the key and its parents; new keys take the spelling of
// existing parents and of the given segments.
Key& Ensure(Store& store, const std::vector<std::string>& segments) {
  Key* key = &store.at("");
  std::string folded;
  for (const std::string& segment : segments) {
    const std::string parentPath = key->path;
    folded += (folded.empty() ? "" : "\\") + Fold(segment);
    auto [it, inserted] = store.try_emplace(folded);
    if (inserted) it->second.path = parentPath.empty() ? segment : parentPath + "\\" + segment;
    key = &it->second;
  }
  return *key;
}

Key& EnsurePath(Store& store, std::string_view path) { return Ensure(store, std::get<0>(Split(path))); }

// Value* or const Value*, following the key's constness.
template <class K>
auto FindValue(K& key, std::string_view name) -> decltype(&key.values.front()) {
  const std::string folded = Fold(name);
  for (auto& v : key.values) {
    if (Fold(v.name) == folded) return &v;
  }
  return nullptr;
}

// Sets a value, keeping the spelling of an existing name; true when it changed.
bool Put(Key& key, std::string_view name, Data data) {
  if (Value* v = FindValue(key, name)) {
    if (v->data == data) return false;
    v->data = std::move(data);
    return true;
  }
  key.values.push_back(Value{std::string(name), std::move(data)});
  return true;
}

// What a fresh system holds of what the programs read: the programs folder
// (proposed inside the prefix, where the user can write), the App Paths and
// Uninstall keys, the classes root and the database driver, whose role the
// SQLite ODBC driver plays here.
Store Seed(Root fileRoot) {
  Store store = EmptyStore();
  if (fileRoot == Root::CurrentUser) {
    EnsurePath(store, "Software");
    return store;
  }
  const std::string currentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  EnsurePath(store, "SOFTWARE\\Classes");
  Put(EnsurePath(store, currentVersion), "ProgramFilesDir", (Prefix() / "Program Files").string());
  EnsurePath(store, currentVersion + "\\App Paths");
  EnsurePath(store, currentVersion + "\\Uninstall");
  const std::string odbcinst = "SOFTWARE\\ODBC\\ODBCINST.INI";
  const std::string accessDriver = "Microsoft Access Driver (*.mdb)";
  Put(EnsurePath(store, odbcinst + "\\ODBC Drivers"), accessDriver, "Installed");
  Put(EnsurePath(store, odbcinst + "\\" + accessDriver), "Driver", "libsqlite3odbc.so");
  return store;
}

// ---- File format ----

std::string Quote(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (IsControl(c)) {
          const auto u = static_cast<unsigned char>(c);
          out += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at the start of `in` and consumes it; nullopt when malformed.
std::optional<std::string> Unquote(std::string_view& in) {
  if (in.empty() || in[0] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '"') {
      in.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == in.size()) return std::nullopt;
    switch (in[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        if (i + 2 >= in.size()) return std::nullopt;
        const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string Format(const Store& store, Root fileRoot) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = std::string(kSignature) + "\n; " + RootName(fileRoot) +
                    ". Names and strings use C escapes; dword values are hexadecimal.\n";
  for (auto it = store.begin(); it != store.end(); ++it) {
    if (it->first.empty()) continue;
    const auto next = std::next(it);
    const bool hasSubkeys = next != store.end() && next->first.starts_with(it->first + "\\");
    if (hasSubkeys && it->second.values.empty()) continue;  // implied by its subkeys
    out += "\n[" + it->second.path + "]\n";
    for (const Value& v : it->second.values) {
      out += v.name.empty() ? std::string("@") : Quote(v.name);
      out += '=';
      if (const auto* s = std::get_if<std::string>(&v.data)) {
        out += Quote(*s);
      } else {
        out += "dword:";
        const std::uint32_t d = std::get<std::uint32_t>(v.data);
        for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(d >> shift) & 15];
      }
      out += '\n';
    }
  }
  return out;
}

// Parses a whole store. Anything it does not understand is an error, so that
// a damaged store is never read as fewer keys and then written back.
Store Parse(std::string_view text, const fs::path& file) {
  Store store = EmptyStore();
  Key* key = nullptr;
  std::size_t lineNo = 0;
  auto fail = [&](const std::string& why) {
    throw RegistryError("The registry store " + file.string() + " is damaged (line " + std::to_string(lineNo) + ": " +
                        why + "); nothing was written to it. Repair or remove the file.");
  };
  while (!text.empty()) {
    const std::size_t eol = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(std::min(eol + 1, text.size()));
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1) {
      if (line != kSignature) fail("the first line is not \"" + std::string(kSignature) + "\"");
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.size() < 3 || line.back() != ']') fail("a key line must be [path]");
      auto split = Split(line.substr(1, line.size() - 2));
      if (auto* why = std::get_if<std::string>(&split)) fail(*why);
      key = &Ensure(store, std::get<0>(split));
      continue;
    }
    if (!key) fail("a value before the first key");
    std::string name;
    if (line[0] == '@') {
      line.remove_prefix(1);
    } else if (auto quoted = Unquote(line)) {
      name = std::move(*quoted);
    } else {
      fail("expected @ or a quoted value name");
    }
    if (line.empty() || line[0] != '=') fail("expected '=' after the value name");
    line.remove_prefix(1);
    Data data;
    if (line.starts_with("dword:")) {
      line.remove_prefix(6);
      if (line.size() != 8) fail("a dword needs 8 hexadecimal digits");
      std::uint32_t d = 0;
      for (char c : line) {
        const int digit = HexDigit(c);
        if (digit < 0) fail("a dword needs 8 hexadecimal digits");
        d = d << 4 | static_cast<std::uint32_t>(digit);
      }
      data = d;
    } else if (auto s = Unquote(line); s && line.empty()) {
      data = std::move(*s);
    } else {
      fail("expected a quoted string or dword:XXXXXXXX");
    }
    if (FindValue(*key, name)) fail("the value is given twice");
    key->values.push_back(Value{std::move(name), std::move(data)});
  }
  if (lineNo == 0) fail("the file is empty");
  return store;
}

// ---- Access ----

Store Load(Root fileRoot) {
  const fs::path file = StorePath(fileRoot);
  const std::optional<std::string> text = ReadWholeFile(file);
  return text ? Parse(*text, file) : Seed(fileRoot);
}

// Applies `change` (returns whether it changed anything) to the current
// store under the lock and writes the result.
template <class Change>
void Modify(Root fileRoot, Change change) {
  const fs::path file = StorePath(fileRoot);
  UpdateFileAtomically(file, [&](const std::optional<std::string>& current) -> std::optional<std::string> {
    Store store = current ? Parse(*current, file) : Seed(fileRoot);
    if (!change(store)) return std::nullopt;
    return Format(store, fileRoot);
  });
}

// Runs a public operation, turning file failures into RegistryError.
template <class F>
auto Guarded(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const RegistryError&) {
    throw;
  } catch (const std::runtime_error& e) {  // FileError, filesystem_error
    throw RegistryError(std::string("Registry store not accessible: ") + e.what());
  }
}

const Key* FindKey(const Store& store, const Location& loc) {
  const auto it = store.find(loc.folded);
  return it == store.end() ? nullptr : &it->second;
}

const Value* FindValueIn(const Store& store, const Location& loc, std::string_view name) {
  const Key* key = FindKey(store, loc);
  return key ? FindValue(*key, name) : nullptr;
}

void SetValue(Root root, std::string_view path, std::string_view name, Data data) {
  Guarded([&] {
    const Location loc = Locate(root, path);
    if (loc.segments.empty()) throw RegistryError("Cannot set a value on the root key " + RootName(root));
    Modify(loc.fileRoot, [&](Store& store) {
      const std::size_t keys = store.size();
      const bool changed = Put(Ensure(store, loc.segments), name, data);
      return changed || store.size() != keys;
    });
  });
}

}  // namespace

fs::path Prefix() {
  if (const char* prefix = std::getenv("TAVLO_PREFIX"); prefix && *prefix) return prefix;
  return Guarded([] { return XdgBaseDir("XDG_DATA_HOME", ".local/share") / "TavloCalendar"; });
}

fs::path StorePath(Root root) {
  return Prefix() / (root == Root::CurrentUser ? "HKEY_CURRENT_USER.txt" : "HKEY_LOCAL_MACHINE.txt");
}

bool CanWrite(Root root) {
  try {
    const fs::path file = StorePath(root);
    std::error_code ec;
    if (fs::exists(file, ec)) return ::access(file.c_str(), W_OK) == 0 && ::access(file.parent_path().c_str(), W_OK | X_OK) == 0;
    // The nearest existing ancestor must be a directory we may create in.
    fs::path dir = file.parent_path();
    while (!fs::exists(dir, ec)) {
      if (ec || dir == dir.parent_path()) return false;
      dir = dir.parent_path();
    }
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool KeyExists(Root root, std::string_view path) {
  return Guarded([&] {
    const Location loc = Locate(root, path);
    return FindKey(Load(loc.fileRoot), loc) != nullptr;
  });
}

void CreateKey(Root root, std::string_view path) {
  Guarded([&] {
    const Location loc = Locate(root, path);
    Modify(loc.fileRoot, [&](Store& store) {
      const std::size_t keys = store.size();
      Ensure(store, loc.segments);
      return store.size() != keys;
    });
  });
}

bool DeleteKey(Root root, std::string_view path) {
  return Guarded([&] {
    const Location loc = Locate(root, path);
    if (path.empty()) throw RegistryError("Cannot delete the root key " + RootName(root));
    if (!FindKey(Load(loc.fileRoot), loc)) return false;  // no lock needed to change nothing
    bool deleted = false;
    Modify(loc.fileRoot, [&](Store& store) {
      const auto first = store.find(loc.folded);
      if (first == store.end()) return false;
      const std::string subtree = loc.folded + "\\";
      auto last = std::next(first);
      while (last != store.end() && last->first.starts_with(subtree)) ++last;
      store.erase(first, last);
      return deleted = true;
    });
    return deleted;
  });
}

std::vector<std::string> SubkeyNames(Root root, std::string_view path) {
  return Guarded([&] {
    const Location loc = Locate(root, path);
    const Store store = Load(loc.fileRoot);
    std::vector<std::string> names;
    const auto self = store.find(loc.folded);
    if (self == store.end()) return names;
    const std::string prefix = loc.folded.empty() ? "" : loc.folded + "\\";
    for (auto it = std::next(self); it != store.end() && it->first.starts_with(prefix); ++it) {
      if (it->first.find('\\', prefix.size()) != std::string::npos) continue;  // deeper
      const std::string& spelled = it->second.path;
      names.push_back(spelled.substr(spelled.rfind('\\') + 1));  // npos + 1 == 0
    }
    return names;
  });
}

std::vector<std::string> ValueNames(Root root, std::string_view path) {
  return Guarded([&] {
    const Location loc = Locate(root, path);
    const Store store = Load(loc.fileRoot);
    std::vector<std::string> names;
    if (const Key* key = FindKey(store, loc)) {
      for (const Value& v : key->values) names.push_back(v.name);
    }
    return names;
  });
}

std::optional<std::string> GetString(Root root, std::string_view path, std::string_view name) {
  return Guarded([&]() -> std::optional<std::string> {
    const Location loc = Locate(root, path);
    const Store store = Load(loc.fileRoot);
    const Value* v = FindValueIn(store, loc, name);
    const auto* s = v ? std::get_if<std::string>(&v->data) : nullptr;
    if (!s) return std::nullopt;
    return *s;
  });
}

std::optional<std::uint32_t> GetDword(Root root, std::string_view path, std::string_view name) {
  return Guarded([&]() -> std::optional<std::uint32_t> {
    const Location loc = Locate(root, path);
    const Store store = Load(loc.fileRoot);
    const Value* v = FindValueIn(store, loc, name);
    const auto* d = v ? std::get_if<std::uint32_t>(&v->data) : nullptr;
    if (!d) return std::nullopt;
    return *d;
  });
}

void SetString(Root root, std::string_view path, std::string_view name, std::string_view value) {
  SetValue(root, path, name, std::string(value));
}

void SetDword(Root root, std::string_view path, std::string_view name, std::uint32_t value) {
  SetValue(root, path, name, value);
}

bool DeleteValue(Root root, std::string_view path, std::string_view name) {
  return Guarded([&] {
    const Location loc = Locate(root, path);
    if (!FindValueIn(Load(loc.fileRoot), loc, name)) return false;
    bool deleted = false;
    Modify(loc.fileRoot, [&](Store& store) {
      const auto it = store.find(loc.folded);
      if (it == store.end()) return false;
      auto& values = it->second.values;
      const std::string folded = Fold(name);
      const auto erased = std::erase_if(values, [&](const Value& v) { return Fold(v.name) == folded; });
      return deleted = erased > 0;
    });
    return deleted;
  });
}

}  // namespace platform::registry
