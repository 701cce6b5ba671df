// Whether another process of this user has a file open, mapped or running
// as its program: the test an installer makes before it replaces or
// removes a program's files.
#pragma once

#include <filesystem>

namespace platform::shell {

// A missing file is free. Processes of other users cannot be inspected and
// count as not holding it; this process never does.
bool HeldByAnotherProcess(const std::filesystem::path& file);

}  // namespace platform::shell
