// Restarting the machine and removing files at its next start, behind a
// seam that tests take over so that no test ever reaches the system.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::shell {

class SystemRestart {
 public:
  virtual ~SystemRestart() = default;
  // Whether this user may restart the machine without further questions.
  virtual bool MayRestart() = 0;
  // Marks a file or an empty folder for removal when the machine next
  // starts; false when that cannot be arranged.
  virtual bool RemoveAtRestart(const std::filesystem::path& path) = 0;
  // Asks the system for a full restart (not a log-out); false when refused.
  virtual bool Restart() = 0;
};

// The login manager (org.freedesktop.login1) over the system bus. Linux
// keeps no list of files to remove at start-up, and needs none for files in
// use, which can be removed while they run, so RemoveAtRestart refuses.
class LogindSystemRestart final : public SystemRestart {
 public:
  bool MayRestart() override;
  bool RemoveAtRestart(const std::filesystem::path& path) override;
  bool Restart() override;
};

SystemRestart& CurrentSystemRestart();

class ScopedSystemRestart final {
 public:
  explicit ScopedSystemRestart(SystemRestart& restart);
  ~ScopedSystemRestart();
  ScopedSystemRestart(const ScopedSystemRestart&) = delete;
  ScopedSystemRestart& operator=(const ScopedSystemRestart&) = delete;

 private:
  SystemRestart* previous_;
};

// Records what it is asked and touches nothing.
class ScriptedSystemRestart final : public SystemRestart {
 public:
  ScriptedSystemRestart(bool mayRestart, bool removesAtRestart)
      : mayRestart_(mayRestart), removesAtRestart_(removesAtRestart) {}

  bool MayRestart() override { return mayRestart_; }
  bool RemoveAtRestart(const std::filesystem::path& path) override;
  bool Restart() override;

  const std::vector<std::filesystem::path>& Marked() const { return marked_; }
  int Restarts() const { return restarts_; }

 private:
  bool mayRestart_;
  bool removesAtRestart_;
  std::vector<std::filesystem::path> marked_;
  int restarts_ = 0;
};

}  // namespace platform::shell
