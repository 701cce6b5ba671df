// Year view grid: rows and columns between the one-pixel grid lines.
#include "calendar/views/year_layout.h"

#include <algorithm>

namespace views {
platform::ui::Rect ViewArea(const platform::ui::Rect& client) {
  // Right and bottom become width-1 and height-1 from the client origin, so an 800 by 600 client
  // gives 0,0 to 799,599.
  return {client.left, client.top, client.right - client.left - 1, client.bottom - client.top - 1};
}

platform::ui::Rect MonthArea(const platform::ui::Rect& viewArea, int stripBottom) {
  return {viewArea.left + 1, viewArea.top + stripBottom, viewArea.right, viewArea.bottom - 1};
}

int FittingFontHeight(const platform::ui::Rect& area) {
  const int h = area.Height();
  // A third of the height less 2 pixels, shared by 8 text rows, at 90 percent: a height of 600
  // gives 198/8 = 24, then 21.
  return ((h / 3) - 2) / 8 * 90 / 100;
}

int LargeFontHeight(const platform::ui::Rect& area) { return std::max(kSmallestFont, FittingFontHeight(area)); }

int SmallFontHeight(int largeFontHeight) {
  // 80 percent of the large font, so 21 gives 16.
  return std::max(kSmallestFont, largeFontHeight * 80 / 100);
}

platform::ui::Rect MonthBlockRect(const platform::ui::Rect& area, int month) {
  const int l = area.left;
  const int t = area.top;
  const int r = area.right;
  const int b = area.bottom;
  const int h = area.Height();
  const int columnEdges[5] = {l, (r - l) / 4, (r - l) / 2, r - (r - l) / 4 - l, r - l};
  const int rowTops[3] = {t + 1, t + h / 3 + 1, b - h / 3 + 1};
  const int rowBottoms[3] = {t + h / 3 + 1, b - h / 3, b};
  // Months fill rows of four, so month 7 is row 1, column 2.
  const int row = (month - 1) / 4;
  const int column = (month - 1) % 4;
  // The +1 keeps the block off the grid line at its column's left edge.
  return {columnEdges[column] + 1, rowTops[row], columnEdges[column + 1], rowBottoms[row]};
}

}  // namespace views
