// The INI profile; see profile.h. Editing works on the file's lines so that
// comments, odd lines and other sections survive every write.
#include "platform/profile/profile.h"

#include "platform/registry/atomic_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::profile {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Removing '\r' lets CRLF lines parse, because Lines splits only on '\n'. For example, "  x1 = 12
// \r" becomes "x1 = 12".
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Case is folded for ASCII letters only. The four-iterator std::equal makes views of different
// lengths compare unequal.
bool EqualNoCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The views point into text, so the caller keeps the string alive while they are used. For
// example, "a\nb" gives {"a","b"}, "a\n" gives just {"a"}, and empty text gives no lines.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t eol = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, eol));
    text.remove_prefix(std::min(eol + 1, text.size()));
  }
  return lines;
}

// The name of a "[section]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  const std::size_t close = line.find(']');
  // A line with no ']', such as "[unterminated", is no section at all. Anything after the first
  // ']' is ignored, so "[a]b" names "a".
  if (line.empty() || line[0] != '[' || close == npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key and value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> EntryOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == npos || Trim(line.substr(0, eq)).empty()) return std::nullopt;
  return std::pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

// Where an entry is: the first section of that name, the key's line in it,
// and the line after the section's last non-blank line (where a new key goes).
struct Place {
  std::size_t section = npos;
  std::size_t entry = npos;
  std::size_t end = npos;
};

// The scan stops at the first section header after the match, so a later section of the same name
// is never searched. Only the first matching key counts. Lines that are neither sections nor
// entries still move end, so a new key lands after them but before any trailing blank lines.
Place Find(const std::vector<std::string_view>& lines, std::string_view section, std::string_view key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionOf(lines[i])) {
      if (place.section != npos) break;
      if (EqualNoCase(*name, section)) {
        place.section = i;
        place.end = i + 1;
      }
      continue;
    }
    if (place.section == npos) continue;
    if (!Trim(lines[i]).empty()) place.end = i + 1;
    const auto entry = EntryOf(lines[i]);
    if (place.entry == npos && entry && EqualNoCase(entry->first, key)) place.entry = i;
  }
  return place;
}

std::optional<int> ParseInt(std::string_view text) {
  // from_chars does not accept a leading '+', so one is dropped here. Parsing stops at the first
  // non-digit, so "300px" gives 300. Empty text or a value outside int's range gives no value.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// Names are refused when they are empty, have blanks at either end that Trim would strip, contain
// a forbidden character, or contain control characters or DEL. Bytes from 0x80 up pass because of
// the unsigned cast.
bool Storable(std::string_view name, std::string_view forbidden) {
  return !name.empty() && Trim(name) == name && name.find_first_of(forbidden) == npos &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

std::filesystem::path ProfilePath() {
  return XdgBaseDir("XDG_CONFIG_HOME", ".config") / "TavloCalendar" / "TavloCalendar.ini";
}

// Any exception, such as an unreadable file or no home directory, gives the default. A found entry
// line always parses, so dereferencing EntryOf is valid.
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) {
  try {
    const std::optional<std::string> text = ReadWholeFile(ProfilePath());
    if (!text) return defaultValue;
    const auto lines = Lines(*text);
    const Place place = Find(lines, section, key);
    if (place.entry == npos) return defaultValue;
    return ParseInt(EntryOf(lines[place.entry])->second).value_or(defaultValue);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
  // A key opening with '[', ';' or '#' would be skipped by EntryOf and could never be read back,
  // so it is refused.
  if (!Storable(section, "]") || !Storable(key, "=") || key[0] == '[' || key[0] == ';' || key[0] == '#') return false;
  try {
    // The callback reads the current file and rewrites it as one step under the file lock, so a
    // concurrent writer's entries are rebuilt from disk rather than overwritten.
    UpdateFileAtomically(ProfilePath(), [&](const std::optional<std::string>& current) -> std::optional<std::string> {
      const std::string before = current.value_or("");
      const auto lines = Lines(before);
      const Place place = Find(lines, section, key);
      std::vector<std::string> out(lines.begin(), lines.end());
      const std::string number = std::to_string(value);
      if (place.entry != npos) {
        // The line is rewritten as bare key=value, which drops surrounding blanks and any '\r'.
        out[place.entry] = std::string(EntryOf(lines[place.entry])->first) + "=" + number;  // keeps the key's spelling
      } else if (place.section != npos) {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(place.end), std::string(key) + "=" + number);
      } else {
        // A new section is set off by one blank line unless the file is empty or already ends in a
        // blank line.
        if (!out.empty() && !Trim(out.back()).empty()) out.emplace_back();
        out.push_back("[" + std::string(section) + "]");
        out.push_back(std::string(key) + "=" + number);
      }
      std::string text;
      // Every line, the last one included, ends in '\n' afterwards.
      for (const std::string& line : out) text += line + "\n";
      if (current == text) return std::nullopt;  // unchanged: spare the disk
      return text;
    });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace platform::profile
