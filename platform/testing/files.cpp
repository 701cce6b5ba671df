/*
 * Test helpers for files on disk: whole files read and written in binary mode, a file's permission
 * bits, and a recursive search for files whose bytes contain a given text.
 */
#include "platform/testing/files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace platform_testing {

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat st {};
  // stat follows symbolic links, and the 07777 mask drops the file-type bits, so a regular file
  // readable and writable by its owner only gives 0600.
  return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Spit(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is flushed and closed at the end of this statement, so the bytes are on
  // disk when Spit returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::filesystem::path> FilesHolding(const std::filesystem::path& folder, const std::string& text) {
  std::vector<std::filesystem::path> holding;
  // Each regular file is read whole into memory; the iterator throws
  // std::filesystem::filesystem_error when folder cannot be opened.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && Slurp(entry.path()).find(text) != std::string::npos) holding.push_back(entry.path());
  }
  return holding;
}

}  // namespace platform_testing
