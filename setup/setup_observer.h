// What the installation steps tell the person watching: progress, and
// messages in boxes. The wizard shows them; the unattended installation
// prints them.
#pragma once

#include <string>

namespace setup {

class SetupObserver {
 public:
  virtual ~SetupObserver() = default;
  // 0 to 100; shown at once.
  virtual void Progress(int percent) = 0;
  // A message box with OK; with the error icon when `error` is set.
  virtual void Message(const std::string& text, bool error) = 0;
};

// "Error: <system text>\nOperation: <operation>\n\nSetup will be rolled back."
std::string ErrorReport(const std::string& systemText, const std::string& operation);

}  // namespace setup
