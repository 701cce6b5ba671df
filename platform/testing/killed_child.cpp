/*
 * Forks a child with its stdout on a pipe, takes the first byte it writes as its start signal,
 * kills it with SIGKILL after a delay, then reaps it to read how it ended.
 */
#include "platform/testing/killed_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunAndKill(const std::vector<std::string>& argv, int afterMs, bool* killed) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(ready[1], STDOUT_FILENO);
    close(ready[0]);
    close(ready[1]);
    execv(args[0], args.data());
    _exit(127);
  }
  // With the parent's write end closed, a child that exits or fails to exec before writing gives
  // end of file, so read returns 0 and started is false.
  close(ready[1]);
  pollfd first{ready[0], POLLIN, 0};
  char byte = 0;
  const bool started = poll(&first, 1, 30000) == 1 && read(ready[0], &byte, 1) == 1;
  if (started) usleep(static_cast<useconds_t>(afterMs) * 1000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  // False when the child had already ended on its own before the signal.
  if (killed != nullptr) *killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return started;
}
