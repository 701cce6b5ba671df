// Navigation strip: scales with the window, draws the date heading and
// places the year controls.
#include "calendar/views/toolbar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "calendar/views/date_header.h"
#include "calendar/views/strip_button.h"
#include "calendar/views/toolbar_layout.h"
#include "calendar/views/year_edit.h"
#include "platform/ui/colors.h"
#include "calendar/views/calendar_names.h"
#include "platform/ui/device_context.h"

namespace {

constexpr int kInitialFontHeight = 8;

platform::ui::Font StripFont(int height) {
  return platform::ui::Font({"Tahoma", height, platform::ui::kWeightThin,
                             platform::ui::FontQuality::ClearType});
}

}  // namespace

int CToolbar::MinimumWidth(int areaHeight) {
  using namespace platform::ui;
  const int unit = areaHeight / 16;
  const int fontHeight = views::StripFontHeight(views::StripHeight(unit), unit);
  const Font stripFont = StripFont(fontHeight);
  const Font todayFont = StripFont(views::TodayButtonFontSize(fontHeight));
  DeviceContext dc;
  const Font* oldFont = dc.Select(stripFont);
  // The widest heading any date can have: the widest names with the
  // widest numbers.
  std::string_view weekday = views::WeekdayName(0);
  for (int k = 1; k < 7; ++k) {
    if (dc.GetTextExtent(views::WeekdayName(k)).cx > dc.GetTextExtent(weekday).cx) weekday = views::WeekdayName(k);
  }
  std::string_view month = views::MonthName(1);
  for (int m = 2; m <= 12; ++m) {
    if (dc.GetTextExtent(views::MonthName(m)).cx > dc.GetTextExtent(month).cx) month = views::MonthName(m);
  }
  const std::string widest = std::string(weekday) + "  " + std::string(month) + " 30   12/30/9999";
  const int pad = std::max(2, fontHeight / 4);
  // The heading has the left half, the year entry a tenth, Today a twelfth.
  int width = 2 * (dc.GetTextExtent(widest).cx + 2 * pad);
  width = std::max(width, 10 * (dc.GetTextExtent("9999").cx + 2 * pad));
  dc.Select(todayFont);
  width = std::max(width, 12 * (dc.GetTextExtent("Today").cx + 2 * pad));
  dc.Select(oldFont);
  // An arrow button, w / 40 - w / 160 wide, keeps room for its chevron.
  const int arrow = (views::StripHeight(unit) - 4) / 2;
  while (width / 40 - width / 160 < arrow) ++width;
  // The strip starts a pixel in from the area's left edge.
  return width + 1;
}

CToolbar::CToolbar() : font_(StripFont(kInitialFontHeight)), fontHeight_(kInitialFontHeight) {}

void CToolbar::Connect(CStripButton* previousYear, CStripButton* nextYear, CStripButton* today,
                       CYearEdit* yearEntry) {
  previousYear_ = previousYear;
  nextYear_ = nextYear;
  today_ = today;
  yearEntry_ = yearEntry;
  if (yearEntry_ != nullptr) {
    yearEntry_->Connect(&font_);
  }
}

int CToolbar::LayOutAndDraw(platform::ui::DeviceContext& dc, const platform::ui::Rect& area,
                            bool themed) {
  using namespace platform::ui;
  unit_ = area.Height() / 16;
  stripHeight_ = views::StripHeight(unit_);
  UpdateFont();
  const Font* oldFont = dc.Select(font_);

  strip_ = views::StripRect(area, stripHeight_, themed);
  dc.FillSolidRect(strip_, GetSysColor(SysColor::ButtonFace));
  DrawDateText(dc);
  PlaceControls(dc);

  dc.Select(oldFont);
  return strip_.bottom + 1;
}

void CToolbar::SetDate(int year, int month, int day, platform::ui::DeviceContext* dc) {
  dateText_ = CDateHeader().LongHeading(month, day, year);
  // Before the first layout there is no strip to draw into.
  if (dc == nullptr || stripHeight_ == 0) {
    return;
  }
  UpdateFont();
  const platform::ui::Font* oldFont = dc->Select(font_);
  DrawDateText(*dc);
  dc->Select(oldFont);
}

// Recreating a font is not free and the today button repaints on a new size,
// so both happen only when the height changes.
void CToolbar::UpdateFont() {
  const int height = views::StripFontHeight(stripHeight_, unit_);
  if (height == fontHeight_) {
    return;
  }
  font_ = StripFont(height);
  fontHeight_ = height;
  if (today_ != nullptr) {
    today_->SetFontSize(views::TodayButtonFontSize(height));
  }
}

void CToolbar::DrawDateText(platform::ui::DeviceContext& dc) const {
  using namespace platform::ui;
  const Rect rect = views::DateTextRect(strip_);
  dc.FillSolidRect(rect, GetSysColor(SysColor::ButtonFace));
  // The face's own text colour, so that a dark desktop keeps the heading legible.
  const Rgb oldText = dc.SetTextColor(GetSysColor(SysColor::ButtonText));
  const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
  dc.DrawText(dateText_, rect, dt::Center | dt::VCenter | dt::SingleLine | dt::NoPrefix);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldText);
}

void CToolbar::PlaceControls(platform::ui::DeviceContext& dc) {
  const views::StripPlacement placement = views::PlaceStripControls(strip_);
  if (previousYear_ != nullptr) {
    previousYear_->MoveWindow(placement.previousYear);
  }
  if (nextYear_ != nullptr) {
    nextYear_->MoveWindow(placement.nextYear);
  }
  if (today_ != nullptr) {
    today_->MoveWindow(placement.today);
  }
  if (yearEntry_ != nullptr) {
    yearEntry_->SetRect(placement.yearEntry);
    yearEntry_->Draw(dc);
  }
}
