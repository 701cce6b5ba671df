// Year view: full and partial off-screen painting, the selected date and
// its moves by click, day and week.
#include "calendar/views/year.h"

#include <algorithm>

#include "calendar/store/qm_date.h"
#include "calendar/views/toolbar_layout.h"
#include "calendar/views/view_colours.h"
#include "calendar/views/year_edit.h"
#include "calendar/views/year_layout.h"
#include "common/region_paint.h"
#include "platform/clock/clock.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"

namespace {

// SetYear ignores any year outside this range.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr int kInitialFontHeight = 8;

platform::ui::Font ViewFont(int height, int weight) {
  return platform::ui::Font({"Tahoma", height, weight, platform::ui::FontQuality::ClearType});
}

}  // namespace

// The height is the first one from 16 upward, capped at 4000, at which the month blocks fit
// kSmallestFont. The width is the larger of four month blocks and the strip's minimum plus one.
platform::ui::Size CYear::MinimumClientSize() {
  using platform::ui::Rect;
  // The height at which the months' font no longer needs its floor.
  const auto monthArea = [](int height) {
    const Rect view = views::ViewArea({0, 0, 1000, height});
    const Rect strip = views::StripRect(view, views::StripHeight(view.Height() / 16), false);
    return views::MonthArea(view, strip.bottom + 1);
  };
  int height = 16;
  while (height < 4000 && views::FittingFontHeight(monthArea(height)) < views::kSmallestFont) ++height;

  // Seven day columns of two digits in each of four blocks at that font.
  platform::ui::DeviceContext dc;
  const platform::ui::Font font = ViewFont(views::kSmallestFont, platform::ui::kWeightThin);
  const platform::ui::Font* oldFont = dc.Select(font);
  // Each day column holds "30" plus four pixels, and each block adds two pixels for its edges.
  const int blockWidth = 7 * (dc.GetTextExtent("30").cx + 4) + 2;
  dc.Select(oldFont);

  const int stripWidth = CToolbar::MinimumWidth(views::ViewArea({0, 0, 1000, height}).Height());
  return {std::max(4 * blockWidth + 2, stripWidth + 1), height};
}

// Every month holds a pointer to smallFont_. UpdateFonts assigns new fonts into the same member,
// so the months see them without being told again.
CYear::CYear()
    : smallFont_(ViewFont(kInitialFontHeight, platform::ui::kWeightThin)),
      largeFont_(ViewFont(kInitialFontHeight, platform::ui::kWeightThin)) {
  for (CMonth& month : months_) {
    month.SetFont(&smallFont_);
  }
}

void CYear::Connect(QWidget* mainWindow, CStripButton* previousYear, CStripButton* nextYear,
                    CStripButton* today, CYearEdit* yearEntry) {
  mainWindow_ = mainWindow;
  strip_.Connect(previousYear, nextYear, today, yearEntry);
}

// The strip is laid out first because its bottom row sets where the month area starts. UpdateFonts
// must follow, because it reads area_. The theme handle is opened only when none is open yet.
void CYear::Paint(platform::ui::DeviceContext& target, const platform::ui::Rect& client) {
  target.FillSolidRect(client, views::CurrentColours().background);
  if (theme_.Handle() == nullptr) {
    theme_.Open(mainWindow_, "EDIT");
  }
  const bool themed = common::IsAppThemed();

  const platform::ui::Rect viewArea = views::ViewArea(client);
  area_ = views::MonthArea(viewArea, strip_.LayOutAndDraw(target, viewArea, themed));
  DrawGrid(target);

  UpdateFonts();
  const platform::ui::Font* oldFont = target.Select(largeFont_);
  for (int month = 1; month <= 12; ++month) {
    MonthBlock(month).LayOutAndDraw(target, views::MonthBlockRect(area_, month));
  }
  DrawSizingDots(target);
  target.Select(oldFont);
}

// This does nothing until a first Paint has set area_. It repaints only the month area,
// off-screen, and reuses the blocks' last layout instead of laying them out again. The strip is
// left as it is.
void CYear::Redraw(platform::ui::DeviceContext& dc) {
  if (area_.IsEmpty()) {
    return;
  }
  CRegionPaint region(dc, area_);
  platform::ui::DeviceContext& target = region.Dc();
  target.FillSolidRect(area_, views::CurrentColours().background);
  DrawGrid(target);
  const platform::ui::Font* oldFont = target.Select(largeFont_);
  for (int month = 1; month <= 12; ++month) {
    Month(month).Draw(target);
  }
  DrawSizingDots(target);
  target.Select(oldFont);
  region.Finish();
}

// An out-of-range year returns the current selection unchanged. A month whose SetMonth returns a
// non-zero day becomes the selection, and a later one overrides an earlier one. The heading and
// the year entry follow the new selection.
SelectedDate CYear::SetYear(int year, platform::ui::DeviceContext* dc) {
  if (year < kFirstYear || year > kLastYear) {
    return selected_;
  }
  year_ = year;
  for (int month = 1; month <= 12; ++month) {
    if (const int day = MonthBlock(month).SetMonth(month, year); day != 0) {
      selected_ = {year, month, day};
    }
  }
  strip_.SetDate(selected_.year, selected_.month, selected_.day, dc);
  if (CYearEdit* entry = strip_.YearEntry()) {
    entry->SetYear(year, dc);
  }
  return selected_;
}

// This returns false before any year is set or when the point is outside the month area. Clicking
// the day already selected changes nothing, yet still returns true.
bool CYear::ClickAt(int x, int y, platform::ui::DeviceContext& dc) {
  if (year_ == 0 || !area_.Contains({x, y})) {
    return false;
  }
  const platform::ui::Font* oldFont = dc.Select(largeFont_);
  int day = 0;
  int month = 1;
  for (; month <= 12; ++month) {
    if (MonthBlock(month).GetRect().Contains({x, y})) {
      day = MonthBlock(month).SelectAtPoint(x, y, dc);
      break;
    }
  }
  // The old day is unselected before selected_ is replaced, because selected_ names the block and
  // day to clear.
  if (day != 0 && (month != selected_.month || day != selected_.day)) {
    MonthBlock(selected_.month).UnselectDay(selected_.day, dc);
    selected_ = {year_, month, day};
    strip_.SetDate(year_, month, day, &dc);
  }
  dc.Select(oldFont);
  return day != 0;
}

void CYear::ClearMarks() {
  for (int month = 1; month <= 12; ++month) {
    MonthBlock(month).MarkDay(0);
  }
}

// A month outside 1 to 12 is ignored.
void CYear::MarkDay(int month, int day, int events) {
  if (month >= 1 && month <= 12) {
    MonthBlock(month).MarkDay(day, events);
  }
}

// The result is true only when the move crossed into another year: 1 January steps back to 31
// December of the year before, which loads that year first.
bool CYear::PreviousDay(platform::ui::DeviceContext& dc) {
  if (year_ == 0) {
    return false;
  }
  CQmDate date(selected_.year, selected_.month, selected_.day);
  date.SubtractDays(1);
  return ShowDate(dc, date);
}

bool CYear::NextDay(platform::ui::DeviceContext& dc) {
  if (year_ == 0) {
    return false;
  }
  CQmDate date(selected_.year, selected_.month, selected_.day);
  date.AddDays(1);
  return ShowDate(dc, date);
}

// An invalid date returns false, and so does a valid date in the current year. The result alone
// cannot tell the two apart.
bool CYear::GoToDate(platform::ui::DeviceContext& dc, int year, int month, int day) {
  CQmDate date;
  if (!date.SetDate(year, month, day)) {
    return false;
  }
  return ShowDate(dc, date);
}

void CYear::WeekUp(platform::ui::DeviceContext& dc) { MoveWeek(dc, false); }

void CYear::WeekDown(platform::ui::DeviceContext& dc) { MoveWeek(dc, true); }

// This uses the local clock's date, so GoToDate may load another year.
void CYear::TodayInThisYear(platform::ui::DeviceContext& dc) {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  GoToDate(dc, now.year, now.month, now.day);
}

void CYear::ThemeChanged() {
  theme_.Close();
  theme_.Open(mainWindow_, "EDIT");
}

platform::ui::Rect CYear::SelectedCellRect() const {
  if (year_ == 0) {
    return {};
  }
  return Month(selected_.month).SelectedCellRect();
}

// The fonts follow the blocks' size; recreating them costs, so only on change.
void CYear::UpdateFonts() {
  const int height = views::LargeFontHeight(area_);
  if (height == fontHeight_) {
    return;
  }
  fontHeight_ = height;
  largeFont_ = ViewFont(height, platform::ui::kWeightLight);
  smallFont_ = ViewFont(views::SmallFontHeight(height), platform::ui::kWeightLight);
}

// The lines form three rows and four columns of month blocks. The last vertical line runs one row
// past the bottom.
void CYear::DrawGrid(platform::ui::DeviceContext& dc) const {
  using platform::ui::Pen;
  const int l = area_.left;
  const int t = area_.top;
  const int r = area_.right;
  const int b = area_.bottom;
  const int h = area_.Height();
  const Pen oldPen = dc.Select(Pen::Solid(views::CurrentColours().gridLine));
  for (const int y : {t, t + h / 3, b - h / 3, b}) {
    dc.MoveTo(l, y);
    dc.LineTo(r - l, y);
  }
  for (const int x : {l, (r - l) / 4, (r - l) / 2, r - (r - l) / 4 - l}) {
    dc.MoveTo(x, t);
    dc.LineTo(x, b);
  }
  dc.MoveTo(r - l, t);
  dc.LineTo(r - l, b + 1);
  dc.Select(oldPen);
}

// The grip that tells the user the corner sizes the window.
void CYear::DrawSizingDots(platform::ui::DeviceContext& dc) const {
  const int r = area_.right;
  const int b = area_.bottom;
  // Six 2 by 2 dots four pixels apart form a triangle in the area's bottom-right corner.
  const platform::ui::Point dots[] = {{r - 5, b - 12}, {r - 5, b - 8}, {r - 5, b - 4},
                                      {r - 9, b - 4},  {r - 13, b - 4}, {r - 9, b - 8}};
  for (const platform::ui::Point& dot : dots) {
    dc.FillSolidRect({dot.x, dot.y, dot.x + 2, dot.y + 2}, views::CurrentColours().sizingDot);
  }
}

// Shows the date's year first when it is another one; true when it was.
bool CYear::ShowDate(platform::ui::DeviceContext& dc, const CQmDate& date) {
  // SetYear runs first so the blocks hold the new year before MoveSelection unselects and selects
  // days in them.
  const bool yearChanged = date.GetYear() != year_;
  if (yearChanged) {
    SetYear(date.GetYear(), &dc);
  }
  MoveSelection(dc, date);
  return yearChanged;
}

void CYear::MoveSelection(platform::ui::DeviceContext& dc, const CQmDate& date) {
  const platform::ui::Font* oldFont = dc.Select(largeFont_);
  MonthBlock(selected_.month).UnselectDay(selected_.day, dc);
  MonthBlock(date.GetMonth()).SelectDay(date.GetDay(), dc);
  selected_ = {date.GetYear(), date.GetMonth(), date.GetDay()};
  strip_.SetDate(selected_.year, selected_.month, selected_.day, &dc);
  dc.Select(oldFont);
}

// A week away within the month only. The weekday check also stops the walk
// that the first and last days of the calendar cut short.
void CYear::MoveWeek(platform::ui::DeviceContext& dc, bool forward) {
  if (year_ == 0) {
    return;
  }
  // The move is kept only when it stays in the same year and month, lands on the same weekday and
  // changes the day. Forward from 28 March reaches 4 April, so nothing happens.
  CQmDate date(selected_.year, selected_.month, selected_.day);
  const int weekday = date.DayOfWeek();
  if (forward) {
    date.NextWeekday(weekday);
  } else {
    date.PreviousWeekday(weekday);
  }
  if (date.GetYear() != selected_.year || date.GetMonth() != selected_.month ||
      date.DayOfWeek() != weekday || date.GetDay() == selected_.day) {
    return;
  }
  MoveSelection(dc, date);
}
