// A temporary folder that HOME, the XDG folders and TAVLO_PREFIX point at,
// with ODBCINI inside it, so that nothing of the developer's own calendar,
// registry or data sources is read or written. All is undone on destruction.
#pragma once

#include <filesystem>
#include <string>

#include "platform/testing/scoped_env.h"

namespace platform_testing {

class PrivateEnvironment final {
 public:
  // The folder is made in the temporary directory with a name starting
  // with `stem`; throws std::runtime_error when it cannot be made.
  explicit PrivateEnvironment(const std::string& stem);
  ~PrivateEnvironment();
  PrivateEnvironment(const PrivateEnvironment&) = delete;
  PrivateEnvironment& operator=(const PrivateEnvironment&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  ScopedEnv home_;
  // unixODBC takes the user data sources from $ODBCINI, else from the home
  // directory of the password database, never from $HOME.
  ScopedEnv odbcIni_;
  ScopedEnv data_;
  ScopedEnv config_;
  ScopedEnv runtime_;
  ScopedEnv prefix_;
};

}  // namespace platform_testing
