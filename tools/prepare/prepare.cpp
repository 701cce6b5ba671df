// Prepares a first-use installation for a developer's run: the program, the
// control libraries and the database file copied from the installation
// medium into the program directory under the prefix, the controls
// registered by their own DllRegisterServer, the data source, and the
// registry values the program reads. An existing database is never replaced.
//
//   tavlo-prepare <medium folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/com/host.h"
#include "platform/files/private_files.h"
#include "platform/odbc/installer.h"
#include "platform/registry/registry.h"

namespace fs = std::filesystem;
namespace reg = platform::registry;

namespace {

constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";
constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

fs::path InstallDirectory() {
  // An earlier installation keeps its place; otherwise where Setup would go.
  if (auto path = reg::GetString(reg::Root::LocalMachine, kAppPathsKey, "Path")) {
    return fs::path(*path).parent_path();
  }
  const auto programFiles = reg::GetString(reg::Root::LocalMachine, kCurrentVersionKey, "ProgramFilesDir");
  return fs::path(programFiles.value_or(reg::Prefix().string())) / "TavloCalendar";
}

// In the order Setup registers them.
constexpr const char* kControlLibraries[] = {"Brovik.ocx", "Quandel.ocx", "Lintaro.ocx", "Feldora.ocx", "Pelmora.ocx"};

// Copies through a temporary name and renames over the old file, so that a
// calendar still running keeps the library it has mapped.
void CopyReplacing(const fs::path& from, const fs::path& to) {
  const fs::path temporary = to.string() + ".new";
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
  fs::rename(temporary, to);
}

// Copies each control library beside the program and has it register
// itself; false after reporting a library that will not load or has no
// DllRegisterServer.
bool InstallControls(const fs::path& medium, const fs::path& directory) {
  for (const char* name : kControlLibraries) {
    const fs::path library = directory / name;
    CopyReplacing(medium / name, library);
    std::string loadError;
    const auto result = platform::com::CallRegistrationExport(library.string(), "DllRegisterServer", &loadError);
    if (!result && !loadError.empty()) {
      std::fprintf(stderr, "cannot load %s: %s\n", library.c_str(), loadError.c_str());
      return false;
    }
    if (!result) {
      std::fprintf(stderr, "%s has no DllRegisterServer\n", library.c_str());
      return false;
    }
    // Setup counts such a library as registered; say so all the same.
    if (*result != platform::com::S_OK) {
      std::fprintf(stderr, "%s: DllRegisterServer failed (0x%08X)\n", library.c_str(), static_cast<unsigned>(*result));
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <medium folder>\n", argv[0]);
    return 2;
  }
  try {
    const fs::path medium = argv[1];
    const fs::path directory = InstallDirectory();
    // The program's folder holds the calendar: the user's alone.
    platform::files::CreatePrivateFolders(directory);
    fs::copy_file(medium / "TavloCalendar.exe", directory / "TavloCalendar.exe", fs::copy_options::overwrite_existing);
    fs::copy_file(medium / "TavloCalendarHelp.chm", directory / "TavloCalendarHelp.chm", fs::copy_options::overwrite_existing);
    fs::copy(medium / "TavloCalendarHelp", directory / "TavloCalendarHelp",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!InstallControls(medium, directory)) return 1;
    const fs::path database = directory / "TavloCalendarDB.mdb";
    if (!fs::exists(database)) platform::files::CopyToPrivateFile(medium / "TavloCalendarDB.mdb", database);

    if (!platform::odbc::CreateUserDataSource("SQLite3", {{"DSN", "TavloCalendarDB"}, {"Database", database.string()}})) {
      std::fprintf(stderr, "cannot create the data source TavloCalendarDB\n");
      return 1;
    }
    reg::SetString(reg::Root::LocalMachine, kAppPathsKey, "Path", (directory / "TavloCalendar.exe").string());
    reg::SetString(reg::Root::LocalMachine, "SOFTWARE\\TavloCalendar", "Version", TAVLO_VERSION_LABEL);
    std::printf("%s\n", (directory / "TavloCalendar.exe").c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot prepare the installation: %s\n", error.what());
    return 1;
  }
}
