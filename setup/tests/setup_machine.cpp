/*
 * Builds each test's private machine: a scratch environment, a medium staged from the build's
 * output, and scripted shell folders, disk space and restart. It also adds registry values,
 * classes and a data source that belong to another program, so tests can see that Setup leaves
 * foreign state alone. MakeMedium links the build's files by default, or copies them and appends
 * to them to imitate a newer release. Snapshot turns a folder tree into a map from path to
 * content, and Differences compares two such maps, so a rollback test can require an empty list.
 */
#include "setup/tests/setup_machine.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/odbc/installer.h"
#include "platform/registry/registry.h"
#include "platform/testing/files.h"

namespace setup_testing {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using platform::shell::ShellFolder;

namespace {

// A holiday set of one row is enough for an installation.
constexpr const char* kStandInHolidays = "TavloCalendar Backup  , version 001\r\n";

// The medium's files. Any name listed in leftOff is skipped, so a test can make one copy or load
// step fail.
const char* const kMediumFiles[] = {"Setup.exe",   "TavloCalendar.exe", "TavloCalendarDB.mdb", "TavloCalendarHelp.chm",
                                    "Brovik.ocx",  "Quandel.ocx",       "Lintaro.ocx",         "Feldora.ocx",
                                    "Pelmora.ocx", "WqLicense.txt"};

}  // namespace

// Members are initialised in declaration order. environment_ comes first, so Folder() exists
// before the medium is made inside it.
SetupMachine::SetupMachine(std::vector<std::string> leftOffMedium)
    : environment_("tavlo-setup-"), medium_(MakeMedium("medium", leftOffMedium)) {
  // Every shell folder points inside the private folder, so launchers never reach the real desktop
  // or menus.
  folders_.Set(ShellFolder::Desktop, {Desktop()});
  folders_.Set(ShellFolder::Programs, {Applications()});
  folders_.Set(ShellFolder::CommonPrograms, {Folder() / "system" / "applications"});
  folders_.Set(ShellFolder::CommonStartup, {Folder() / "system" / "autostart"});
  folders_.Set(ShellFolder::Startup, {Folder() / "autostart"});
  folders_.Set(ShellFolder::Icons, {Icons()});
  // What a used machine has: its folders, registry stores and a data source
  // of another program.
  for (const fs::path& folder : {Desktop(), Applications(), Folder() / "system" / "applications",
                                 Folder() / "autostart", Folder() / "Program Files"}) {
    fs::create_directories(folder);
  }
  reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\Example", "Owner", "another program");
  reg::SetString(reg::Root::CurrentUser, "Software\\Example", "Owner", "another program");
  // Classes of other programs are registered already.
  for (const char* key : {"CLSID", "Interface", "TypeLib"}) {
    // Each id ends with the first letter of its key name, so the three ids differ.
    reg::SetString(reg::Root::ClassesRoot, std::string(key) + "\\{00000000-0000-0000-0000-00000000000" + key[0] + "}", "", "another program");
  }
  // Throwing here fails the test before it starts, rather than letting it run on a machine without
  // the other program's source.
  if (!platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "OtherProgramDB"}, {"Database", (Folder() / "other.db").string()}})) {
    throw std::runtime_error("cannot create a data source");
  }
  // A large free space, so the space check never stops an install unless a test lowers it.
  SetFreeKilobytes(1000000);
}

fs::path SetupMachine::MakeMedium(const std::string& name, const std::vector<std::string>& leftOff,
                                  Content content) const {
  const fs::path medium = Folder() / name;
  const fs::path built = TAVLO_MEDIUM_DIR;
  fs::create_directories(medium / "Holidays");
  auto wanted = [&](const std::string& file) { return std::find(leftOff.begin(), leftOff.end(), file) == leftOff.end(); };
  for (const char* file : kMediumFiles) {
    if (!wanted(file)) continue;
    if (content == Content::Built) {
      // A built medium links to the build's files, so it costs little and its bytes equal the
      // build's.
      fs::create_symlink(built / file, medium / file);
    } else {
      // Loaders and readers stop at a program's end; the database is the
      // build's own, which differs from a used one anyway.
      fs::copy_file(built / file, medium / file);
      if (std::string(file) != "TavloCalendarDB.mdb") std::ofstream(medium / file, std::ios::app) << "\nnewer release";
    }
  }
  for (const char* folder : {"TavloCalendarHelp", "Icons"}) {
    // Folders are linked as a whole unless their name is in leftOff.
    if (wanted(folder)) fs::create_directory_symlink(built / folder, medium / folder);
  }
  if (wanted("Holidays/USA Holidays.bak")) {
    // A changed medium's holiday set gets one extra line break, so its bytes differ from the built
    // one.
    platform_testing::Spit(medium / "Holidays" / "USA Holidays.bak",
                           std::string(kStandInHolidays) + (content == Content::Changed ? "\r\n" : ""));
  }
  return medium;
}

void SetupMachine::SetFreeKilobytes(std::optional<std::uint64_t> kilobytes) {
  // The old scope is dropped before the disk space it refers to is replaced, so it never refers to
  // a freed object.
  spaceScope_.reset();
  space_ = std::make_unique<platform::shell::ScriptedDiskSpace>(kilobytes);
  spaceScope_ = std::make_unique<platform::shell::ScopedDiskSpace>(*space_);
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), folder).string();
    // A symlink is recorded by its target, not its content. A linked folder is not entered, so
    // each of a medium's links adds a single entry.
    if (it->is_symlink()) {
      files[relative] = "<link " + fs::read_symlink(it->path()).string() + ">";
      if (it->is_directory()) it.disable_recursion_pending();
    } else if (it->is_directory()) {
      files[relative] = "<dir>";
    } else {
      files[relative] = platform_testing::Slurp(it->path());
    }
  }
  return files;
}

std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
  std::vector<std::string> out;
  for (const auto& [path, bytes] : before) {
    const auto it = after.find(path);
    if (it == after.end()) {
      out.push_back("removed " + path);
    } else if (it->second != bytes) {
      // The first line that differs, which tells what changed in a text file.
      std::istringstream a(bytes), b(it->second);
      std::string lineA, lineB;
      // Reads both texts in step until a line differs or either text ends. The lines read last are
      // then the pair that is reported.
      while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) {
      }
      // Each line is cut to 120 characters, so binary content stays short in the report.
      out.push_back("changed " + path + ": \"" + lineA.substr(0, 120) + "\" became \"" + lineB.substr(0, 120) + "\"");
    }
  }
  for (const auto& [path, bytes] : after) {
    // Paths present only after the change are reported last, once every removal and change has
    // been listed.
    if (!before.count(path)) out.push_back("added " + path);
  }
  return out;
}

}  // namespace setup_testing
