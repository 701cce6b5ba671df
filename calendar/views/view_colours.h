// The year view's colours: the classic set on a light desktop, and on a
// dark one a dark set in which the marks and the selection stand out from
// the background and the day numbers from every field they sit on.
#pragma once

#include "platform/ui/colors.h"

namespace views {

struct ViewColours {
  platform::ui::Rgb background;
  platform::ui::Rgb gridLine;
  platform::ui::Rgb sizingDot;
  platform::ui::Rgb band;
  platform::ui::Rgb monthName;
  platform::ui::Rgb weekdayNames;
  platform::ui::Rgb weekdayLine;
  platform::ui::Rgb plainField;
  platform::ui::Rgb markedField;
  platform::ui::Rgb selectedField;
  platform::ui::Rgb selectedMarkedField;
  platform::ui::Rgb dayNumber;
  platform::ui::Rgb todayNumber;
};

const ViewColours& ClassicColours();
const ViewColours& DarkColours();
// The set for a desktop whose windows have that colour.
const ViewColours& ColoursFor(platform::ui::Rgb window);
// The set for the desktop's palette now.
const ViewColours& CurrentColours();

// The contrast ratio of two colours, 1 to 21, as accessibility guidelines
// measure it from their relative luminance.
double ContrastRatio(platform::ui::Rgb a, platform::ui::Rgb b);

}  // namespace views
