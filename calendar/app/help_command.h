// The main window's help command.
#pragma once

#include <string>

// Opens the installed help file in the help viewer, or tells the user, in a
// message box with the window's caption, that it cannot be found.
void ShowHelp(const std::string& caption);
