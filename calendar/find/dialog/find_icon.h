// The find dialog's icon (resource 163): a magnifying glass over a page.
#pragma once

class QIcon;

// At the large size and at 16 by 16 pixels.
const QIcon& FindIcon();
