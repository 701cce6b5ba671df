/*
 * Keeps a variable's earlier value, or that it had none, and restores exactly that on destruction.
 */
#include "platform/testing/scoped_env.h"

#include <cstdlib>

namespace platform_testing {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The value is copied because getenv's pointer changes on the next setenv.
  if (const char* old = std::getenv(name)) old_ = old;
  Set(value);
}

ScopedEnv::~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }

void ScopedEnv::Set(const char* value) {
  if (value) {
    ::setenv(name_.c_str(), value, 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

}  // namespace platform_testing
