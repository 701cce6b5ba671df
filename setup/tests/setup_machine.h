// A private machine for Setup's tests: its own home, prefix, registry and
// data sources, launcher folders of its own, plenty of free space, a
// restart that never reaches the system, and an installation medium made of
// the build's files (some left out on request) with a small holiday set.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/shell/disk_space.h"
#include "platform/shell/shell_folders.h"
#include "platform/shell/system_restart.h"
#include "platform/testing/private_environment.h"
#include "setup/setup_observer.h"

namespace setup_testing {

class SetupMachine {
 public:
  explicit SetupMachine(std::vector<std::string> leftOffMedium = {});
  virtual ~SetupMachine() = default;
  SetupMachine(const SetupMachine&) = delete;
  SetupMachine& operator=(const SetupMachine&) = delete;

  const std::filesystem::path& Folder() const { return environment_.Folder(); }
  const std::filesystem::path& Medium() const { return medium_; }
  // Where Setup proposes to install.
  std::filesystem::path ProposedDirectory() const { return Folder() / "Program Files" / "TavloCalendar"; }
  std::filesystem::path Desktop() const { return Folder() / "Desktop"; }
  std::filesystem::path Applications() const { return Folder() / "applications"; }
  // The user's icon themes.
  std::filesystem::path Icons() const { return Folder() / "icons"; }

  // A second medium beside the first, without the named files. A changed
  // medium holds copies whose bytes differ from the build's (a note after
  // the end of each program file, another holiday set), as a newer release's would.
  enum class Content { Built, Changed };
  std::filesystem::path MakeMedium(const std::string& name, const std::vector<std::string>& leftOff,
                                   Content content = Content::Built) const;

  platform::shell::ScriptedSystemRestart& Restart() { return restart_; }
  void SetFreeKilobytes(std::optional<std::uint64_t> kilobytes);

 private:
  platform_testing::PrivateEnvironment environment_;
  std::filesystem::path medium_;
  platform::shell::ScriptedShellFolders folders_;
  platform::shell::ScopedShellFolders foldersScope_{folders_};
  std::unique_ptr<platform::shell::ScriptedDiskSpace> space_;
  std::unique_ptr<platform::shell::ScopedDiskSpace> spaceScope_;
  platform::shell::ScriptedSystemRestart restart_{false, false};
  platform::shell::ScopedSystemRestart restartScope_{restart_};
};

// Every file and folder below the folder with its bytes (folders as "<dir>"),
// by relative path.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// "added X", "removed X" and "changed X" for each path that differs.
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after);

// Progress and messages in the order they came.
class RecordingObserver final : public setup::SetupObserver {
 public:
  void Progress(int percent) override { progress.push_back(percent); }
  void Message(const std::string& text, bool error) override { messages.push_back({text, error}); }

  struct Shown {
    std::string text;
    bool error;
  };
  std::vector<int> progress;
  std::vector<Shown> messages;
};

}  // namespace setup_testing
