// The program icon (resource 128), drawn in code: a calendar page with a
// blue heading, two binder rings and a month of days, one of them selected.
#pragma once

class QIcon;
class QImage;
class QPainter;

// The icon at size by size pixels on a transparent background; 16 pixels
// gets a plainer page so that it stays sharp.
QImage DrawProgramIcon(int size);

// The icon at every size the window, the task bar and the About box use.
const QIcon& ProgramIcon();

// The page with its heading band and binder rings, without days, in the
// 32 by 32 design grid; the dialogs' icons draw on it too.
void DrawCalendarPage(QPainter& painter);
// An icon image of size by size pixels on a transparent background: drawn by
// `small` in a 16 by 16 grid below 24 pixels, so that it stays sharp, and by
// `large` at the size itself otherwise.
QImage DrawIconImage(int size, void (*small)(QPainter&), void (*large)(QPainter&, int size));
// An icon at every size those places use, each drawn by `draw` when a
// pixmap is first asked of it.
QIcon IconFromDrawing(QImage (*draw)(int size));
