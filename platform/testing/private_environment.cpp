/*
 * Makes a fresh folder under the temporary directory and points HOME, ODBCINI, the XDG folders and
 * TAVLO_PREFIX at it through ScopedEnv members; the destructor deletes the folder.
 */
#include "platform/testing/private_environment.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace platform_testing {

namespace {

fs::path MakeFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place and creates the folder with mode 0700.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  return pattern;
}

}  // namespace

// Members start in declaration order, so folder_ exists before any ScopedEnv reads it.
PrivateEnvironment::PrivateEnvironment(const std::string& stem)
    : folder_(MakeFolder(stem)),
      home_("HOME", folder_.c_str()),
      odbcIni_("ODBCINI", (folder_ / ".odbc.ini").c_str()),
      data_("XDG_DATA_HOME", folder_.c_str()),
      config_("XDG_CONFIG_HOME", folder_.c_str()),
      runtime_("XDG_RUNTIME_DIR", folder_.c_str()),
      prefix_("TAVLO_PREFIX", folder_.c_str()) {}

// The body runs before the members are destroyed: the folder goes first, then each variable gets
// back its earlier value; errors are ignored so the destructor never throws.
PrivateEnvironment::~PrivateEnvironment() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

}  // namespace platform_testing
