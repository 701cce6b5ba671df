// The program icon (resource 128), drawn in code: a calendar page with a
// blue heading, two binder rings and a month of days, one of them selected.
#pragma once

class QIcon;
class QImage;

// The icon at size by size pixels on a transparent background; 16 pixels
// gets a plainer page so that it stays sharp.
QImage DrawProgramIcon(int size);

// The icon at every size the window, the task bar and the About box use.
const QIcon& ProgramIcon();
