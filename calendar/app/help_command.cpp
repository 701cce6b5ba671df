// The help command: the help file in the installation directory, through
// the help-viewer seam.
#include "calendar/app/help_command.h"

#include <string>

#include "calendar/app/install_directory.h"
#include "platform/registry/registry.h"
#include "platform/shell/help_viewer.h"
#include "platform/ui/message_box.h"

namespace {

constexpr const char* kHelpFileName = "/TavloCalendarHelp.chm";

void HelpFileNotFound(const std::string& caption) {
  platform::ui::ShowMessageBox("Help file not found.", caption, platform::ui::Icon::Information);
}

}  // namespace

void ShowHelp(const std::string& caption) {
  std::string directory;
  try {
    directory = InstallDirectory();
  } catch (const platform::registry::RegistryError& error) {
    platform::ui::ShowMessageBox(error.what(), caption, platform::ui::Icon::Error);
    return;
  }
  if (directory.empty()) {
    HelpFileNotFound(caption);
    return;
  }
  if (!platform::shell::ShowHelp(directory + kHelpFileName)) HelpFileNotFound(caption);
}
