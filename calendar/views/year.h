// The year view: the navigation strip above twelve month blocks, the
// selected date, the event marks, and off-screen painting of it all.
#pragma once

#include <array>

#include "calendar/views/month.h"
#include "calendar/views/toolbar.h"
#include "common/visual_style.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

class QWidget;
class CQmDate;
class CStripButton;
class CYearEdit;

namespace platform::ui {
class DeviceContext;
}

struct SelectedDate {
  int year = -1;
  int month = -1;
  int day = -1;
  friend constexpr bool operator==(const SelectedDate&, const SelectedDate&) = default;
};

class CYear final {
 public:
  CYear();
  CYear(const CYear&) = delete;
  CYear& operator=(const CYear&) = delete;

  // The smallest client area the view stays legible in: the month blocks
  // at no less than their smallest font, and the strip's heading and
  // controls whole at that height.
  static platform::ui::Size MinimumClientSize();

  // Any of the four controls may be null.
  void Connect(QWidget* mainWindow, CStripButton* previousYear, CStripButton* nextYear,
               CStripButton* today, CYearEdit* yearEntry);

  // The whole client area. The target is an off-screen image already (the
  // window's surface), so the view draws straight into it: a second
  // buffer of the window's size costs a start-up its first-touch page
  // faults and a copy.
  void Paint(platform::ui::DeviceContext& target, const platform::ui::Rect& client);
  // The month grid again with the geometry of the last paint (new marks).
  void Redraw(platform::ui::DeviceContext& dc);

  // Years outside 100..9999 are ignored. Selects today in the current year,
  // else 1 January. The blocks are left for the caller to repaint.
  SelectedDate SetYear(int year, platform::ui::DeviceContext* dc);
  int GetYear() const { return year_; }
  const SelectedDate& GetSelectedDate() const { return selected_; }

  // True when the point hit a day, which is then the selected date.
  bool ClickAt(int x, int y, platform::ui::DeviceContext& dc);

  void ClearMarks();
  void MarkDay(int month, int day, int events = 1);

  // These return true when the year shown changed.
  bool PreviousDay(platform::ui::DeviceContext& dc);
  bool NextDay(platform::ui::DeviceContext& dc);
  bool GoToDate(platform::ui::DeviceContext& dc, int year, int month, int day);
  // The same weekday a week away, only within the selected date's month.
  void WeekUp(platform::ui::DeviceContext& dc);
  void WeekDown(platform::ui::DeviceContext& dc);
  void TodayInThisYear(platform::ui::DeviceContext& dc);

  void ThemeChanged();

  const platform::ui::Rect& GetArea() const { return area_; }
  platform::ui::Rect SelectedCellRect() const;
  const CToolbar& Strip() const { return strip_; }
  const CMonth& Month(int month) const { return months_[static_cast<std::size_t>(month)]; }
  int FontHeight() const { return fontHeight_; }
  const platform::ui::Font& LargeFont() const { return largeFont_; }
  const platform::ui::Font& SmallFont() const { return smallFont_; }

 private:
  CMonth& MonthBlock(int month) { return months_[static_cast<std::size_t>(month)]; }
  void UpdateFonts();
  void DrawGrid(platform::ui::DeviceContext& dc) const;
  void DrawSizingDots(platform::ui::DeviceContext& dc) const;
  bool ShowDate(platform::ui::DeviceContext& dc, const CQmDate& date);
  void MoveSelection(platform::ui::DeviceContext& dc, const CQmDate& date);
  void MoveWeek(platform::ui::DeviceContext& dc, bool forward);

  CToolbar strip_;
  std::array<CMonth, 13> months_{};
  QWidget* mainWindow_ = nullptr;
  platform::ui::Font smallFont_;
  platform::ui::Font largeFont_;
  int fontHeight_ = 0;
  SelectedDate selected_;
  platform::ui::Rect area_;
  int year_ = 0;
  common::CVisualStyle theme_;
};
