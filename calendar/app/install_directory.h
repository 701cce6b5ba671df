// Where the calendar is installed, as Setup recorded it.
#pragma once

#include <string>

// The program's path under "App Paths" without "/TavloCalendar.exe"; empty
// when Setup recorded none.
std::string InstallDirectory();
