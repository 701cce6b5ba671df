// A program that tests kill at a random moment of its work.
#pragma once

#include <string>
#include <vector>

// Starts the program (argv[0]) with its arguments, waits until it writes its
// first byte to stdout, which says it has started, then kills it with SIGKILL
// after afterMs. False when it wrote nothing within 30 seconds; killed says
// whether it was still running.
bool RunAndKill(const std::vector<std::string>& argv, int afterMs, bool* killed = nullptr);
