// One month block of the year view: the month's name on a band, the weekday
// heads and six weeks of seven day cells, Sunday first.
#pragma once

#include <array>
#include <string>

#include "calendar/views/day.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class DeviceContext;
class Font;
}  // namespace platform::ui

class CMonth final {
 public:
  static constexpr int kCells = 42;

  // The weekday heads' font, lent by the year view.
  void SetFont(const platform::ui::Font* font) { font_ = font; }

  // Fills name and cells for that month and returns the day it selected:
  // today in the current month, the 1st in January of another year, else 0.
  // Marks are left for the caller to clear and set.
  int SetMonth(int month, int year);

  // Takes the rectangle less a one-pixel border and places every cell in it.
  void LayOutAndDraw(platform::ui::DeviceContext& dc, const platform::ui::Rect& rect);
  void Draw(platform::ui::DeviceContext& dc) const;
  void DrawCells(platform::ui::DeviceContext& dc) const;

  const platform::ui::Rect& GetRect() const { return rect_; }
  const std::string& Name() const { return name_; }
  // Slots 1..42, row by row.
  const CDay& Cell(int slot) const { return cells_[static_cast<std::size_t>(slot)]; }
  // The cell showing the day; null when the month has no such day.
  const CDay* DayCell(int day) const;

  // Each returns the day it selected, or 0 when no cell shows one. Other
  // selections stay: the year view clears the old one itself.
  int SelectAtPoint(int x, int y, platform::ui::DeviceContext& dc);
  int SelectDay(int day, platform::ui::DeviceContext& dc);
  void UnselectDay(int day, platform::ui::DeviceContext& dc);
  // Day 0 or below clears every mark. Nothing is redrawn.
  void MarkDay(int day, int events = 1);
  // The first selected cell; an empty rectangle when none is.
  platform::ui::Rect SelectedCellRect() const;

 private:
  void Layout(const platform::ui::Rect& rect);
  CDay* FindDay(int day);

  const platform::ui::Font* font_ = nullptr;
  std::string name_;
  platform::ui::Rect rect_;
  std::array<CDay, kCells + 1> cells_{};
};
