// The program's own help window: the staged HTML pages in Qt's text
// browser, for desktops that have nothing to open them with.
#pragma once

#include <filesystem>

namespace platform::shell {

// Shows the page in the help window, opening the window on first use and
// bringing it forward after; no owner window, so it stays open beside the
// program's dialogs. False when the page cannot be read.
bool ShowHelpWindow(const std::filesystem::path& page);

}  // namespace platform::shell
