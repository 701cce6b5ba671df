/*
 * Paints one drop-list row: a white background, the sunken check box, then the label in the given
 * font, which is selected only for the text and then restored.
 */
#include "controls/pelmora/time_cell.h"

#include <algorithm>
#include <array>

#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

using platform::ui::Rect;
using platform::ui::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDarkShadow{64, 64, 64};
constexpr Rgb kText{0, 0, 0};
constexpr Rgb kHotFill{204, 228, 247};

// A sunken square box of the smaller side, centred in r, with the classic
// seven-column check mark when ticked.
void DrawClassicCheckBox(platform::ui::DeviceContext& dc, const Rect& r, bool ticked, bool hot) {
  const int side = std::min(r.Width(), r.Height());
  // A degenerate rectangle draws no box at all, and so no tick either.
  if (side <= 0) return;
  // For a 19 × 13 rectangle the square is 13 wide, starting 3 from its left.
  const int left = r.left + (r.Width() - side) / 2;
  const int top = r.top + (r.Height() - side) / 2;
  const Rect box{left, top, left + side, top + side};
  // Two nested bevel rings, then the interior 2 pixels in, tinted when the row is hot.
  dc.Draw3dRect(box, kShadow, kWhite);
  dc.Draw3dRect(box.Deflated(1, 1), kDarkShadow, platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace));
  dc.FillSolidRect(box.Deflated(2, 2), hot ? kHotFill : kWhite);
  if (!ticked) return;
  // Each column is 3 pixels tall, starting this far below the mark's top, inside a 7 × 7 area
  // centred in the square.
  constexpr std::array<int, 7> kColumnTops{2, 3, 4, 3, 2, 1, 0};
  const int markLeft = left + (side - 7) / 2;
  const int markTop = top + (side - 7) / 2;
  for (std::size_t i = 0; i < kColumnTops.size(); ++i) {
    const int x = markLeft + static_cast<int>(i);
    const int y = markTop + kColumnTops[i];
    dc.FillSolidRect({x, y, x + 1, y + 3}, kText);
  }
}

}  // namespace

void CTimeCell::Paint(platform::ui::DeviceContext& dc, const platform::ui::Font& font, bool ticked, bool hot) const {
  dc.FillSolidRect(layout_.row, kWhite);
  DrawClassicCheckBox(dc, layout_.checkBox, ticked, hot);
  const platform::ui::Font* previous = dc.Select(font);
  dc.SetBkMode(platform::ui::BkMode::Transparent);
  dc.SetTextColor(kText);
  dc.DrawText(label_, layout_.text, platform::ui::dt::SingleLine | platform::ui::dt::VCenter | platform::ui::dt::NoPrefix);
  dc.Select(previous);
}
