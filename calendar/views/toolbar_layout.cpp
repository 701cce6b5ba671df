// Height table and control placement of the navigation strip.
#include "calendar/views/toolbar_layout.h"

#include <array>

namespace views {
namespace {

// One row of the height table: every unit up to lastUnit gets this strip height.
struct HeightStep {
  int lastUnit;
  int height;
};

// Rows rise by lastUnit and the first row that fits wins, so a unit of 22 passes the 16 and 20
// rows and gets 27.
constexpr std::array<HeightStep, 13> kHeights = {{{16, 18},
                                                  {20, 23},
                                                  {25, 27},
                                                  {31, 30},
                                                  {37, 33},
                                                  {41, 35},
                                                  {45, 38},
                                                  {49, 41},
                                                  {53, 44},
                                                  {57, 47},
                                                  {59, 50},
                                                  {63, 53},
                                                  {67, 56}}};
// Height for any unit above the table's last row, 67.
constexpr int kTallest = 60;

}  // namespace

int StripHeight(int unit) {
  for (const HeightStep& step : kHeights) {
    if (unit <= step.lastUnit) {
      return step.height;
    }
  }
  return kTallest;
}

// The font takes 78 percent of the strip below a unit of 30, 80 percent from 40, and 79 percent
// between. A unit of 30 gives a 30 strip and 30 * 79 / 100 = 23.
int StripFontHeight(int stripHeight, int unit) {
  int percent = 79;
  if (unit >= 40) {
    percent = 80;
  } else if (unit < 30) {
    percent = 78;
  }
  return stripHeight * percent / 100;
}

// Integer division truncates, so a font height of 23 gives 21.
int TodayButtonFontSize(int fontHeight) { return fontHeight * 95 / 100; }

platform::ui::Rect StripRect(const platform::ui::Rect& area, int stripHeight, bool themed) {
  const int top = themed ? area.top : area.top + 1;
  return {area.left + 1, top, area.right, top + stripHeight};
}

// Horizontal positions come from the width alone, with every control inset two rows from the
// strip's top and bottom. At w = 800: arrow width d = 15, entry 460 to 540, previous arrow 441 to
// 456, next arrow 544 to 559, Today 667 to 733.
StripPlacement PlaceStripControls(const platform::ui::Rect& strip) {
  const int w = strip.Width();
  const int y0 = strip.top + 2;
  const int y1 = strip.bottom - 2;
  const int d = w / 40 - w / 160;
  const int e = w / 8 + w / 2 - w / 20;
  const int previousX = e - d - w / 200;
  const int nextX = e + w / 10 + w / 200;
  const int todayX = w - w / 8 - w / 24;
  return {{previousX, y0, previousX + d, y1},
          {e, y0, e + w / 10, y1},
          {nextX, y0, nextX + d, y1},
          {todayX, y0, todayX + w / 12, y1}};
}

// The right edge is half the width, not left plus half.
platform::ui::Rect DateTextRect(const platform::ui::Rect& strip) {
  return {strip.left, strip.top, strip.Width() / 2, strip.bottom};
}

}  // namespace views
