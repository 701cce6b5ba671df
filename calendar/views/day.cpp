// Day cell geometry and painting.
#include "calendar/views/day.h"

#include <string>

#include "platform/ui/device_context.h"

namespace {

using platform::ui::Rgb;

constexpr Rgb kSelectedMarkedField{147, 181, 145};
constexpr Rgb kSelectedField{192, 192, 192};
constexpr Rgb kMarkedField{180, 231, 182};
constexpr Rgb kPlainField{255, 255, 255};
constexpr Rgb kTodayNumber{255, 0, 0};
constexpr Rgb kDayNumber{0, 0, 255};
constexpr int kCornerEllipse = 12;

Rgb FieldColor(bool selected, bool marked) {
  if (selected) {
    return marked ? kSelectedMarkedField : kSelectedField;
  }
  return marked ? kMarkedField : kPlainField;
}

}  // namespace

// The field sits a tenth of the cell in from each side, one pixel low.
void CDay::SetRect(const platform::ui::Rect& cell) {
  cell_ = cell;
  const int dx = cell.Width() / 10;
  const int dy = cell.Height() / 10;
  inner_ = {cell.left + dx, cell.top + dy + 1, cell.right - dx, cell.bottom - dy + 1};
}

void CDay::SetDay(int day, bool today) {
  day_ = day;
  today_ = today;
  if (day == 0) {
    selected_ = false;
  }
}

void CDay::Draw(platform::ui::DeviceContext& dc) const {
  using namespace platform::ui;
  if (day_ == 0) {
    return;
  }
  const Pen oldPen = dc.Select(Pen::Null());
  const Brush oldBrush = dc.Select(Brush::Solid(FieldColor(selected_, IsMarked())));
  dc.RoundRect(inner_, kCornerEllipse, kCornerEllipse);

  const Rgb oldText = dc.SetTextColor(today_ ? kTodayNumber : kDayNumber);
  const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
  dc.DrawText(std::to_string(day_), cell_, dt::Center | dt::VCenter | dt::SingleLine);

  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldText);
  dc.Select(oldBrush);
  dc.Select(oldPen);
}
