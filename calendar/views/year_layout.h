// Geometry of the year view below the strip: the 4 by 3 grid of month
// blocks and the fonts that fit them.
#pragma once

#include "platform/ui/geometry.h"

namespace views {

// The client rectangle as the strip and the grid measure it: the right and
// bottom edges a pixel in.
platform::ui::Rect ViewArea(const platform::ui::Rect& client);
// What the months get of it once the strip has taken the rows above
// stripBottom.
platform::ui::Rect MonthArea(const platform::ui::Rect& viewArea, int stripBottom);

// The smallest font the month blocks use.
inline constexpr int kSmallestFont = 8;
// The month names' and day numbers' font that fills an area, and the one
// used, never below the smallest.
int FittingFontHeight(const platform::ui::Rect& area);
int LargeFontHeight(const platform::ui::Rect& area);
// The weekday heads' font; never below 8 pixels.
int SmallFontHeight(int largeFontHeight);

// The cell of the grid that month 1..12 lays itself out in, January to April
// in the first row.
platform::ui::Rect MonthBlockRect(const platform::ui::Rect& area, int month);

}  // namespace views
