// A system that answers the two version queries as a test says.
#pragma once

#include <optional>

#include "calendar/app/os_version.h"

class ScriptedOsVersion final : public OsVersionProvider {
 public:
  ScriptedOsVersion(std::optional<OsVersion> extended, std::optional<OsVersion> basic)
      : extended_(extended), basic_(basic) {}
  std::optional<OsVersion> Query(bool extended) const override { return extended ? extended_ : basic_; }

 private:
  std::optional<OsVersion> extended_;
  std::optional<OsVersion> basic_;
};
