// Month block: filling the grid for a month, its geometry, painting and the
// selection and mark operations the year view drives.
#include "calendar/views/month.h"

#include <utility>

#include "calendar/store/qm_date.h"
#include "calendar/views/calendar_names.h"
#include "calendar/views/view_colours.h"
#include "platform/clock/clock.h"
#include "platform/ui/device_context.h"

namespace {

// Six rows of seven columns give the 42 cells; slot = 1 + 7 × row + column.
constexpr int kColumns = 7;
constexpr int kRows = 6;

constexpr unsigned kCentredLine =
    platform::ui::dt::Center | platform::ui::dt::VCenter | platform::ui::dt::SingleLine;

}  // namespace

int CMonth::SetMonth(int month, int year) {
  // Returns 0 for an out-of-range month without touching the name or the cells.
  if (month < 1 || month > 12) {
    return 0;
  }
  name_ = std::string(views::MonthName(month));
  const int days = CQmDate::DaysInMonth(year, month);
  const int first = CQmDate::DayOfWeek(year, month, 1);
  const platform::DateTime now = platform::CurrentClock().LocalNow();

  int selected = 0;
  int day = 0;
  for (int slot = 1; slot <= kCells; ++slot) {
    CDay& cell = cells_[static_cast<std::size_t>(slot)];
    // Slots before first + 1 are empty. If the 1st falls on a Wednesday (3), slots 1–3 are empty
    // and day 1 sits in slot 4. Once day reaches the month's length, the remaining slots are
    // emptied.
    if (slot < first + 1 || day >= days) {
      cell.SetDay(0, false);
      continue;
    }
    ++day;
    // This and the today check cannot both hold, since one needs another year and the other the
    // current one. Calling SetSelected on every filled cell clears selections left from a previous
    // month.
    const bool newYearsDay = month == 1 && day == 1 && year != now.year;
    cell.SetSelected(newYearsDay);
    if (newYearsDay) {
      selected = day;
    }
    const bool today = year == now.year && month == now.month && day == now.day;
    if (today) {
      cell.SetSelected(true);
      selected = day;
    }
    cell.SetDay(day, today);
  }
  return selected;
}

// The band and weekday heads take the top quarter; six rows of an eighth each fill the rest. With
// height 160 and width 140, rows start at top+40, +60 and so on, each 20 high, with 20-pixel
// columns. Integer remainders stay unused at the right and bottom.
void CMonth::Layout(const platform::ui::Rect& rect) {
  rect_ = rect.Deflated(1, 1);
  const int width = rect_.Width();
  const int height = rect_.Height();
  for (int row = 0; row < kRows; ++row) {
    const int top = rect_.top + height / 4 + row * (height / 8);
    for (int column = 0; column < kColumns; ++column) {
      const int left = rect_.left + column * (width / kColumns);
      cells_[static_cast<std::size_t>(1 + kColumns * row + column)].SetRect(
          {left, top, left + width / kColumns, top + height / 8});
    }
  }
}

void CMonth::LayOutAndDraw(platform::ui::DeviceContext& dc, const platform::ui::Rect& rect) {
  Layout(rect);
  Draw(dc);
}

void CMonth::Draw(platform::ui::DeviceContext& dc) const {
  using namespace platform::ui;
  const int width = rect_.Width();
  const int height = rect_.Height();
  const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
  const views::ViewColours& colours = views::CurrentColours();

  // The name band is the first eighth; the weekday heads take the second, with a line drawn under
  // them at two eighths.
  const Rect band{rect_.left, rect_.top, rect_.right, rect_.top + height / 8};
  dc.FillSolidRect(band, colours.band);
  const Rgb oldText = dc.SetTextColor(colours.monthName);
  dc.DrawText(name_, band, kCentredLine);

  const Font* oldFont = dc.Select(font_);
  dc.SetTextColor(colours.weekdayNames);
  const int headTop = rect_.top + height / 8;
  for (int column = 0; column < kColumns; ++column) {
    const int left = rect_.left + column * (width / kColumns);
    dc.DrawText(views::WeekdayAbbreviation(column),
                Rect{left, headTop, left + width / kColumns, headTop + height / 8}, kCentredLine);
  }
  const Pen oldPen = dc.Select(Pen::Solid(colours.weekdayLine));
  const int lineY = rect_.top + 2 * (height / 8);
  dc.MoveTo(rect_.left, lineY);
  dc.LineTo(rect_.right, lineY);
  dc.Select(oldPen);
  dc.Select(oldFont);
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);

  // Cells are painted after the context is restored, each with its own colours.
  DrawCells(dc);
}

void CMonth::DrawCells(platform::ui::DeviceContext& dc) const {
  for (int slot = 1; slot <= kCells; ++slot) {
    Cell(slot).Draw(dc);
  }
}

// Picks the first non-empty cell containing the point. An already-selected cell is not redrawn,
// but its day is still returned.
int CMonth::SelectAtPoint(int x, int y, platform::ui::DeviceContext& dc) {
  for (int slot = 1; slot <= kCells; ++slot) {
    CDay& cell = cells_[static_cast<std::size_t>(slot)];
    if (cell.GetDay() != 0 && cell.GetRect().Contains({x, y})) {
      if (!cell.IsSelected()) {
        cell.SetSelected(true);
        cell.Draw(dc);
      }
      return cell.GetDay();
    }
  }
  return 0;
}

int CMonth::SelectDay(int day, platform::ui::DeviceContext& dc) {
  CDay* cell = FindDay(day);
  if (cell == nullptr) {
    return 0;
  }
  // Redraws only when the state actually changes.
  if (!cell->IsSelected()) {
    cell->SetSelected(true);
    cell->Draw(dc);
  }
  return day;
}

void CMonth::UnselectDay(int day, platform::ui::DeviceContext& dc) {
  // Unlike selecting, this redraws even a cell that was not selected.
  if (CDay* cell = FindDay(day)) {
    cell->SetSelected(false);
    cell->Draw(dc);
  }
}

void CMonth::MarkDay(int day, int events) {
  if (day <= 0) {
    // Clearing walks all of cells_, including the unused slot 0.
    for (CDay& cell : cells_) {
      cell.SetEvents(0);
    }
    return;
  }
  if (CDay* cell = FindDay(day)) {
    cell->SetEvents(events);
  }
}

platform::ui::Rect CMonth::SelectedCellRect() const {
  // Searches in slot order, so with several selections the earliest one wins.
  for (int slot = 1; slot <= kCells; ++slot) {
    if (Cell(slot).IsSelected()) {
      return Cell(slot).GetRect();
    }
  }
  return {};
}

// Day 0 would find an empty cell; no operation means that.
const CDay* CMonth::DayCell(int day) const {
  if (day <= 0) {
    return nullptr;
  }
  // A linear search over slots 1..42; empty cells hold day 0 and never match a positive day.
  for (int slot = 1; slot <= kCells; ++slot) {
    if (Cell(slot).GetDay() == day) {
      return &Cell(slot);
    }
  }
  return nullptr;
}

// Reuses the const search so both lookups find cells alike; the result points into cells_, which
// this non-const member may change.
CDay* CMonth::FindDay(int day) { return const_cast<CDay*>(std::as_const(*this).DayCell(day)); }
