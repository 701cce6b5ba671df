// Whole files read and written byte for byte, for tests that look inside.
#pragma once

#include <filesystem>
#include <string>

namespace platform_testing {

std::string Slurp(const std::filesystem::path& file);  // empty when missing

// Makes the missing folders above the file, then replaces its content.
void Spit(const std::filesystem::path& file, const std::string& text);

}  // namespace platform_testing
