// One calendar per user: a starting program asks the running one who it is
// over a local socket named after the window title, and steps aside when the
// answer is the calendar's own identification.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::shell {

// The message a starting program sends, with two zero parameters.
inline constexpr std::uint32_t kWmUser = 0x0400;

// The socket of the given title for the current user: a full path in
// $XDG_RUNTIME_DIR when that is set, else a bare name Qt puts in /tmp.
std::string SingleInstanceSocketName(const std::string& title);

// Sends the message to the program that listens for the title and returns
// its answer; nothing when no program of this user listens, or none answers
// four bytes within the time.
std::optional<std::uint32_t> AskRunningInstance(const std::string& title, int timeoutMs);

// The lock a running calendar holds for its whole life, so that deciding to
// run and taking the instance's place are one step: of two programs started
// together exactly one takes it. The kernel lets go of it when the process
// ends, however it ends. Kept beside the socket, in a file of this user.
class SingleInstanceLock final {
 public:
  enum class State {
    Taken,           // this process is the instance
    HeldByAnother,   // a live program of this user holds it
    Unavailable,     // the lock file cannot be used; only the handshake decides
  };

  explicit SingleInstanceLock(const std::string& title);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Tries once without waiting; Taken again once taken.
  State TryLock();

 private:
  std::string path_;
  int fd_ = -1;
  bool taken_ = false;
};

// Listens for the title inside the running Qt event loop (modal loops
// included) and answers each request with the value the callback returns;
// the callback is also where the program comes to the front. Stops on
// destruction.
class SingleInstanceServer final {
 public:
  using Answer = std::function<std::uint32_t()>;

  SingleInstanceServer(const std::string& title, Answer answer);
  ~SingleInstanceServer();
  SingleInstanceServer(const SingleInstanceServer&) = delete;
  SingleInstanceServer& operator=(const SingleInstanceServer&) = delete;

  // False when another live program of this user already listens.
  bool IsListening() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::shell
