// The navigation strip's measures, which all follow the height of the area
// it heads.
#pragma once

#include "platform/ui/geometry.h"

namespace views {

// The strip's height for a unit of one sixteenth of the area's height.
int StripHeight(int unit);
// The strip font's cell height for a strip of that height.
int StripFontHeight(int stripHeight, int unit);
int TodayButtonFontSize(int fontHeight);

// The strip runs along the area's top edge when the application is drawn
// with visual styles, one row lower when it is not.
platform::ui::Rect StripRect(const platform::ui::Rect& area, int stripHeight, bool themed);

struct StripPlacement {
  platform::ui::Rect previousYear;
  platform::ui::Rect yearEntry;
  platform::ui::Rect nextYear;
  platform::ui::Rect today;
};

// Where the buttons and the year entry go, in client coordinates.
StripPlacement PlaceStripControls(const platform::ui::Rect& strip);

// The left half of the strip, where the selected date's heading goes.
platform::ui::Rect DateTextRect(const platform::ui::Rect& strip);

}  // namespace views
