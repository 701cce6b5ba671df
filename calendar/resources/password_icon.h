// The password icon (resource 154), drawn in code: a padlock with a brass
// body, a steel shackle and a keyhole.
#pragma once

class QIcon;
class QImage;

// The icon at size by size pixels on a transparent background; below 24
// pixels a plainer lock that stays sharp.
QImage DrawPasswordIcon(int size);

// The icon at the sizes a dialog's caption and the task bar use.
const QIcon& PasswordIcon();
