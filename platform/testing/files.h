// Whole files read and written byte for byte, for tests that look inside.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform_testing {

std::string Slurp(const std::filesystem::path& file);  // empty when missing

// Makes the missing folders above the file, then replaces its content.
void Spit(const std::filesystem::path& file, const std::string& text);

// The file's permission bits (07777), through a link; 0 when it is missing.
mode_t ModeOf(const std::filesystem::path& file);

// The files under folder, at any depth, whose bytes hold text: where a secret
// must never have been written.
std::vector<std::filesystem::path> FilesHolding(const std::filesystem::path& folder, const std::string& text);

}  // namespace platform_testing
