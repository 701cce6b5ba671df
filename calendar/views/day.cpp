// Day cell geometry and painting.
#include "calendar/views/day.h"

#include <string>

#include "calendar/views/view_colours.h"
#include "platform/ui/device_context.h"

namespace {

using platform::ui::Rgb;

// Used as both width and height of the corner ellipse passed to RoundRect.
constexpr int kCornerEllipse = 12;

// Selection decides the colour family first; marking then picks the marked variant within it.
Rgb FieldColor(const views::ViewColours& colours, bool selected, bool marked) {
  if (selected) {
    return marked ? colours.selectedMarkedField : colours.selectedField;
  }
  return marked ? colours.markedField : colours.plainField;
}

}  // namespace

// The field sits a tenth of the cell in from each side, one pixel low.
void CDay::SetRect(const platform::ui::Rect& cell) {
  // For a 100×50 cell at the origin, dx is 10 and dy is 5, so the field is {10, 6, 90, 46}.
  cell_ = cell;
  const int dx = cell.Width() / 10;
  const int dy = cell.Height() / 10;
  inner_ = {cell.left + dx, cell.top + dy + 1, cell.right - dx, cell.bottom - dy + 1};
}

void CDay::SetDay(int day, bool today) {
  day_ = day;
  today_ = today;
  // An emptied cell also loses any selection left from a previous month.
  if (day == 0) {
    selected_ = false;
  }
}

void CDay::Draw(platform::ui::DeviceContext& dc) const {
  using namespace platform::ui;
  // Empty cells draw nothing, not even the field colour.
  if (day_ == 0) {
    return;
  }
  const views::ViewColours& colours = views::CurrentColours();
  // A null pen leaves the rounded field without an outline.
  const Pen oldPen = dc.Select(Pen::Null());
  const Brush oldBrush = dc.Select(Brush::Solid(FieldColor(colours, selected_, IsMarked())));
  dc.RoundRect(inner_, kCornerEllipse, kCornerEllipse);

  const Rgb oldText = dc.SetTextColor(today_ ? colours.todayNumber : colours.dayNumber);
  const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
  // The number is centred over the whole cell, not just the inner field.
  dc.DrawText(std::to_string(day_), cell_, dt::Center | dt::VCenter | dt::SingleLine);

  // Colours, mode, brush and pen are restored in reverse order, so the context leaves as it came
  // in.
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldText);
  dc.Select(oldBrush);
  dc.Select(oldPen);
}
