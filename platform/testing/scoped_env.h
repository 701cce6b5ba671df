// One environment variable set or unset for a scope, then put back.
#pragma once

#include <optional>
#include <string>

namespace platform_testing {

class ScopedEnv final {
 public:
  ScopedEnv(const char* name, const char* value);  // nullptr: unset
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const char* value);  // nullptr: unset

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace platform_testing
