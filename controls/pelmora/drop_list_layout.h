// Sizes and places the drop-down list of lead times; pure arithmetic, so
// that it is testable without a screen.
#pragma once

#include "platform/ui/geometry.h"

namespace pelmora {

// The frame of the list without the themed look (a dialog frame).
inline constexpr int kDialogFrame = 3;

int RowHeight(int fontSize);
// The whole window: twelve rows, the inner margins and, without the themed
// look, the dialog frame.
platform::ui::Size ListSize(int fontSize, bool themedLook);

// The list's screen rectangle: opened at origin (the control's bottom left),
// moved left and then right to stay within the work area, and put directly
// above the control when it would run off the bottom.
platform::ui::Rect PlaceList(platform::ui::Point origin, platform::ui::Size size, const platform::ui::Rect& workArea,
                             int controlHeight);

struct RowLayout {
  platform::ui::Rect row;
  platform::ui::Rect checkBox;
  platform::ui::Rect text;
};

// Row k of the list; client is the window's inside (without any frame).
RowLayout LayOutRow(const platform::ui::Rect& client, int row, int rowHeight, bool themedLook);

}  // namespace pelmora
