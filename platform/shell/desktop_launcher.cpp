// Desktop entries. The Exec value is escaped twice, as the desktop entry
// format wants: the program is quoted as a command-line word (backslash
// before " ` $ and \, "%" doubled), and the whole value then gets the
// string escapes of the format (\\ \s \n \t \r).
#include "platform/shell/desktop_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

// Wraps the program in double quotes as one command-line word: each " ` $ and backslash gets a
// backslash and each % is doubled, so /opt/my app/run%1 becomes "/opt/my app/run%%1".
std::string QuoteWord(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// This is the second layer of the Exec value, also used for Name, Icon and Categories. The
// backslashes QuoteWord added are doubled here, so a program a\b, quoted as "a\\b", reaches the
// file as "a\\\\b".
std::string EscapeString(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeString(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the very end is kept as it is instead of being read past the string.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      // Any other escaped character stands for itself, so a doubled backslash yields one. The
      // quoting backslashes from QuoteWord survive this pass for FirstWord to undo.
      default: out += value[i];
    }
  }
  return out;
}

// The first word of an Exec value whose string escapes are already undone;
// nothing when a quote is left open.
std::optional<std::string> FirstWord(const std::string& exec) {
  std::size_t i = exec.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  std::string word;
  // Inside quotes a backslash takes the next character literally and %% collapses to %, undoing
  // QuoteWord: "/opt/my app/run%%1" gives /opt/my app/run%1.
  if (exec[i] == '"') {
    for (++i; i < exec.size(); ++i) {
      const char c = exec[i];
      if (c == '"') return word;
      if (c == '\\' && i + 1 < exec.size()) {
        word += exec[++i];
      } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
        word += exec[++i];
      } else {
        word += c;
      }
    }
    return std::nullopt;
  }
  // An unquoted word ends at the first space; only %% is undone there, and backslashes are kept.
  for (; i < exec.size() && exec[i] != ' '; ++i) {
    if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
    word += exec[i];
  }
  return word;
}

}  // namespace

bool WriteLauncher(const fs::path& file, const Launcher& launcher) {
  std::ostringstream entry;
  entry << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << EscapeString(launcher.name) << "\n"
        << "Exec=" << EscapeString(QuoteWord(launcher.program.string())) << "\n";
  if (!launcher.icon.empty()) entry << "Icon=" << EscapeString(launcher.icon) << "\n";
  if (!launcher.categories.empty()) entry << "Categories=" << EscapeString(launcher.categories) << "\n";
  entry << "Terminal=false\n";
  const std::string text = entry.str();

  const fs::path temporary = file.string() + ".new";
  // The mode given to open is narrowed by the umask, hence the fchmod that follows; a short write
  // counts as failure.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Each call sits left of && so it still runs after an earlier failure, and close always happens;
  // fsync comes before rename so the new contents are on disk before they replace the file.
  ok = ::fchmod(fd, 0755) == 0 && ok;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), file.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

std::optional<std::string> LauncherProgram(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string line;
  bool inEntry = false;
  bool application = false;
  std::optional<std::string> exec;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Only keys under the [Desktop Entry] group count; a later Type or Exec there overrides an
      // earlier one.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string value = line.substr(equals + 1);
    value.erase(0, value.find_first_not_of(' '));
    if (key == "Type") application = value == "Application";
    if (key == "Exec") exec = UnescapeString(value);
  }
  if (!application || !exec) return std::nullopt;
  return FirstWord(*exec);
}

}  // namespace platform::shell
