// Peak memory of one piece of work in a process of its own: the benchmark
// runs itself again with an option that makes the copy do only that work
// and report its peak resident size (getrusage's maxrss).
#pragma once

#include <string>

// The copy's side: prints the peak resident size in kilobytes on standard
// output.
void ReportPeak();

// The benchmark's side: the peak that this program, run again with the
// argument (quoted here for the shell), reported, in megabytes. Throws
// std::runtime_error when the copy fails.
double PeakOfRun(const std::string& argument);
