// The print dialog's icon (resource 164), drawn in code: a printer with a
// printed page coming out of it.
#pragma once

class QIcon;
class QImage;

// The icon at size by size pixels on a transparent background; 16 pixels
// gets a plainer drawing so that it stays sharp.
QImage DrawPrintIcon(int size);

// The icon at the sizes a dialog's title bar and task bar use.
const QIcon& PrintIcon();
