// The program's own help window: the staged HTML pages in Qt's text
// browser, for desktops that have nothing to open them with.
#pragma once

#include <filesystem>

namespace platform::shell {

// Shows the page in the help window, opening the window on first use and
// bringing it forward after. The window belongs to the modal dialog in
// front, if any, so that it takes input while that dialog runs. False when
// the page cannot be read.
bool ShowHelpWindow(const std::filesystem::path& page);

}  // namespace platform::shell
