/*
 * Runs this program again through the shell with one argument and reads back the peak resident
 * size that copy prints in kilobytes, returning it in megabytes; ReportPeak is the copy's side,
 * printing its own getrusage maxrss.
 */
#include "bench/peak_memory.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <sys/resource.h>

namespace {

// The argument between single quotes, each quote in it written as '\''.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

void ReportPeak() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\n", usage.ru_maxrss);
}

double PeakOfRun(const std::string& argument) {
  // The path of the running executable, so the copy is the same binary.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string command = ShellQuoted(self.string()) + " " + ShellQuoted(argument);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start " + command);
  long kilobytes = -1;
  if (std::fscanf(pipe, "%ld", &kilobytes) != 1) kilobytes = -1;
  // A nonzero exit status or no integer on the output both throw; 204800 kilobytes, for example,
  // come back as 200.
  if (pclose(pipe) != 0 || kilobytes < 0) throw std::runtime_error("failed: " + command);
  return static_cast<double>(kilobytes) / 1024;
}
