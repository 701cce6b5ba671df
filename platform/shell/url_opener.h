// Opening a web address with the desktop's browser, behind a seam that
// tests can take over.
//
// The seam lives in Qt, not in a variable of ours: Qt keeps one table of
// URL scheme handlers per process, and every copy of this code (the
// program's, and each control library's own, since a control library links
// its dependencies privately) opens addresses through it. So a test that
// installs a ScriptedUrlOpener also sees what a control library opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::shell {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when nothing took the address.
  virtual bool Open(const std::string& url) = 0;
};

// The desktop's opener (its browser or mail program), unless a
// ScriptedUrlOpener has taken the address's scheme.
UrlOpener& DesktopUrlOpener();

// Shorthand for DesktopUrlOpener().Open(url).
bool OpenUrl(const std::string& url);

// For tests: for its lifetime takes every http, https, mailto and file
// address that anything in the process opens, records it and opens nothing.
class ScriptedUrlOpener final : public UrlOpener {
 public:
  ScriptedUrlOpener();
  ~ScriptedUrlOpener() override;
  ScriptedUrlOpener(const ScriptedUrlOpener&) = delete;
  ScriptedUrlOpener& operator=(const ScriptedUrlOpener&) = delete;

  bool Open(const std::string& url) override;
  const std::vector<std::string>& Opened() const;

 private:
  class Receiver;
  std::unique_ptr<Receiver> receiver_;
};

}  // namespace platform::shell
